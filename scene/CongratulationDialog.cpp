/*
 * Builds the reward dialog: a full-screen holder, hidden at first, with a card that carries the
 * title, a trophy, one empty line for the reward and an OK button. DirectDialogFrame supplies the
 * holder, the card and the close control, and this code fills the card. The holder and the reward
 * line are then stored in the shared wiring, through which other code can show the dialog and
 * write the line.
 */
#include "game/services/CongratulationDialog.h"

#include <string>

#include "engine/widgets/Animation.h"
#include "game/core/GameConstants.h"
#include "game/effects/DeactivateGameObject.h"
#include "game/effects/GeneralAnimationChange.h"
#include "game/locale/TextKey.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildCongratulationDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using K = game::GameConstants;
    engine::GameObject* holder = nullptr;
    ui::DialogParts d = DirectDialogFrame(c, "CongratulationDialog", {600, 660}, &holder);
    holder->AddComponent<game::CongratulationDialog>();
    // DirectDialogFrame makes its card with an empty title key, so the title gets its text here.
    game::TextKey::Show(d.title, K::CONGRATULATIONS_DIA_TITLE);
    // The card pops up each time it shows; the confetti falls over it a moment later.
    auto* pop = d.root->AddComponent<engine::Animation>();
    // The clip is registered under the same constant that _defaultClip names; the two must stay
    // equal for the default to find it.
    pop->AddClip(std::string(game::GeneralAnimationChange::kPopingUp), 0.18f);
    pop->_defaultClip = game::GeneralAnimationChange::kPopingUp;
    d.root->AddComponent<game::GeneralAnimationChange>();

    // Both pictures share one centre, and the glow is 80 wider than the trophy, so it reaches 40
    // pixels past it on each side.
    ui::Picture(d.content, {.name = "Glow", .sprite = ui::art::Sparkle, .at = {0, -150}, .size = {250, 250}});
    ui::Picture(d.content,
                {.name = "Trophy", .sprite = ui::art::Trophy, .at = {0, -150}, .size = {170, 170}});
    ui::Label(d.content, {.name = "YouGotText",
                          .key = K::CONGRATULATIONS_DIA_YOUGOT,
                          .at = {0, -10},
                          .size = {520, 44},
                          .fontSize = 30,
                          .color = pal::InkSoft});
    // What the reward paid, written by the code that pays it.
    auto* line = ui::Label(d.content, {.name = "RewardText",
                                       .at = {0, 66},
                                       .size = {520, 96},
                                       .fontSize = 48,
                                       .color = pal::GoldDark,
                                       .bold = true});
    line->SetWrap(true);
    auto* ok = ui::MakeButton(d.content, {.name = "OkButton",
                                          .key = K::POPUP_OK,
                                          .at = {0, 190},
                                          .size = {280, ui::kMinTapSize},
                                          .color = pal::Meadow});
    // This is the component that DirectDialogFrame put on the holder, so OK hides the same object
    // as the close control does.
    auto* hider = holder->GetComponent<game::DeactivateGameObject>();
    Bind(ok, [hider] { hider->DisableCurrentGO(); });
    c.wiring->_congratulationDialog = holder;
    c.wiring->_congratualtionRewardText = line;
}

}  // namespace scene
