#include "game/locale/EnglishTexts.h"

#include <array>
#include <utility>

#include "game/core/GameConstants.h"
#include "game/locale/Localised.h"

namespace game {
namespace {

using K = GameConstants;

// clang-format off
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kEnglish = {{
    {K::WELCOME_DIA_TITLE, "Welcome back!"},
    {K::WELCOME_DIA_GONE, "You were away for"},
    {K::WELCOME_DIA_EARNED, "Your managers earned"},
    {K::WELCOME_DIA_DOUBLE, "Watch a video to double it"},
    {K::WELCOME_DIA_BUTTONDOUBLE, "Double it"},
    {K::POPUP_NotEnoughCash, "Not enough cash? Open it now for"},
    {K::MANAGER_DIA_TITLE, "Managers"},
    {K::MANAGER_DIA_LEVEL, "Level"},
    {K::MANAGER_DIA_PROFIT, "Profit"},
    {K::MANAGER_DIA_UPGRADE, "Upgrade"},
    {K::MANAGER_DIA_AUTOCOLLECT, "Auto collect"},
    {K::MANAGER_DIA_FREE, "Free"},
    {K::MANAGER_DIA_TOPLEVEL, "Top level"},
    {K::MANAGER_DIA_NEEDSBUSINESS, "Open the {} first"},
    {K::GemsAndCash_Offer, "Open this business"},
    {K::GemsAndCash_Offer_ButtonText, "Open it"},
    {K::ACHIEVEMENTS_DIA_TITLE, "Awards"},
    {K::ACHIEVEMENTS_DIA_UNLOCK, "Open"},
    {K::ACHIEVEMENTS_DIA_Buidling, "business"},
    {K::ACHIEVEMENTS_DIA_Buidlings, "businesses"},
    {K::ACHIEVEMENTS_DIA_UPGRADE, "Raise a business to"},
    {K::ACHIEVEMENTS_DIA_EARN, "Earn"},
    {K::ACHIEVEMENTS_DIA_HIRE, "Hire"},
    {K::ACHIEVEMENTS_DIA_Mangers, "managers"},
    {K::ACHIEVEMENTS_DIA_CASHMAKER, "Tap the money tree"},
    {K::ACHIEVEMENTS_DIA_Times, "times"},
    {K::ACHIEVEMENTS_DIA_REWARD, "Reward"},
    {K::ACHIEVEMENTS_DIA_COLLECTED, "Collected"},
    {K::ACHIEVEMENTS_DIA_COLLECT, "Collect"},
    {K::STORE_DIA_TITLE, "Store"},
    {K::TRAVEL_DIA_TITLE, "Travel"},
    {K::POPUP_SPECIALOFFER, "Special offer"},
    {K::POPUP_BONUSOFFER, "Free reward"},
    {K::SETTINGS_DIA_TITLE, "Settings"},
    {K::SETTINGS_DIA_MUSIC, "Music"},
    {K::SETTINGS_DIA_SOUND, "Sound effects"},
    {K::POPUP_MILESTONE, "Milestone!"},
    {K::POPUP_MILESTONETEXT, "Your business works twice as fast now. +2 gems"},
    {K::CONGRATULATIONS_DIA_TITLE, "Congratulations!"},
    {K::ACHIEVEMENTS_POPUP, "A new award is ready!"},
}};
// clang-format on

}  // namespace

std::optional<std::string> EnglishText(std::string_view key) {
    for (const auto& [k, text] : kEnglish)
        if (k == key) return std::string(text);
    return std::nullopt;
}

std::string LocalisedText(std::string_view key) {
    if (auto text = Localisation::Text(key)) return *std::move(text);
    if (auto text = EnglishText(key)) return *std::move(text);
    return std::string(key);
}

}  // namespace game
