/*
 * Builds the welcome-back dialog, which tells how long the player was away and what was earned,
 * and has a button to double the reward. Fixed lines are localised at once, while the time and the
 * amount start empty and are handed to the dialog component. A cover for the close button is
 * prepared but left hidden.
 */
#include "game/screen/WelcomeBackDialog.h"
#include "game/core/GameConstants.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildWelcomeBackDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using K = game::GameConstants;
    auto [d, dialog] = KeyedStateDialog<game::WelcomeBackDialog>(c, game::State::WelcomeBackPanel,
                                                                 K::WELCOME_DIA_TITLE, {620, 640});
    dialog->Localise(ui::Label(d.content, "GoneLine", "", {0, -200}, {560, 40}, 30, pal::InkSoft),
                     K::WELCOME_DIA_GONE);
    dialog->OfflineTimetext = ui::Label(d.content, "OfflineTimetext", "", {0, -150}, {560, 56}, 44, pal::Ink,
                                        engine::TextAlign::Center, true);
    dialog->Localise(ui::Label(d.content, "EarnedLine", "", {0, -80}, {560, 40}, 30, pal::InkSoft),
                     K::WELCOME_DIA_EARNED);
    dialog->OfflineEarningText = ui::Label(d.content, "OfflineEarningText", "", {0, -25}, {560, 60}, 46,
                                           pal::GoldDark, engine::TextAlign::Center, true);
    dialog->Localise(ui::Label(d.content, "DoubleLine", "", {0, 50}, {560, 40}, 28, pal::InkSoft),
                     K::WELCOME_DIA_DOUBLE);
    auto* twice = ui::MakeButton(d.content, "DoubleButton", "", {0, 130}, {300, 90}, pal::Violet);
    dialog->Localise(ui::ButtonLabel(twice), K::WELCOME_DIA_BUTTONDOUBLE);
    // The lambda copies this plain pointer in place of the structured binding `dialog`.
    game::WelcomeBackDialog* controller = dialog;
    Bind(twice, [controller] { controller->DoubleRewardWelcomeDialogue(); });
    dialog->DoubleRewrdWelcomButton = twice;
    // For the first seconds a cover lies over the close control.
    const engine::Vec2 closeAt = d.close->transform().localPosition;
    // The cover is a child of the same root as the close button, so the copied position and size
    // fit it exactly. It takes taps itself, which keeps them from the button while it is active.
    auto* cover = ui::Picture(d.root, "CrossCoverImage", ui::art::CloseCover, closeAt,
                              d.close->transform().size, pal::Cream, engine::ImageShape::Circle, true);
    // Starts inactive; the dialog component holds the object and decides when it shows.
    cover->gameObject()->SetActive(false);
    dialog->CrossCoverImage = cover->gameObject();
}

}  // namespace scene
