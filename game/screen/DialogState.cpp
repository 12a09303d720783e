/*
 * Turns a dialog state into its text by using its value as an index.
 */
#include "game/screen/DialogState.h"

#include <array>

namespace game {

namespace {
constexpr std::array<std::string_view, kStateCount> kStateNames = {
    "Main",          "ManagerPanel",      "UpgradePanel",      "WelcomeBackPanel", "TravelPanel",
    "MenuPopup",     "PurchasingPanel",   "AchievementsPanel", "AdsPopup",         "SpecialOffers",
    "SettingsPanel", "UnlockByGemsOffer", "LanguagesPanel",    "LeaderboardPanel",
};
}  // namespace

std::string_view StateName(State state) {
    // A negative value becomes a huge size_t, so the one comparison below rejects both ends of the
    // range.
    const auto i = static_cast<size_t>(state);
    return i < kStateNames.size() ? kStateNames[i] : std::string_view{};
}

}  // namespace game
