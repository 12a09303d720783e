/*
 * Turns game events into calls on the analytics service and, for design events and purchases, on
 * the social SDK too. Each report runs inside Guarded and looks its service up at the moment of
 * the call, so no state is kept here and an absent service is simply skipped. The level reports
 * share LogLevel, which leaves the social SDK out, while a purchase takes the path of a design
 * event.
 */
#include "game/services/CustomAnalytics.h"

#include <exception>

#include "engine/Services.h"
#include "game/services/AdsUtility.h"
#include "platform/Analytics.h"

namespace game {

namespace {

// Runs one report; whatever it throws is logged and goes no further.
template <class F>
void Guarded(F&& report) {
    try {
        report();
    } catch (const std::exception& e) {
        AdsUtility::log(std::string("Analytics: Error in Analytics: ") + e.what());
    } catch (...) {
        // A thrown value that is not a std::exception has no what() to quote, so the line names no
        // cause.
        AdsUtility::log("Analytics: Error in Analytics: unknown failure");
    }
}

platform::AnalyticsService* Analytics() {
    return engine::Services::Get<platform::AnalyticsService>();
}

platform::SocialSdk* Social() {
    return engine::Services::Get<platform::SocialSdk>();
}

// Prefix and level are joined before the blanks are removed: "level_started_" and "1 2" are sent
// as "level_started_12". The log line takes its own prefix and the level as given.
void LogLevel(std::string_view what, std::string_view levelNo, std::string_view logged) {
    Guarded([&] {
        const std::string name = CustomAnalytics::EventName(std::string(what) + std::string(levelNo));
        if (auto* analytics = Analytics()) analytics->LogEvent(name);
        AdsUtility::log(std::string("Analytics: ") + std::string(logged) + std::string(levelNo));
    });
}

}  // namespace

std::string CustomAnalytics::EventName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        // Blanks are skipped before this test, so the limit counts only bytes that are kept.
        if (out.size() == kMaxNameBytes) break;
        out += c;
    }
    return out;
}

void CustomAnalytics::LogDesignEvent(std::string_view eventName) {
    Guarded([&] {
        const std::string name = EventName(eventName);
        if (auto* analytics = Analytics()) analytics->LogEvent(name);
        // Logged between the two services: a throw from the social SDK still leaves this line, one
        // from analytics skips both.
        AdsUtility::log("Analytics: " + name);
        if (auto* social = Social()) social->LogAppEvent(name, 1.0f);
    });
}

void CustomAnalytics::logInAppPurchase(std::string_view, double, std::string_view) {
    // The product, price and currency stay here: only the count of purchases is reported.
    LogDesignEvent("inapp_purchased_manual");
}

void CustomAnalytics::logLevelStarted(std::string_view levelNo) {
    LogLevel("level_started_", levelNo, "level_started__");
}

void CustomAnalytics::logLevelFailed(std::string_view levelNo) {
    LogLevel("level_failed_", levelNo, "level_failed__");
}

void CustomAnalytics::logLevelCompleted(std::string_view levelNo) {
    LogLevel("level_completed_", levelNo, "level_completed_");
}

void CustomAnalytics::spent_virtual_currency(std::string_view currency, int amount) {
    Guarded([&] {
        if (auto* analytics = Analytics())
            analytics->LogEvent("spend_virtual_currency", EventName(currency), amount);
    });
}

void CustomAnalytics::earn_virtual_currency(std::string_view currency, int amount) {
    Guarded([&] {
        if (auto* analytics = Analytics())
            analytics->LogEvent("earn_virtual_currency", EventName(currency), amount);
    });
}

void CustomAnalytics::upgrade_item(std::string_view name, std::string_view details) {
    Guarded([&] {
        // Only the name loses its blanks; the details go out as given.
        if (auto* analytics = Analytics()) analytics->LogEvent("item_updrade", EventName(name), details);
    });
}

}  // namespace game
