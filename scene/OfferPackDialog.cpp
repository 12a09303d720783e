#include "game/screen/OfferPackDialog.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"
#include "game/screen/TimedOffers.h"
#include "game/services/AdsManager.h"
#include "scene/DialogBuilders.h"

namespace scene {

namespace {

// One line of the pack: its icon and its amount.
engine::Text* PackRow(engine::GameObject* content, std::string_view name, float y, bool gems) {
    namespace pal = ui::palette;
    auto* row = ui::Panel(content, {.name = name, .at = {0, y}, .size = {440, 80}, .color = pal::CreamDark})
                    ->gameObject();
    if (gems) {
        ui::GemIcon(row, {-170, 0}, 56);
    } else {
        ui::CashIcon(row, {-170, 0}, 56);
    }
    // The longest amounts take two lines (amount, scale word).
    engine::Text* amount = ui::Label(row, {.name = "Amount",
                                           .at = {30, 0},
                                           .size = {340, 70},
                                           .fontSize = 40,
                                           .color = gems ? pal::Violet : pal::GoldDark,
                                           .bold = true});
    amount->SetWrap(true);
    return amount;
}

}  // namespace

// The special offer: its picture, what the pack holds (gems and cash, written when it opens),
// the buy button with the pack's price, and the close control.
void BuildOfferPackDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using K = game::GameConstants;
    auto [d, dialog] =
        StateDialog<game::OfferPackDialog>(c, game::State::SpecialOffers, K::POPUP_SPECIALOFFER, {600, 640});
    ui::Picture(d.content, {.name = "Picture", .sprite = ui::art::Gift, .at = {0, -190}, .size = {130, 130}});
    ui::Label(d.content, {.name = "Line",
                          .key = K::POPUP_SPECIALOFFER_TEXT,
                          .at = {0, -98},
                          .size = {540, 44},
                          .fontSize = 30,
                          .color = pal::InkSoft})
        ->SetWrap(true);
    engine::Text* gems = PackRow(d.content, "GemsRow", -26, true);
    engine::Text* cash = PackRow(d.content, "CashRow", 64, false);
    // The buy button says what it does and, under it, the pack's price.
    auto* buy = ui::MakeButton(
        d.content,
        {.name = "BuyButton", .at = {0, 180}, .size = {320, 100}, .color = pal::Meadow, .fontSize = 30});
    ui::Label(buy->gameObject(), {.name = "Caption",
                                  .key = K::OFFER_BUY,
                                  .at = {0, -22},
                                  .size = {300, 40},
                                  .fontSize = 30,
                                  .color = pal::White,
                                  .bold = true});
    engine::Text* price = ui::ButtonLabel(buy);
    price->transform().localPosition = {0, 22};
    price->transform().size = {300, 40};
    game::OfferPackDialog* controller = dialog;
    Bind(buy, [controller] { controller->BuyClicked(); });
    dialog->buyButton = buy;
    dialog->_SpecialOfferBuyButton = price;
    // The ad rewards fill the label with the pack's price, as they fill the store's.
    if (engine::GameObject* services = c.canvas->Find("AdsManager")) {
        if (auto* ads = services->GetComponent<game::AdsManager>())
            ads->_SpecialOfferBuyButton = dialog->_SpecialOfferBuyButton;
    }
    if (game::TimedOffers* offers = c.screen->Offers()) {
        offers->_specialOfferGemsText = gems;
        offers->_specialOfferCashText = cash;
    }
}

}  // namespace scene
