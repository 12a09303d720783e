/*
 * Hangs a picture, a text line and a button on the content node that StateDialog returns, then
 * binds the button to the dialog's controller. The text line is left empty here and handed to the
 * screen's timed offers.
 */
#include "game/screen/AdsPopupDialog.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"
#include "game/screen/TimedOffers.h"
#include "scene/DialogBuilders.h"

namespace scene {

// The advert pop-up: the video's picture, what it pays (written by the offer that opens it),
// the watch button and the close control.
void BuildAdsPopupDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using K = game::GameConstants;
    auto [d, dialog] =
        StateDialog<game::AdsPopupDialog>(c, game::State::AdsPopup, K::POPUP_BONUSOFFER, {580, 600});
    ui::Picture(d.content,
                {.name = "Picture", .sprite = ui::art::Video, .at = {0, -150}, .size = {170, 170}});
    engine::Text* line = ui::Label(
        d.content, {.name = "AdsPopupText", .at = {0, 20}, .size = {520, 130}, .fontSize = 32, .bold = true});
    line->SetWrap(true);
    auto* watch = ui::MakeButton(d.content, {.name = "WatchButton",
                                             .key = K::OFFER_WATCH,
                                             .at = {0, 165},
                                             .size = {300, 96},
                                             .color = pal::Violet,
                                             .fontSize = 34});
    // A structured binding cannot be captured by a lambda before C++20; a plain pointer can.
    game::AdsPopupDialog* controller = dialog;
    Bind(watch, [controller] { controller->WatchClicked(); });
    dialog->watchButton = watch;
    // A screen without timed offers still gets the dialog, with an empty text line.
    if (game::TimedOffers* offers = c.screen->Offers()) offers->_adsPopupText = line;
}

}  // namespace scene
