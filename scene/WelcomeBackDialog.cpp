/*
 * Builds the dialog registered for the WelcomeBackPanel state: how long the player was gone, what
 * was earned meanwhile, and a button to double it. The fixed lines get their text by key here and
 * are not kept, while the two value labels stay without text and are handed to the dialog
 * component. The component also receives the double button and a cover for the close control.
 */
#include "game/screen/WelcomeBackDialog.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildWelcomeBackDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using K = game::GameConstants;
    auto [d, dialog] = StateDialog<game::WelcomeBackDialog>(c, game::State::WelcomeBackPanel,
                                                            K::WELCOME_DIA_TITLE, {620, 640});
    game::TextKey::Show(
        ui::Label(
            d.content,
            {.name = "GoneLine", .at = {0, -200}, .size = {560, 40}, .fontSize = 30, .color = pal::InkSoft}),
        K::WELCOME_DIA_GONE);
    dialog->OfflineTimetext = ui::Label(
        d.content,
        {.name = "OfflineTimetext", .at = {0, -150}, .size = {560, 56}, .fontSize = 44, .bold = true});
    game::TextKey::Show(
        ui::Label(
            d.content,
            {.name = "EarnedLine", .at = {0, -80}, .size = {560, 40}, .fontSize = 30, .color = pal::InkSoft}),
        K::WELCOME_DIA_EARNED);
    dialog->OfflineEarningText = ui::Label(d.content, {.name = "OfflineEarningText",
                                                       .at = {0, -25},
                                                       .size = {560, 60},
                                                       .fontSize = 46,
                                                       .color = pal::GoldDark,
                                                       .bold = true});
    game::TextKey::Show(
        ui::Label(
            d.content,
            {.name = "DoubleLine", .at = {0, 50}, .size = {560, 40}, .fontSize = 28, .color = pal::InkSoft}),
        K::WELCOME_DIA_DOUBLE);
    auto* twice = ui::MakeButton(
        d.content, {.name = "DoubleButton", .at = {0, 130}, .size = {300, 90}, .color = pal::Violet});
    game::TextKey::Show(ui::ButtonLabel(twice), K::WELCOME_DIA_BUTTONDOUBLE);
    // A plain pointer for the lambda to copy: dialog is a structured binding, which C++17 does not
    // let a lambda capture.
    game::WelcomeBackDialog* controller = dialog;
    Bind(twice, [controller] { controller->DoubleRewardWelcomeDialogue(); });
    dialog->DoubleRewrdWelcomButton = twice;
    // For the first seconds a cover lies over the close control.
    const engine::Vec2 closeAt = d.close->transform().localPosition;
    // Place and size are copied from the close control so that the cover hides it exactly, and
    // blocksTaps keeps taps from reaching the control beneath. The copy is made once, so a later
    // move of the control would leave the cover behind.
    auto* cover = ui::Picture(d.root, {.name = "CrossCoverImage",
                                       .sprite = ui::art::CloseCover,
                                       .at = closeAt,
                                       .size = d.close->transform().size,
                                       .fallback = pal::Cream,
                                       .shape = engine::ImageShape::Circle,
                                       .blocksTaps = true});
    // The cover starts switched off; the dialog component gets the object so that it can show it.
    cover->gameObject()->SetActive(false);
    dialog->CrossCoverImage = cover->gameObject();
}

}  // namespace scene
