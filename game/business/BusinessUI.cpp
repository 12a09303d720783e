#include "game/business/BusinessUI.h"

#include "game/core/TimeSpanText.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ProgressBar.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/TextKey.h"
#include "game/effects/PressScale.h"
#include "game/effects/ScalePulse.h"
#include "game/services/CustomAnalytics.h"
#include "game/ui/OpenStack.h"

namespace game {

namespace {
// The badge around a count swells a little at each store bought.
void PulseBadgeOf(engine::Text* count) {
    engine::GameObject* badge = count && count->gameObject() ? count->gameObject()->parent() : nullptr;
    if (!badge) return;
    auto* pulse = badge->GetComponent<ScalePulse>();
    if (!pulse) pulse = badge->AddComponent<ScalePulse>();
    pulse->Play();
}

void GivesUnderTheFinger(engine::Button* button) {
    if (button && !button->gameObject()->GetComponent<PressScale>())
        button->gameObject()->AddComponent<PressScale>();
}
}  // namespace

namespace {
void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void BusinessUI::Awake() {
    Business = GetComponent<BusinessHandler>();
}

void BusinessUI::OnEnable() {
    _balanceChanged = GameHandler::OnUpdateBalance.Connect([this] { UpdateUI(); });
    _loaded = PersistData::OnloadDataComplete.Connect([this] { UpdateUI(); });
    _profitChanged = BusinessHandler::OnUpdateProfit.Connect([this] { UpdateStoreProfit(); });
    StartCoroutine(ChangeStoreNames(), "ChangeStoreNameText");
}

void BusinessUI::OnDisable() {
    _balanceChanged.Disconnect();
    _loaded.Disconnect();
    _profitChanged.Disconnect();
    // A hidden panel gets no release; it must not wake up buying.
    _pressedState = _stillpressedState = showDialogOnce = false;
}

void BusinessUI::Start() {
    GivesUnderTheFinger(BuyButton.Get());
    GivesUnderTheFinger(BuyBusinessButton.Get());
    UpdateStoreCount();
    UpdateBuyButton();
    // The load ran before this: the profit text must show the restored store count too,
    // not wait for the next purchase.
    UpdateStoreProfit();
}

engine::Routine BusinessUI::ChangeStoreNames() {
    co_await engine::Wait(kStoreNamesDelay);
    // The names (on the panel and on its buy control) in the language of the moment.
    TextKey::ApplyAll(gameObject());
}

// ---- Controls ----

void BusinessUI::BuyStoreClick() {
    ButtonClicked();
    BusinessHandler* business = Business.Get();
    GameHandler* ledger = GameHandler::instance;
    if (!business || !ledger) return;
    BusinessModel& b = *business->BusinessInfo;
    // The purchase itself may end a continuous hold (the button stops being affordable); it
    // still belongs to the hold and makes no sparks.
    const bool continuous = _stillpressedState;
    if (ledger->CanBuy(business->NextStoreCost())) {
        const bool firstStore = b.BusinessCount == 0;
        if (firstStore) {
            CustomAnalytics::LogDesignEvent(fmt::format("Bsns_{}_Unlk", b.Name.value_or("")));
            SoundCues::Play(SoundCue::Unlock);
        }
        if (b.BusinessCount > 0 && PurchasePanel && PurchasePanel->activeSelf()) {
            PurchasePanel->SetActive(false);
            SetShown(PurchasedPanel.Get(), true);
        }
        business->BuyStore();
        // Counted with this business, once its first store is bought.
        if (firstStore) RunAwardChecks(AchievmentType::BusinessUnlocked);
        // A tap's release comes before its click, so the release's check never sees the store
        // a tap buys; a hold's purchases are counted at its release.
        if (!continuous) RunAwardChecks(AchievmentType::BusinessUpgrades);
        UpdateStoreCount();
        PulseBadgeOf(StoreCountText.Get());
        UpdateBuyButton();
        UpdateStoreProfit();
        business->StartTimer();
        if (!continuous) EnableParticles();
        return;
    }
    const bool tutorialDone = engine::PlayerPrefs::GetString(GameConstants::tutorialShowed, "No") == "Yes";
    if (tutorialDone && !_stillpressedState && !showDialogOnce) {
        showDialogOnce = true;
        // Opening it plays the notification.
        if (auto* stack = engine::Services::Get<OpenStack>()) stack->OpenStore();
    }
}

void BusinessUI::ButtonPressedState(bool state) {
    // One hold at a time: a quick release and press again must not inherit the earlier timer.
    StopCoroutine("HoldToBuy");
    if (state) {
        _pressedState = true;
        StartCoroutine(HoldToBuy(), "HoldToBuy");
        return;
    }
    _pressedState = _stillpressedState = showDialogOnce = false;
    if (BusinessHandler* business = Business.Get()) {
        const BusinessModel& b = *business->BusinessInfo;
        CustomAnalytics::LogDesignEvent(
            fmt::format("Bsns_{}_{}_Upgrd", b.Name.value_or(""), b.BusinessCount));
    }
    SoundCues::Play(SoundCue::StopMultiClickFX);
    RunAwardChecks(AchievmentType::BusinessUpgrades);
}

engine::Routine BusinessUI::HoldToBuy() {
    co_await engine::Wait(kHoldDelay);
    if (_pressedState) _stillpressedState = true;
}

void BusinessUI::LateUpdate() {
    // After the frame's updates: one store per frame while the button is held.
    if (_pressedState && _stillpressedState) {
        BuyStoreClick();
        // A purchase that ended the hold has already stopped the sound; starting it again
        // here would leave it playing with no release to stop it.
        if (_pressedState) SoundCues::Play(SoundCue::MultiClickFX);
    }
}

void BusinessUI::StartTimerClick() {
    BusinessHandler* business = Business.Get();
    if (business && !business->timerRunning() && business->BusinessInfo->BusinessCount > 0)
        business->StartTimer();
}

void BusinessUI::ShowUnlockOfferDialog() {
    BusinessHandler* business = Business.Get();
    if (auto* screen = engine::Services::Get<BusinessScreen>(); screen && business)
        screen->UnlockBusinessOnGems(business->BusinessInfo->Id, business);
}

void BusinessUI::ManagerSlectionClicked() {
    if (auto* screen = engine::Services::Get<BusinessScreen>()) screen->ManagerButtonClick();
}

void BusinessUI::ManagerSelectForView() {
    if (auto* screen = engine::Services::Get<BusinessScreen>()) screen->SetManagerForView();
}

void BusinessUI::RunAwardChecks(AchievmentType type) {
    if (auto* screen = engine::Services::Get<BusinessScreen>()) screen->RunAwardChecks(type);
}

void BusinessUI::ButtonClicked() {
    SoundCues::Play(SoundCue::ClickFX);
}

void BusinessUI::NotificationSound() {
    SoundCues::Play(SoundCue::Notification);
}

// ---- Refreshes ----

void BusinessUI::UpdateStoreCount() {
    BusinessHandler* business = Business.Get();
    if (business && StoreCountText)
        StoreCountText->SetText(fmt::format("{}", business->BusinessInfo->BusinessCount));
}

void BusinessUI::UpdateBuyButton() {
    BusinessHandler* business = Business.Get();
    if (!business) return;
    const MoneyDetail d = MoneyFormat::GetMoney(business->NextStoreCost());
    if (BuyButtonText) BuyButtonText->SetText("$ " + d.FormattedNumber + " " + d.Scale);
    if (BuyButtonScaleText) SetShown(BuyButtonScaleText->gameObject(), false);
}

void BusinessUI::UpdateStoreProfit() {
    BusinessHandler* business = Business.Get();
    if (!business || !StoreProfitText) return;
    const BusinessModel& b = *business->BusinessInfo;
    // Without the ad boost: the player sees what the stores themselves earn.
    double profit = b.BaseProfit * static_cast<double>(b.BusinessCount) * b.ProfitMultiplier;
    const auto manager = business->Manager();
    if (manager->ManagerUnlocked) profit *= static_cast<double>(manager->ProfitMultiplier);
    StoreProfitText->SetText(MoneyFormat::Default(profit));
}

void BusinessUI::EnableParticles() {
    if (_stillpressedState || !_simpleUpGradeParticle || !TimeLeftText) return;
    engine::Instantiate(_simpleUpGradeParticle, TimeLeftText->gameObject());
}

void BusinessUI::SetPicture(engine::Image* image, const Picture& picture) {
    if (!image) return;
    image->sprite = picture.sprite;
    image->color = picture.color;
    engine::GameObject* o = image->gameObject();
    for (size_t i = 0; i < o->childCount(); ++i) {
        if (auto* text = o->GetChild(i)->GetComponent<engine::Text>()) text->SetColor(picture.textColor);
    }
}

void BusinessUI::UpdateUI() {
    BusinessHandler* business = Business.Get();
    GameHandler* ledger = GameHandler::instance;
    if (!business || !ledger) return;
    const BusinessModel& b = *business->BusinessInfo;
    const double balance = ledger->CurrentBalance();
    const double nextCost = business->NextStoreCost();
    const bool canPay = ledger->CanBuy(nextCost);

    // The first purchase's button looks affordable only above the price (an equal balance
    // can still buy it).
    if (BuyBusinessButton)
        SetPicture(BuyBusinessButton->GetComponent<engine::Image>(),
                   b.BaseCost < balance ? _buyButtonOrginalSprite : _buyButtonFadeSprite);

    if (b.BusinessCount > 0 || canPay) {
        // The offer can go up while the button is still enabled (the countdown ran out just as
        // the cash dipped); it gives way all the same once the cash pays.
        const bool offerShown = UnlockBusinessButton && UnlockBusinessButton->gameObject()->activeSelf();
        if (BuyBusinessButton && (!BuyBusinessButton->interactable() || offerShown)) {
            BuyBusinessButton->SetInteractable(true);
            if (UnlockBusinessButton) SetShown(UnlockBusinessButton->gameObject(), false);
            SetShown(BuyBusinessButton->gameObject(), true);
        }
    } else {
        if (auto* ui = engine::Services::Get<BusinessScreen>()) {
            if (ui->DelayToShowOffer() < 1.0f) {
                BusinessHandler* next = ui->NextBusiness();
                if (next && ledger->CanBuy(next->NextStoreCost())) ui->ResetTimerToShowOffer();
                if (next && next->BusinessInfo->Name == b.Name) {
                    engine::Button* unlock = UnlockBusinessButton.Get();
                    if (!unlock) return;
                    if (BuyBusinessButton) SetShown(BuyBusinessButton->gameObject(), false);
                    engine::GameObject* o = unlock->gameObject();
                    if (o->childCount() > 1) {
                        if (auto* t = o->GetChild(1)->GetComponent<engine::Text>())
                            t->SetText(MoneyFormat::Default(b.BaseCost));
                    }
                    SetShown(o, true);
                    return;
                }
            } else {
                ui->CountDownOffer(engine::Time::DeltaTime());
            }
        }
        if (BuyBusinessButton && BuyBusinessButton->interactable()) BuyBusinessButton->SetInteractable(false);
    }

    if (engine::Button* buy = BuyButton.Get()) {
        const bool affordable = b.BusinessCount > 0 && canPay;
        if (buy->interactable() != affordable) {
            buy->SetInteractable(affordable);
            // A button that stops being interactable drops its press and will never report
            // the release: end the hold here, or buying would resume by itself later.
            if (!affordable && _pressedState) ButtonPressedState(false);
        }
        SetPicture(buy->GetComponent<engine::Image>(),
                   nextCost > balance ? _upgradeButtonFadeSprite : _upgradeButtonOrginalSprite);
    }

    if (!inactiveColor && _managerIcon) {
        // The badge's shape and its picture both dim while no manager is hired.
        _managerIcon->color = business->Manager()->ManagerUnlocked ? kManagerHiredColor : kNoManagerColor;
        _managerIcon->tint = _managerIcon->color;
    }

    if (b.BusinessCount > 0 && PurchasePanel && PurchasePanel->activeSelf()) {
        PurchasePanel->SetActive(false);
        SetShown(PurchasedPanel.Get(), true);
        SetPicture(GetComponent<engine::Image>(), _buildingSprite);
        if (auto* anim = GetComponent<engine::Animation>()) anim->Play();
        SetShown(Fences.Get(), true);
    }
}

// ---- Each fixed step ----

float BusinessUI::ShownProgress(float fraction) {
    if (fraction > 0.0f && fraction <= kSmallestShownProgress) return kSmallestShownProgress;
    return fraction;
}

std::string BusinessUI::FormatTimeLeft(double seconds) {
    return FormatTimeSpan(seconds);
}

void BusinessUI::UpdateProgress() {
    BusinessHandler* business = Business.Get();
    game::ProgressBar* bar = ProgressBar.Get();
    if (!business || !bar) return;
    const BusinessModel& b = *business->BusinessInfo;
    // A cycle waiting to be collected is full, even when it ended between two fixed steps
    // below the collect threshold and stopped the timer there.
    if (b.CollectProfit && b.BusinessCount > 0) {
        bar->SetProgress(1.0f);
        return;
    }
    if (!business->timerRunning()) return;  // a stopped timer keeps the bar
    if (b.TimerInSeconds <= BusinessHandler::kMinimumCycle) {
        // The fastest businesses show a full, animated bar.
        bar->SetProgress(1.0f);
        SetShown(bar->_smallAnimatedContent.Get(), true);
        SetShown(bar->_bigAnimatedContent.Get(), true);
        return;
    }
    const float x = b.CollectProfit ? 1.0f : b.TimerCurrent / b.TimerInSeconds;
    bar->SetProgress(ShownProgress(x));
}

void BusinessUI::UpdateTimeLeftText() {
    BusinessHandler* business = Business.Get();
    if (!business || !TimeLeftText) return;
    const BusinessModel& b = *business->BusinessInfo;
    if (b.CollectProfit) return;  // keeps its last value while the cycle waits
    // The text changes once a second at most: format only when the shown second changes.
    const double left = std::round(static_cast<double>(b.TimerInSeconds - b.TimerCurrent) * 1000.0);
    const auto shownSecond = static_cast<int64_t>(std::isfinite(left) ? std::floor(left / 1000.0) : -1.0);
    if (shownSecond == _shownSecond && !TimeLeftText->text().empty()) return;
    _shownSecond = shownSecond;
    TimeLeftText->SetText(FormatTimeLeft(static_cast<double>(b.TimerInSeconds - b.TimerCurrent)));
}

void BusinessUI::FixedUpdate() {
    BusinessHandler* business = Business.Get();
    if (!business) return;
    UpdateProgress();
    if (game::ProgressBar* bar = ProgressBar.Get()) {
        const bool canCollect = bar->Progress() >= kCollectFrom && !business->Manager()->ManagerUnlocked;
        SetShown(bar->_collectBtn.Get(), canCollect);
        if (engine::Button* fence = bar->_collectFence.Get(); fence && fence->enabled() != canCollect)
            fence->SetEnabled(canCollect);
    }
    UpdateTimeLeftText();
    if (_storeEarning) {
        const double earning = business->TotalEarningForThisBusiness();
        if (earning != _shownEarning || _storeEarning->text().empty()) {
            _shownEarning = earning;
            _storeEarning->SetText(MoneyFormat::Default(earning));
        }
    }
}

// ---- What the production cycle asks of the panel ----

void BusinessUI::CycleCollected() {
    if (game::ProgressBar* bar = ProgressBar.Get()) bar->_cycleComplete = true;
}

void BusinessUI::PlayStoreBought() {
    if (!_updateGlowAnimation) return;
    if (auto* anim = _updateGlowAnimation->GetComponent<engine::Animation>())
        anim->Play("UpgradeAnimationEffect");
}

void BusinessUI::PlayMilestone() {
    engine::Animation* anim = _mileStone.Get();
    if (!anim) return;
    anim->gameObject()->SetActive(true);
    anim->Play("NameAnimation");
}

void BusinessUI::RefreshAfterUnlock() {
    UpdateStoreCount();
    UpdateBuyButton();
    UpdateStoreProfit();
    EnableParticles();
    UpdateUI();
}

}  // namespace game
