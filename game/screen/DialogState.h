#pragma once
// The dialog state of the main screen. The text of a state is also the name of the dialog
// panel it opens.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

enum class State : int32_t {
    Main = 0,
    ManagerPanel = 1,
    UpgradePanel = 2,
    WelcomeBackPanel = 3,
    TravelPanel = 4,
    MenuPopup = 5,
    PurchasingPanel = 6,
    AchievementsPanel = 7,
    AdsPopup = 8,
    SpecialOffers = 9,
    SettingsPanel = 10,
    UnlockByGemsOffer = 11,
    LanguagesPanel = 12,
    LeaderboardPanel = 13,
};

inline constexpr std::size_t kStateCount = 14;

// The text of a state; empty for a value outside the enumeration.
std::string_view StateName(State state);

}  // namespace game
