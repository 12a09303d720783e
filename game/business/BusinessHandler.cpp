/*
 * Runs one business's production cycle and every money movement that follows from it. FixedUpdate
 * advances the timer held in the BusinessModel record; a finished cycle either goes straight to
 * CollectEarning, when a manager is hired, or stops the timer and waits for the player. Purchases,
 * milestones and the upgrade change the same record, and the next price and profit are worked out
 * from it at each call. The ledger, the screen and the panel are looked up at each use and skipped
 * when absent, so the record still changes without them.
 */
#include "game/business/BusinessHandler.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/widgets/Text.h"

#include "game/audio/SoundCues.h"
#include "game/business/BusinessPanel.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/core/RecordFields.h"
#include "game/core/SavedRecordOwner.h"
#include "game/services/AdsManager.h"

namespace game {

engine::OwnedEvent<BusinessHandler> BusinessHandler::OnUpdateProfit;

namespace {
// BusinessPanel is an interface and not a component type, so the object's components are tried one
// by one by cast. The first match wins, and nullptr means the object has no panel.
BusinessPanel* PanelOf(const engine::Component& c) {
    for (const auto& comp : c.gameObject()->components()) {
        if (auto* p = dynamic_cast<BusinessPanel*>(comp.get())) return p;
    }
    return nullptr;
}

// After a load: the locked business's price and the running one's profit, from the restored
// record. The name is not written here: the panel shows it by its key in the player's language.
void ShowLoadedValues(const BusinessHandler& handler) {
    const BusinessModel& b = *handler.BusinessInfo;
    // An object missing at the path, or one without a Text, is skipped silently.
    auto set = [&](const char* path, const std::string& text) {
        if (engine::GameObject* o = handler.gameObject()->Find(path)) {
            if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
        }
    };
    const float power = std::pow(b.CostMultiplier, static_cast<float>(b.BusinessCount));
    set("PurchasePanel/BuyBusinessButton/StoreCostText", MoneyFormat::Default(b.BaseCost * power));
    set("PurchasedPanel/BigPanel/ProgressBar/NextProfitText",
        MoneyFormat::Default(b.BaseProfit * static_cast<double>(b.BusinessCount)));
}

// What persistence needs of a business.
[[maybe_unused]] const bool kSaved = SavedRecordOwner<BusinessHandler, BusinessModel>::Register(
    [](const engine::Ref<BusinessHandler>& h) {
        const BusinessHandler* b = h.Get();
        return b ? b->BusinessInfo : nullptr;
    },
    [](const engine::Ref<BusinessHandler>& h) {
        if (const BusinessHandler* b = h.Get()) ShowLoadedValues(*b);
    });
}  // namespace

double BusinessHandler::StoreCost(const BusinessModel& b) {
    // The power is taken in single precision, as designed; past float's range it is
    // infinite and no further store can be bought.
    const float power = std::pow(b.CostMultiplier, static_cast<float>(b.BusinessCount));
    // The step runs from 1 to 25 and then starts over: 24 stores give 25, 25 stores give 1. With
    // BaseCost 10 and a CostMultiplier of 1, the price is 250 at 24 stores and 10 again at 25.
    const int step = b.BusinessCount % kPriceSteps + 1;
    return b.BaseCost * static_cast<double>(power) * static_cast<double>(step);
}

double BusinessHandler::NextStoreCost() const {
    return StoreCost(*BusinessInfo);
}

ManagerHandler* BusinessHandler::FindManager() const {
    // The manager found last time, while it still fits; else the first that does.
    if (ManagerHandler* m = _manager.Get();
        m && m->ManagerInfo && m->ManagerInfo->ManagerID == BusinessInfo->ManagerID)
        return m;
    // Dropped before the search, so that a failed search leaves no manager that no longer fits.
    _manager = nullptr;
    if (PersistData* p = PersistData::instance) {
        for (const auto& ref : p->ManagersHandler) {
            ManagerHandler* m = ref.Get();
            if (m && m->ManagerInfo && m->ManagerInfo->ManagerID == BusinessInfo->ManagerID) {
                _manager = m;
                return m;
            }
        }
    }
    return nullptr;
}

const ManagerModel* BusinessHandler::ManagerRecord() const {
    ManagerHandler* m = FindManager();
    return m ? m->ManagerInfo.get() : nullptr;
}

std::shared_ptr<ManagerModel> BusinessHandler::Manager() const {
    if (ManagerHandler* m = FindManager()) return m->ManagerInfo;
    // The panel asks every fixed step: one record, not a new one each time. It is emptied
    // again, so that what a caller wrote into it hires nobody.
    if (!_noManager) _noManager = std::make_shared<ManagerModel>();
    *_noManager = ManagerModel{};
    return _noManager;
}

// Null entries in the list are skipped. Unlike Manager(), each call without a match makes a new
// empty record.
std::shared_ptr<UpgradeModel> BusinessHandler::Upgrade() const {
    if (PersistData* p = PersistData::instance; p && p->GameData && p->GameData->Upgrades) {
        for (const auto& u : *p->GameData->Upgrades) {
            if (u && u->BusinessId == BusinessInfo->Id) return u;
        }
    }
    return std::make_shared<UpgradeModel>();
}

// A base profit of 2, 10 stores, a business multiplier of 3 and an overall multiplier of 2 give
// 120; a hired manager with a factor of 2 makes it 240. The manager's factor counts only once
// unlocked, so the empty record's 0 does not wipe out the profit.
double BusinessHandler::CycleProfit(const ManagerModel& manager) const {
    const BusinessModel& b = *BusinessInfo;
    double profit = b.BaseProfit * static_cast<double>(b.BusinessCount) * b.ProfitMultiplier *
                    static_cast<double>(AdsManager::OverAllProfitMultiplier);
    if (manager.ManagerUnlocked) profit *= static_cast<double>(manager.ProfitMultiplier);
    return profit;
}

double BusinessHandler::TotalEarningForThisBusiness() const {
    if (BusinessInfo->BusinessCount <= 0) return 0.0;
    const ManagerModel* manager = ManagerRecord();
    return manager ? CycleProfit(*manager) : CycleProfit(ManagerModel{});
}

void BusinessHandler::StartTimer() {
    if (!_startTimer && BusinessInfo->BusinessCount > 0) _startTimer = true;
}

void BusinessHandler::Start() {
    if (BusinessInfo->BusinessCount > 0) _startTimer = true;
}

void BusinessHandler::FixedUpdate() {
    BusinessModel& b = *BusinessInfo;
    if (b.BusinessCount < 1) return;
    // The manager is looked up only where it matters: at a cycle's end and while stopped.
    auto hired = [this] {
        const ManagerModel* manager = ManagerRecord();
        return manager && manager->ManagerUnlocked;
    };
    if (_startTimer) {
        // Time stands still while a finished cycle waits, so an uncollected business never piles
        // up a second one.
        if (!b.CollectProfit) b.TimerCurrent += engine::Time::FixedDeltaTime();
        if (b.TimerCurrent >= b.TimerInSeconds) {
            b.CollectProfit = true;
            b.TimerCurrent = 0.0f;  // the time beyond the cycle's end is dropped
            // CollectEarning clears CollectProfit and leaves the timer running, so the next step
            // begins a new cycle. At most one cycle is paid per fixed step, however short the
            // cycle is.
            if (hired()) {
                CollectEarning();
            } else {
                _startTimer = false;
            }
        }
        return;
    }
    // Restarts a stopped business once its manager is hired, without a tap from the player.
    if (hired()) _startTimer = true;
}

// Pays one cycle and starts the next. FixedUpdate calls it for a hired manager, which pays
// quietly; without one the amount is also reported to the screen with a sound.
void BusinessHandler::CollectEarning() {
    BusinessModel& b = *BusinessInfo;
    // Must outlive the reference below, which binds to it when the business has no manager record.
    const ManagerModel none;
    const ManagerModel* found = ManagerRecord();
    const ManagerModel& manager = found ? *found : none;
    GameHandler* ledger = GameHandler::instance;
    if (manager.ManagerUnlocked) {
        if (ledger) ledger->AddToBalance(CycleProfit(manager));
    } else {
        _startTimer = false;
        const double amount = CycleProfit(manager);
        if (ledger) ledger->AddToBalance(amount);
        SoundCues::Play(SoundCue::CollectFX);
        if (auto* screen = engine::Services::Get<BusinessScreen>()) screen->AddCollectedAmount(amount);
    }
    // Cleared before the timer restarts, because FixedUpdate adds no time while it is set.
    b.CollectProfit = false;
    if (BusinessPanel* panel = PanelOf(*this)) panel->CycleCollected();
    StartTimer();
}

// Does not check the balance: the caller asks the ledger first, as BusinessUI::BuyStoreClick does
// with CanBuy.
void BusinessHandler::BuyStore() {
    BusinessModel& b = *BusinessInfo;
    // As many stores as a save holds; only a price that never grows gets here.
    if (b.BusinessCount >= kMostStores) return;
    // Taken before the count goes up; afterwards NextStoreCost would give the price of the store
    // after this one.
    const double cost = NextStoreCost();
    b.BusinessCount += 1;
    if (GameHandler* ledger = GameHandler::instance) ledger->AddToBalance(-cost);
    BusinessPanel* panel = PanelOf(*this);
    // A TimerDivision of 25 makes milestones at 25, 50, 75 stores and so on. Zero means no
    // milestones and must be ruled out before the remainder is taken.
    if (b.TimerDivision != 0 && b.BusinessCount % b.TimerDivision == 0) {
        if (panel) panel->PlayMilestone();
        MileStoneDialog();
        // A cycle of 8 s becomes 4 s; one of 0.4 s would become 0.2 s and is held at
        // kMinimumCycle, 0.25 s.
        b.TimerInSeconds *= 0.5f;
        if (b.TimerInSeconds <= kMinimumCycle) b.TimerInSeconds = kMinimumCycle;
        // The elapsed time halves too, so the bar does not jump: 3 s of 8 becomes 1.5 s of 4, the
        // same share. Only where the minimum holds the cycle up does the share shrink.
        if (b.TimerCurrent > 0.0f) b.TimerCurrent *= 0.5f;
    }
    if (panel) panel->PlayStoreBought();
    SoundCues::Play(SoundCue::UpGradeFX);
}

void BusinessHandler::MileStoneDialog() {
    if (auto* screen = engine::Services::Get<BusinessScreen>()) screen->ShowMileStoneDialog();
    SoundCues::Play(SoundCue::AcheivementFX);
    StartCoroutine(PayMilestone(), "PayMilestone");
}

// The confetti and the gems follow half a second after the dialog. Screen and ledger are looked up
// after the wait, not before it, so no pointer is kept across it.
engine::Routine BusinessHandler::PayMilestone() {
    co_await engine::Wait(0.5f);
    if (auto* screen = engine::Services::Get<BusinessScreen>()) screen->SpawnConfetti();
    if (GameHandler* ledger = GameHandler::instance) ledger->AddToGems(kMilestoneGems);
}

void BusinessHandler::UnlockUpgrade() {
    BusinessModel& b = *BusinessInfo;
    // The upgrade is paid for and multiplied in once; a second call would otherwise charge again
    // and compound ProfitMultiplier.
    if (b.UpgradeUnlocked) return;
    // A business without an upgrade record gets the empty one and pays 0. As in BuyStore, the
    // balance is not checked here.
    const double cost = Upgrade()->Cost;
    b.UpgradeUnlocked = true;
    b.ProfitMultiplier *= kUpgradeProfitFactor;
    if (GameHandler* ledger = GameHandler::instance) ledger->AddToBalance(-cost);
    OnUpdateProfit.Invoke();
}

void BusinessHandler::StartUnderNewManager() {
    BusinessInfo->CollectProfit = false;
    StartTimer();
    // StartTimer leaves the elapsed time alone, so it is reset here for a timer that was already
    // running as well. With no stores the timer stays stopped.
    BusinessInfo->TimerCurrent = 0.0f;
    OnUpdateProfit.Invoke();
}

}  // namespace game
