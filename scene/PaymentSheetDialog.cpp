/*
 * Builds the sheet on which the player confirms, cancels or fails a purchase.
 * BuildPaymentSheetDialog puts a PaymentSheetDialog component on the dialog's holder, gives it a
 * naming function per known product ID and the labels for title and price, and binds three buttons
 * that pass their choice to its Answer method. The product names depend on the order of the
 * catalogue, which has to match the store's pack tables.
 */
#include "game/services/PaymentSheetDialog.h"

#include <string>

#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyFormat.h"
#include "game/locale/EnglishTexts.h"
#include "game/locale/TextKey.h"
#include "game/services/StoreDesign.h"
#include "scene/DialogBuilders.h"
#include "scene/StorePacks.h"

namespace scene {

void BuildPaymentSheetDialog(const DialogContext& c) {
    namespace pal = ui::palette;
    using K = game::GameConstants;
    using Answer = platform::PaymentAnswer;
    // Filled in by DirectDialogFrame, so the component can be added only after that call.
    engine::GameObject* holder = nullptr;
    // Its close control hides it, which cancels the purchase.
    ui::DialogParts d = DirectDialogFrame(c, "PaymentSheet", {600, 780}, &holder);
    auto* sheet = holder->AddComponent<game::PaymentSheetDialog>();
    game::TextKey::Show(d.title, K::PAYMENT_TITLE);
    // The products by the packs the store shows for them.
    const auto& skus = c.data->Sections.Get<game::ProductCatalogue>().SKUS;
    // A product's kind comes from its index alone: the first kGemPacks.size() entries are gem
    // packs, one fixed index is the special offer, and cash packs start at kFirstCashProduct.
    // Reordering the catalogue would therefore give products wrong names. An index that fits none
    // of these gets no entry.
    for (size_t i = 0; i < skus.size(); ++i) {
        if (i < kGemPacks.size()) {
            // The count is copied into the function, while the text is looked up on each call, so
            // the name follows a change of language.
            const int gems = kGemPacks[i];
            sheet->ownNames[skus[i].ID] = [gems] {
                return game::LocalisedText(K::STORE_DIA_GEMSAMOUNT, {gems});
            };
        } else if (i == game::kOfferPackProduct) {
            sheet->ownNames[skus[i].ID] = [] { return game::LocalisedText(K::POPUP_SPECIALOFFER); };
        } else if (const size_t cash = i - kFirstCashProduct;
                   i >= kFirstCashProduct && cash < kCashPacks.size()) {
            // An index below kFirstCashProduct would wrap to a huge unsigned value in the
            // subtraction; the first half of the condition rejects it. The product at
            // kFirstCashProduct itself gets kCashPacks[0].
            const double amount = kCashPacks[cash];
            sheet->ownNames[skus[i].ID] = [amount] { return game::MoneyFormat::Default(amount); };
        }
    }

    // This label and the price get no text key, because what they show depends on the product
    // being bought.
    sheet->titleText = ui::Label(
        d.content, {.name = "ProductText", .at = {0, -262}, .size = {520, 96}, .fontSize = 36, .bold = true});
    sheet->titleText->SetWrap(true);
    sheet->priceText = ui::Label(d.content, {.name = "PriceText",
                                             .at = {0, -170},
                                             .size = {520, 64},
                                             .fontSize = 44,
                                             .color = pal::GoldDark,
                                             .bold = true});
    auto* notice =
        ui::Panel(d.content, {.name = "Notice", .at = {0, -60}, .size = {520, 116}, .color = pal::CreamDark});
    ui::Label(notice->gameObject(), {.name = "Text",
                                     .key = K::PAYMENT_NOTICE,
                                     .size = {490, 104},
                                     .fontSize = 30,
                                     .color = pal::InkDeep,
                                     .bold = true})
        ->SetWrap(true);

    auto* confirm = ui::MakeButton(d.content, {.name = "ConfirmButton",
                                               .key = K::PAYMENT_CONFIRM,
                                               .at = {0, 70},
                                               .size = {420, 92},
                                               .color = pal::Meadow});
    // Cancel spans -210 to -10 and Fail 10 to 210, so the pair lines up with the 420 wide Confirm
    // button above.
    auto* cancel = ui::MakeButton(d.content, {.name = "CancelButton",
                                              .key = K::PAYMENT_CANCEL,
                                              .at = {-110, 184},
                                              .size = {200, ui::kMinTapSize},
                                              .color = pal::Cream,
                                              .textColor = pal::Ink});
    auto* fail = ui::MakeButton(d.content, {.name = "FailButton",
                                            .key = K::PAYMENT_FAIL,
                                            .at = {110, 184},
                                            .size = {200, ui::kMinTapSize},
                                            .color = pal::Berry});
    ui::Label(d.content, {.name = "FailHint",
                          .key = K::PAYMENT_FAILHINT,
                          .at = {0, 278},
                          .size = {520, 64},
                          .fontSize = 24,
                          .color = pal::InkSoft})
        ->SetWrap(true);
    Bind(confirm, [sheet] { sheet->Answer(Answer::Confirm); });
    Bind(cancel, [sheet] { sheet->Answer(Answer::Cancel); });
    Bind(fail, [sheet] { sheet->Answer(Answer::Fail); });
}

}  // namespace scene
