#include "game/screen/MenuDialog.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildMenuDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using game::GameUI;
    auto d = StateDialog<game::MenuDialog>(c, game::State::MenuPopup, "Menu", {560, 700});
    struct Item {
        const char* name;
        const char* label;
        void (GameUI::*action)();
    };
    const Item items[] = {
        {"SettingsItem", "Settings", &GameUI::SettingsButtonClicked},
        {"LanguagesItem", "Languages", &GameUI::ShowLanguagesPanel},
        {"AchievementsItem", "Awards", &GameUI::AchievementButtonClick},
        {"StoreItem", "Store", &GameUI::InAppButtonClicked},
        {"LeaderboardItem", "Leaderboard", &GameUI::AchievementButtonClicked},
    };
    GameUI* screen = c.screen;
    for (size_t i = 0; i < std::size(items); ++i) {
        auto* b = ui::MakeButton(d.parts.content, {.name = items[i].name,
                                                   .label = items[i].label,
                                                   .at = {0, -230.0f + 110.0f * static_cast<float>(i)},
                                                   .size = {440, 88},
                                                   .color = pal::Meadow});
        auto action = items[i].action;
        Bind(b, [screen, action] { (screen->*action)(); });
    }
}

}  // namespace scene
