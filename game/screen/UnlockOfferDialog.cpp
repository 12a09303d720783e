#include "game/screen/UnlockOfferDialog.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessPanel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/locale/EnglishTexts.h"
#include "game/screen/AchievementUI.h"
#include "game/screen/GameUI.h"
#include "game/services/CustomAnalytics.h"

namespace game {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.Get()) g->SetActive(active);
}
}  // namespace

GameUI* UnlockOfferDialog::Screen() const {
    return dynamic_cast<GameUI*>(host.Get());
}

void UnlockOfferDialog::Close() {
    if (GameUI* s = Screen())
        s->CloseOpen(gameObject());
    else
        gameObject()->SetActive(false);
}

void UnlockOfferDialog::Offer(int id) {
    GameHandler* ledger = GameHandler::instance;
    if (!ledger) return;
    currentCash = ledger->CurrentBalance();
    if (id != previousId) {
        previousId = id;
        gemsAmount = id * 50 + ledger->TotalGems() / 2;
    }
    // Composed at each offer, so that it follows the language of the moment.
    if (engine::Text* t = _unlockDialogText.Get())
        t->SetText(LocalisedText(GameConstants::POPUP_NotEnoughCash) + " " +
                   LocalisedText(GameConstants::GemsAndCash_Offer_Price,
                                 {MoneyFormat::Default(ledger->CurrentBalance()), gemsAmount}));
    const bool short_ = ledger->TotalGems() < gemsAmount;
    SetActive(_BuyGemsButtonOnDialog, short_);
    SetActive(_UnlockButtonOnDialog, !short_);
    if (GameUI* s = Screen())
        s->OpenOnTop(gameObject());
    else
        gameObject()->SetActive(true);
}

void UnlockOfferDialog::UnlockButtonOnDialogPressed() {
    GameUI* s = Screen();
    // Taken before the offer closes, which ends its state.
    BusinessHandler* business = s ? s->OfferedBusiness() : nullptr;
    Close();
    GameHandler* ledger = GameHandler::instance;
    if (!ledger || !business) return;
    if (ledger->TotalGems() < gemsAmount) {
        // The gems were spent while the offer was open: offer more gems instead of a debt.
        s->OpenStore();
        return;
    }
    ledger->SetTotalGems(ledger->TotalGems() - gemsAmount);
    // The player pays the cash shown when the offer opened, but never more than there is.
    ledger->SetBalance(std::max(0.0, ledger->CurrentBalance() - currentCash));
    BusinessModel& b = *business->BusinessInfo;
    if (b.BusinessCount == 0) {
        CustomAnalytics::LogDesignEvent("Business_" + b.Name.value_or("") + "_Unlocked");
        SoundCues::Play(SoundCue::Unlock);
        b.BusinessCount = 1;
        AchievementUI::RunChecks(AchievmentType::BusinessUnlocked);
    }
    for (const auto& c : business->gameObject()->components()) {
        if (auto* panel = dynamic_cast<BusinessPanel*>(c.get())) panel->RefreshAfterUnlock();
    }
    business->StartTimer();
    s->ResetTimerToShowOffer();
}

void UnlockOfferDialog::BuyGemsButtonOnDialogPressed() {
    Close();
    if (GameUI* s = Screen()) s->OpenStore();
}

}  // namespace game
