/*
 * Shows a product's title and price and gives one answer back for each Present that returned true.
 * The stored callback doubles as the busy mark: Present sets it and Finish clears it. Buttons
 * arrive through Answer, while a sheet closed in another way reaches Finish through OnDisable.
 */
#include "game/services/PaymentSheetDialog.h"

#include "engine/Services.h"
#include "game/ui/OpenStack.h"

namespace game {

namespace {
constexpr size_t kTitleBytes = 64;
constexpr size_t kPriceBytes = 24;
}  // namespace

PaymentSheetDialog::PaymentSheetDialog() {
    engine::Services::Refer<platform::PaymentSheetPresenter>(*this);
}

PaymentSheetDialog::~PaymentSheetDialog() {
    engine::Services::ResetIf<platform::PaymentSheetPresenter>(this);
}

// `most` counts bytes before the dots, so a cut text can be three bytes longer. "ab€" with a limit
// of 3 has a UTF-8 continuation byte at index 3; the cut steps back to 2 and gives "ab...".
std::string PaymentSheetDialog::Shown(std::string_view text, size_t most) {
    std::string out;
    for (char c : text) {
        // Control characters would break the line; a text cut short keeps whole characters.
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
        out += c;
    }
    if (out.size() <= most) return out;
    size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    return out.substr(0, cut) + "...";
}

bool PaymentSheetDialog::Present(const platform::Product& product,
                                 std::function<void(platform::PaymentAnswer)> answered) {
    OpenStack* stack = engine::Services::Get<OpenStack>();
    // Checked before anything is changed: a second purchase can't replace the one being asked, and
    // on false the callback isn't called.
    if (_answered || !answered || !stack || IsDestroyRequested()) return false;
    _answered = std::move(answered);
    const auto& meta = product.metadata;
    std::string title = meta.localizedTitle;
    if (title.empty())
        if (auto own = ownNames.find(product.definition.id); own != ownNames.end() && own->second)
            title = own->second();
    if (title.empty()) title = product.definition.id;
    if (engine::Text* t = titleText.Get()) t->SetText(Shown(title, kTitleBytes));
    std::string price = Shown(meta.isoCurrencyCode, 8);
    // The space is added only between two non-empty parts, as in "EUR 4.99".
    if (!price.empty() && !meta.localizedPriceString.empty()) price += " ";
    price += Shown(meta.localizedPriceString, kPriceBytes);
    if (engine::Text* t = priceText.Get()) t->SetText(price);
    // Over the store and whatever else is open.
    gameObject()->SetAsLastSibling();
    stack->OpenOnTop(gameObject());
    return true;
}

void PaymentSheetDialog::Answer(platform::PaymentAnswer answer) {
    Finish(answer, true);
}

void PaymentSheetDialog::OnDisable() {
    // Closed by the back key (or anything else): the purchase is cancelled.
    Finish(platform::PaymentAnswer::Cancel, false);
}

void PaymentSheetDialog::Finish(platform::PaymentAnswer answer, bool hide) {
    if (!_answered) return;
    auto answered = std::move(_answered);
    // A moved-from std::function has no specified state, so it is emptied explicitly. This must
    // precede hiding: if that triggers OnDisable, the nested Finish returns at once instead of
    // answering Cancel.
    _answered = nullptr;
    if (hide) {
        if (OpenStack* stack = engine::Services::Get<OpenStack>()) {
            stack->CloseOpen(gameObject());
        } else {
            gameObject()->SetActive(false);
        }
    }
    answered(answer);
}

}  // namespace game
