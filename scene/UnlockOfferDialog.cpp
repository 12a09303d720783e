/*
 * Builds the dialog registered for the UnlockByGemsOffer state: a frame, a wrapped text and two
 * buttons. The dialog component is added to the frame's holder and registered with the screen,
 * then handed the text label and both button objects. Presses go straight from the buttons to its
 * methods.
 */
#include "game/screen/UnlockOfferDialog.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"
#include "scene/DialogBuilders.h"

namespace scene {

void BuildUnlockOfferDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using K = game::GameConstants;
    engine::GameObject* holder = nullptr;
    auto d = DirectDialogFrame(c, "UnlockByGemsAndCashDialog", {600, 520}, &holder);
    auto* dialog = holder->AddComponent<game::UnlockOfferDialog>();
    c.screen->RegisterDialog(game::State::UnlockByGemsOffer, dialog);
    game::TextKey::Show(d.title, K::GemsAndCash_Offer);
    dialog->_unlockDialogText =
        ui::Label(d.content, {.name = "Text", .at = {0, -80}, .size = {540, 200}, .fontSize = 30});
    dialog->_unlockDialogText->SetWrap(true);
    auto* unlock = ui::MakeButton(
        d.content, {.name = "UnlockButton", .at = {0, 110}, .size = {320, 92}, .color = pal::Meadow});
    game::TextKey::Show(ui::ButtonLabel(unlock), K::GemsAndCash_Offer_ButtonText);
    // The pointer is captured by value, since the local variable is gone by the time of a press.
    Bind(unlock, [dialog] { dialog->UnlockButtonOnDialogPressed(); });
    // Same place and size as the unlock button, so the two cover each other exactly.
    auto* buyGems = ui::MakeButton(d.content, {.name = "BuyGemsButton",
                                               .key = K::GemsAndCash_Offer_GetGems,
                                               .at = {0, 110},
                                               .size = {320, 92},
                                               .color = pal::Violet});
    Bind(buyGems, [dialog] { dialog->BuyGemsButtonOnDialogPressed(); });
    dialog->_UnlockButtonOnDialog = unlock->gameObject();
    dialog->_BuyGemsButtonOnDialog = buyGems->gameObject();
}

}  // namespace scene
