#include "game/screen/MenuDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildMenuDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using game::GameUI;
    using K = game::GameConstants;
    auto d = StateDialog<game::MenuDialog>(c, game::State::MenuPopup, K::MENU_DIA_TITLE, {560, 700});
    struct Item {
        const char* name;
        std::string_view key;
        void (GameUI::*action)();
    };
    const Item items[] = {
        {"SettingsItem", K::MENU_DIA_SETTINGS, &GameUI::SettingsButtonClicked},
        {"LanguagesItem", K::MENU_DIA_LANGUAGES, &GameUI::ShowLanguagesPanel},
        {"AchievementsItem", K::MENU_DIA_AWARDS, &GameUI::AchievementButtonClick},
        {"StoreItem", K::MENU_DIA_STORE, &GameUI::InAppButtonClicked},
        {"LeaderboardItem", K::MENU_DIA_LEADERBOARD, &GameUI::AchievementButtonClicked},
    };
    GameUI* screen = c.screen;
    for (size_t i = 0; i < std::size(items); ++i) {
        auto* b = ui::MakeButton(d.parts.content, {.name = items[i].name,
                                                   .key = items[i].key,
                                                   .at = {0, -230.0f + 110.0f * static_cast<float>(i)},
                                                   .size = {440, 88},
                                                   .color = pal::Meadow});
        auto action = items[i].action;
        Bind(b, [screen, action] { (screen->*action)(); });
    }
}

}  // namespace scene
