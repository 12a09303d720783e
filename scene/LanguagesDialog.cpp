#include "game/screen/LanguagesDialog.h"

#include <string>

#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildLanguagesDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using K = game::GameConstants;
    auto d = StateDialog<game::LanguagesDialog>(c, game::State::LanguagesPanel, K::LANGUAGES_DIA_TITLE,
                                                {600, 780});
    game::LanguagesDialog* dialog = d.dialog;
    dialog->normalColor = pal::Meadow;
    dialog->currentColor = pal::MeadowDark;
    ui::Label(d.parts.content, {.name = "Text",
                                .key = K::LANGUAGES_DIA_TEXT,
                                .at = {0, -270},
                                .size = {520, 56},
                                .fontSize = 26,
                                .color = pal::InkSoft});
    // Each language under its own name, in its own script, the same whatever the language shown.
    // Two columns; the ninth sits alone in the middle of the last row.
    constexpr float kRowStep = 104.0f, kColumn = 136.0f;
    for (int i = 0; i < game::kLanguageCount; ++i) {
        const auto at = static_cast<size_t>(i);
        const std::string name = "Language_" + game::ELLocaleManager::GetLanguageStringFromCode(
                                                   static_cast<game::LangugaeCode>(i));
        auto* b = ui::MakeButton(
            d.parts.content,
            {.name = name,
             .key = K::LanguageNameKeys[at],
             .at = {i == game::kLanguageCount - 1 && i % 2 == 0 ? 0.0f : (i % 2 ? kColumn : -kColumn),
                    -190.0f + kRowStep * static_cast<float>(i / 2)},
             .size = {256, 88},
             .color = pal::Meadow,
             .fontSize = 26});
        dialog->buttons[at] = b->GetComponent<engine::Image>();
        // The mark of the current language: a round dot at the button's start.
        engine::Image* mark = ui::Panel(
            b->gameObject(),
            {.name = "Current", .at = {-108, 0}, .size = {22, 22}, .color = pal::White, .radius = 11});
        mark->gameObject()->SetActive(false);
        dialog->marks[at] = mark->gameObject();
        Bind(b, [dialog = engine::Ref<game::LanguagesDialog>(dialog), i] {
            if (game::LanguagesDialog* l = dialog.Get()) l->Choose(i);
        });
    }
}

}  // namespace scene
