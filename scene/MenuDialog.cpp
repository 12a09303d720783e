/*
 * Builds the main menu as a column of buttons driven by a table of node name, text key and action.
 * Most actions are methods of the GameUI screen, while rating and feedback go through AdsUtility.
 * To add an entry, add a line to the table; the loop places and binds it.
 */
#include "game/screen/MenuDialog.h"

#include <functional>

#include "game/core/GameConstants.h"
#include "game/services/AdsUtility.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {
// The store page and the feedback mail (to the address the settings give), through the ad facade.
void RateTheGame() {
    game::AdsUtility::openRateApp();
}
void SendFeedback() {
    game::AdsUtility::sendFeedbackEmail(game::AdsUtility::FeedbackAddress());
}
}  // namespace

void BuildMenuDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using game::GameUI;
    using K = game::GameConstants;
    auto d = StateDialog<game::MenuDialog>(c, game::State::MenuPopup, K::MENU_DIA_TITLE, {560, 850});
    struct Item {
        // A method of GameUI and a lambda taking a GameUI* both fit this type, so the loop can
        // call them alike.
        const char* name;
        std::string_view key;
        std::function<void(GameUI*)> action;
    };
    // AchievementButtonClick serves the awards and AchievementButtonClicked the leaderboard, so
    // take care not to swap them. The rating and feedback entries call ButtonClicked themselves,
    // because AdsUtility is not given the screen.
    const Item items[] = {
        {"SettingsItem", K::MENU_DIA_SETTINGS, &GameUI::SettingsButtonClicked},
        {"LanguagesItem", K::MENU_DIA_LANGUAGES, &GameUI::ShowLanguagesPanel},
        {"AchievementsItem", K::MENU_DIA_AWARDS, &GameUI::AchievementButtonClick},
        {"StoreItem", K::MENU_DIA_STORE, &GameUI::InAppButtonClicked},
        {"LeaderboardItem", K::MENU_DIA_LEADERBOARD, &GameUI::AchievementButtonClicked},
        {"RateItem", K::MENU_DIA_RATE,
         [](GameUI* s) {
             s->ButtonClicked();
             RateTheGame();
         }},
        {"FeedbackItem", K::MENU_DIA_FEEDBACK,
         [](GameUI* s) {
             s->ButtonClicked();
             SendFeedback();
         }},
    };
    GameUI* screen = c.screen;
    for (size_t i = 0; i < std::size(items); ++i) {
        // Seven items run from y -300 to 300. A height of 88 on a step of 100 leaves 12 between
        // buttons.
        auto* b = ui::MakeButton(d.parts.content, {.name = items[i].name,
                                                   .key = items[i].key,
                                                   .at = {0, -300.0f + 100.0f * static_cast<float>(i)},
                                                   .size = {440, 88},
                                                   .color = pal::Meadow});
        // Copied because the table is local and is gone by the time a button is pressed.
        auto action = items[i].action;
        Bind(b, [screen, action] { action(screen); });
    }
}

}  // namespace scene
