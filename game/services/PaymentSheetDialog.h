#pragma once
// The test store's payment sheet: the product's title and its price with the currency, a plain
// line that no money is charged, and three answers: confirm, cancel, and fail (a payment that
// does not go through, for trying that path). It opens over the store; the back key cancels.
//
// It is the test store's presenter, on engine::Services from its making to its end (the sheet
// is hidden until a purchase starts).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/widgets/Text.h"
#include "game/ui/DialogPanel.h"
#include "platform/PurchaseService.h"

namespace game {

class PaymentSheetDialog : public DialogPanel, public platform::PaymentSheetPresenter {
public:
    PaymentSheetDialog();
    ~PaymentSheetDialog() override;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> priceText;
    // The game's own names of its products, by identifier, in the player's language: shown when
    // the store gives no title (the desktop's test store gives none).
    std::map<std::string, std::function<std::string()>, std::less<>> ownNames;

    bool Present(const platform::Product& product,
                 std::function<void(platform::PaymentAnswer)> answered) override;
    // The sheet's three buttons.
    void Answer(platform::PaymentAnswer answer);

    bool Showing() const { return static_cast<bool>(_answered); }
    bool OpenedByState() const override { return false; }

    // What the sheet shows of a product the service names: bounded, and whole characters only.
    static std::string Shown(std::string_view text, size_t most);

protected:
    void OnDisable() override;

private:
    void Finish(platform::PaymentAnswer answer, bool hide);
    std::function<void(platform::PaymentAnswer)> _answered;
};

}  // namespace game
