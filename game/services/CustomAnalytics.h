#pragma once
// The facade through which every part of the game reports an analytics event: a design event
// goes to the analytics service and to the social SDK's app-event log, both reached on
// engine::Services. Blanks are taken out of every name, and no failure of either service
// reaches the caller (it is logged).
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class CustomAnalytics {
public:
    CustomAnalytics() = delete;

    static void LogDesignEvent(std::string_view eventName);
    static void logInAppPurchase(std::string_view SKU, double price, std::string_view priceCurrency);
    static void logLevelStarted(std::string_view levelNo);
    static void logLevelFailed(std::string_view levelNo);
    static void logLevelCompleted(std::string_view levelNo);
    static void spent_virtual_currency(std::string_view currency, int amount);
    static void earn_virtual_currency(std::string_view currency, int amount);
    static void upgrade_item(std::string_view name, std::string_view details);

    // The name as the services get it: without blanks, at most kMaxNameBytes.
    static constexpr std::size_t kMaxNameBytes = 256;
    static std::string EventName(std::string_view name);
};

}  // namespace game
