/*
 * Leads the player through the lessons, with the progress in PlayerPrefs so that a quit resumes at
 * the same step. Start settles old saves and then takes the lessons up; after that, calls to the
 * public operations move them on, and Update starts the two lessons that wait for a balance. Timed
 * hints go through delay, which keeps at most one pending show per hint. LateUpdate hides the
 * whole hint layer while a dialog is open.
 */
#include "game/tutorial/TutorialHandler.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/creatures/RandomRewardHandler.h"
#include "game/tutorial/RandomRewardTutorial.h"
#include "game/ui/OpenStack.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// A key that was never written reads as the preference's own absent value, so a fresh install
// follows the same comparisons as a saved one.
bool Is(const StringPref& p, std::string_view value) {
    return PlayerPrefs::GetString(p.key, p.absent) == value;
}
void Set(const StringPref& p, std::string_view value) {
    PlayerPrefs::SetString(p.key, value);
}
int32_t Get(const IntPref& p) {
    return PlayerPrefs::GetInt(p.key, p.absent);
}
void Set(const IntPref& p, int32_t value) {
    PlayerPrefs::SetInt(p.key, value);
}

// Positions count from 0 here, while the designer's data counts from 1: position 1 is the second
// business. Null covers a missing PersistData, a position past the end, a dead reference and a
// business without its info.
const BusinessModel* BusinessAt(size_t i) {
    const PersistData* persist = PersistData::instance;
    if (!persist || i >= persist->BusinessesHandlers.size()) return nullptr;
    const BusinessHandler* b = persist->BusinessesHandlers[i].Get();
    return b && b->BusinessInfo ? b->BusinessInfo.get() : nullptr;
}

bool Owned(size_t i) {
    const BusinessModel* b = BusinessAt(i);
    return b && b->BusinessCount > 0;
}

// Whether the manager of the business at position i is hired.
bool ManagerHired(size_t i) {
    const BusinessModel* business = BusinessAt(i);
    const PersistData* persist = PersistData::instance;
    if (!business || !persist) return false;
    // Managers are matched by the business's Id, not by position, so their list may be in another
    // order than the businesses.
    for (const auto& ref : persist->ManagersHandler) {
        const ManagerHandler* m = ref.Get();
        if (m && m->ManagerInfo && m->ManagerInfo->BusinessId == business->Id)
            return m->ManagerInfo->ManagerUnlocked;
    }
    return false;
}

bool AnyManagerHired() {
    const PersistData* persist = PersistData::instance;
    if (!persist) return false;
    return std::any_of(persist->ManagersHandler.begin(), persist->ManagersHandler.end(), [](const auto& ref) {
        const ManagerHandler* m = ref.Get();
        return m && m->ManagerInfo && m->ManagerInfo->ManagerUnlocked;
    });
}

bool OwnsBeyondTheFirst() {
    const PersistData* persist = PersistData::instance;
    if (!persist) return false;
    for (size_t i = 1; i < persist->BusinessesHandlers.size(); ++i)
        if (Owned(i)) return true;
    return false;
}

// An object that is unset or gone is passed over, so a scene may leave one out.
void Activate(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.Get()) g->SetActive(active);
}

}  // namespace

bool TutorialHandler::FirstTutorialRunning() {
    return Is(Prefs::tutorialShowed, kNo);
}

// ---- the show/hide routine ----

void TutorialHandler::delay(bool flag, engine::GameObject* hint, float seconds) {
    // The shared gate for hints: true shows the hint after the wait, false hides it at once and
    // ignores the seconds. While this object is inactive it does nothing, not even hide.
    if (!hint || !gameObject()->activeInHierarchy()) return;
    auto waiting = std::find_if(_waitingShows.begin(), _waitingShows.end(),
                                [hint](const auto& w) { return w.first.Get() == hint; });
    if (!flag) {
        // A dismissed hint stays dismissed: the show still waiting for it goes too.
        if (waiting != _waitingShows.end()) {
            StopCoroutine(waiting->second);
            _waitingShows.erase(waiting);
        }
        hint->SetActive(false);
        return;
    }
    // A second request does not restart the wait, so repeated clicks cannot keep pushing the hint
    // back.
    if (waiting != _waitingShows.end()) return;  // already on its way
    const engine::RoutineHandle h = StartCoroutine(ShowAfter(hint, seconds));
    // The handle is stored so that a later dismissal can stop the wait before the hint appears.
    _waitingShows.emplace_back(hint, h);
}

// Holds a Ref and not a pointer, since the hint may be destroyed during the wait.
engine::Routine TutorialHandler::ShowAfter(engine::Ref<engine::GameObject> hint, float seconds) {
    co_await engine::WaitRealtime(seconds);
    // The record goes before the hint shows; left behind, it would make delay ignore later shows
    // of this hint. Records of destroyed hints are cleared along the way.
    std::erase_if(_waitingShows, [&hint](const auto& w) { return w.first.Get() == hint.Get() || !w.first; });
    if (engine::GameObject* o = hint.Get()) o->SetActive(true);
}

// ---- the locks ----

void TutorialHandler::ManagerButtonTaps(bool flag) {
    if (engine::GameObject* o = managerSelectButton.Get())
        if (auto* image = o->GetComponent<engine::Image>()) image->raycastTarget = flag;
}

void TutorialHandler::UpgradeButtonTaps(bool flag) {
    if (engine::GameObject* o = upgradeButton.Get())
        if (auto* image = o->GetComponent<engine::Image>()) image->raycastTarget = flag;
}

void TutorialHandler::FirstCollectButtonInteractable(bool flag) {
    if (engine::GameObject* o = firstBusinessCollectButton.Get())
        if (auto* button = o->GetComponent<engine::Button>()) button->SetInteractable(flag);
}

// True gives the taps back and false locks them, the reverse of what the name suggests. The first
// collect button has its own lock and is not touched here.
void TutorialHandler::DisableAllOtherButtons(bool flag) {
    ManagerButtonTaps(flag);
    UpgradeButtonTaps(flag);
}

// The business's UI is refreshed only when the panels come back; hiding them needs no redraw.
void TutorialHandler::ShowOtherPurchasePanels(bool flag) {
    for (const auto& p : purchasePanels) {
        Activate(p, flag);
        // A business bought while its panel was hidden (an unlock offer) shows as bought.
        engine::GameObject* o = p.Get();
        if (auto* panel = flag && o && o->parent() ? o->parent()->GetComponent<BusinessUI>() : nullptr)
            panel->UpdateUI();
    }
}

void TutorialHandler::EndFirstTutorial() {
    // Stops Update from testing the upgrade balance again in this run.
    _firstOver = true;
    DisableAllOtherButtons(true);
    FirstCollectButtonInteractable(true);
    // A saved one-time mark: the panels are given back by whichever comes first, this or the
    // dismissal of the upgrade hint.
    if (Get(Prefs::activePurchaseOnceOnly) == 0) {
        Set(Prefs::activePurchaseOnceOnly, 1);
        ShowOtherPurchasePanels(true);
    }
    // The lessons before the upgrade are over, followed or not.
    delay(false, buyBussinessArrow.Get(), kBuyHintSeconds);
    delay(false, collectRevenueArrow.Get(), kCollectHintSeconds);
    delay(false, collectRevenueOnBuilding.Get(), kCollectHintSeconds);
    delay(false, unlockManger.Get(), kManagerHintSeconds);
}

// ---- the first business ----

void TutorialHandler::ShowBuyBussinessArrow(bool flag) {
    if (!gameObject()->activeInHierarchy()) return;
    delay(flag, buyBussinessArrow.Get(), kBuyHintSeconds);
    // Dismissing the hint marks the step as done, so StartUp goes on to the collect lesson next
    // time.
    if (!flag) Set(Prefs::tutorialArrowShowed, kYes);
}

void TutorialHandler::ShowcollectRevenueArrow(bool flag) {
    if (!gameObject()->activeInHierarchy()) return;
    // Once the first tutorial is over the collect lessons only go away: a collect of a later
    // run locks nothing.
    const bool running = FirstTutorialRunning();
    if (flag && !running) return;
    // Counts 0 and 1 teach the button on the progress bar, later counts the building itself.
    if (collectCount <= 1) {
        delay(flag, collectRevenueArrow.Get(), kCollectHintSeconds);
        return;
    }
    delay(flag, collectRevenueOnBuilding.Get(), kCollectHintSeconds);
    // Locks the bar's button so that the player has to use the building. EndFirstTutorial unlocks
    // it.
    if (running) FirstCollectButtonInteractable(false);
}

void TutorialHandler::ShowunlockManger(bool flag) {
    if (!gameObject()->activeInHierarchy()) return;
    delay(flag, unlockManger.Get(), kManagerHintSeconds);
}

// Counts a collect and picks the next step. With maxRepeatCount 3 and a start at 0, the first
// collect asks for the bar again, the second moves the hint to the building, and the third
// dismisses it, points at the manager and unlocks the manager button.
void TutorialHandler::OpenMangerArrow() {
    if (!FirstTutorialRunning()) return;
    ++collectCount;
    if (collectCount < maxRepeatCount) {
        ShowcollectRevenueArrow(true);
        ShowunlockManger(false);
        return;
    }
    // Lets the step to the manager happen once; further collects raise the count but change
    // nothing else.
    if (Is(Prefs::collectCounter, kNo)) {
        Set(Prefs::collectCounter, kYes);
        ShowcollectRevenueArrow(false);
        ShowunlockManger(true);
        ManagerButtonTaps(true);
    }
}

void TutorialHandler::ShowupgradeBussinessArrow(bool flag) {
    if (flag) {
        once = true;
        // From here FirstTutorialRunning is false, so collects no longer count or lock the button.
        Set(Prefs::tutorialShowed, kYes);
    }
    // Given back with the end of the first tutorial already; this is for a flag set by hand.
    if (!flag && Get(Prefs::activePurchaseOnceOnly) == 0) {
        Set(Prefs::activePurchaseOnceOnly, 1);
        ShowOtherPurchasePanels(true);
    }
    delay(flag, upgradeBussinessArrow.Get(), kUpgradeHintSeconds);
    // The first dismissal leads on to the money tree; its saved mark keeps later ones from
    // repeating it.
    if (!flag && Is(Prefs::showMoneyTree, kNo)) ShowManyTreeTutorial();
}

void TutorialHandler::ShowManyTreeTutorial() {
    Set(Prefs::showMoneyTree, kYes);
    Activate(moneyTree, true);
    Activate(moneyTreeArrow, true);
    if (gameObject()->activeInHierarchy()) StartCoroutine(MoneyTreeArrowTime(), "MoneyTreeArrowTime");
}

engine::Routine TutorialHandler::MoneyTreeArrowTime() {
    // The arrow's time counts from when the player can see it.
    if (auto* stack = engine::Services::Get<OpenStack>(); stack && stack->OpenCount() > 0)
        co_await engine::WaitUntil([] {
            auto* s = engine::Services::Get<OpenStack>();
            return !s || s->OpenCount() == 0;
        });
    // Real seconds, so a change of the game's time scale does not stretch the arrow's stay.
    co_await engine::WaitRealtime(kMoneyTreeArrowSeconds);
    Activate(moneyTreeArrow, false);
    FirstCollectButtonInteractable(true);
}

// ---- the second business ----

void TutorialHandler::ShowSecondBusinessTutorial() {
    // With the second business already owned this passes false, which hides the hint and drops a
    // pending one.
    ShowSecondBusinessArrow(!Owned(1));
}

void TutorialHandler::ShowSecondBusinessArrow(bool flag) {
    delay(flag, secondBusinessBuyArrow.Get(), kSecondBuyHintSeconds);
}

void TutorialHandler::ShowSecondBusinessCollectArrow(bool flag) {
    // The first call uses up the saved mark, whatever its flag. After that true does nothing and
    // false only hides, which is why TakeUpTheSecondBusiness calls delay directly to show the hint
    // again.
    if (Get(Prefs::showSecondCollectTutorial) == 0) {
        Set(Prefs::showSecondCollectTutorial, 1);
        delay(flag, secondBusinessCollectArrow.Get(), kSecondCollectHintSeconds);
        return;
    }
    if (!flag) delay(false, secondBusinessCollectArrow.Get(), kSecondCollectHintSeconds);
}

// The first call uses up its mark as the collect lesson does. A later call with false also ends
// the second business's lessons and brings out the reward bird.
void TutorialHandler::ShowSecondUnlockManager(bool flag) {
    if (Get(Prefs::showSecondManagerTutorial) == 0) {
        Set(Prefs::showSecondManagerTutorial, 1);
        delay(flag, secondBusinessManagerArrow.Get(), kSecondManagerHintSeconds);
        return;
    }
    if (flag) return;
    delay(false, secondBusinessManagerArrow.Get(), kSecondManagerHintSeconds);
    EnableRandomAwardTutorial();
}

void TutorialHandler::EnableRandomAwardTutorial() {
    if (Get(Prefs::showRandomAwardTutorial) != 0) return;
    // Marked before the object is activated, so the bird's lesson is started from here only once
    // per save.
    Set(Prefs::showRandomAwardTutorial, 1);
    Activate(randomAwardObject, true);
}

// ---- start-up and the frame ----

void TutorialHandler::SkipForAnOldSave() {
    // Both marks must still be untouched: a save that is partway through the tutorial keeps its
    // place.
    if (!Is(Prefs::tutorialArrowShowed, kNo) || !Is(Prefs::tutorialShowed, kNo)) return;
    // Owning only the first business, with no manager hired, is a normal early step and does not
    // count as an old save.
    if (!OwnsBeyondTheFirst() && !AnyManagerHired()) return;
    engine::Debug::Log("Tutorial: the save is past the first steps; the tutorial counts as done");
    Set(Prefs::tutorialArrowShowed, kYes);
    Set(Prefs::collectCounter, kYes);
    Set(Prefs::tutorialShowed, kYes);
    Set(Prefs::activePurchaseOnceOnly, 1);
    Set(Prefs::showMoneyTree, kYes);
    Set(Prefs::showSecondBusinessTutorial, 1);
    Set(Prefs::showSecondCollectTutorial, 1);
    Set(Prefs::showSecondManagerTutorial, 1);
    Set(Prefs::showRandomAwardTutorial, 1);
    // With this answer RandomRewardTutorial skips its lesson and switches the scheduler on.
    Set(Prefs::birdFlyFirstTime, kNo);
}

void TutorialHandler::StartUp() {
    if (Is(Prefs::showMoneyTree, kYes)) Activate(moneyTree, true);
    // The steps below run in lesson order because each may write the mark that the next one reads.
    // A first business already bought sets tutorialArrowShowed, and the collect hint then follows
    // in the same start; a manager already hired sets collectCounter, and the manager button is
    // then unlocked without a hint.
    if (FirstTutorialRunning()) {
        DisableAllOtherButtons(false);
        if (Is(Prefs::tutorialArrowShowed, kNo)) {
            // A quit right after the first purchase: that step is done.
            if (Owned(0))
                Set(Prefs::tutorialArrowShowed, kYes);
            else
                ShowBuyBussinessArrow(true);
        }
        if (Is(Prefs::tutorialArrowShowed, kYes) && Is(Prefs::collectCounter, kNo)) {
            // A hired manager collects on its own: no collect would ever count.
            if (ManagerHired(0))
                Set(Prefs::collectCounter, kYes);
            else
                ShowcollectRevenueArrow(true);
        }
        // Hidden anew at each start while the first tutorial runs, since the marks are saved but
        // the panels' state is not.
        ShowOtherPurchasePanels(false);
        if (Is(Prefs::collectCounter, kYes)) {
            ShowcollectRevenueArrow(false);
            if (!ManagerHired(0)) ShowunlockManger(true);
            ManagerButtonTaps(true);
        }
    } else if (Is(Prefs::showMoneyTree, kNo)) {
        // A quit while the upgrade lesson waited for its store: it takes up where it was.
        once = true;
        delay(true, upgradeBussinessArrow.Get(), kUpgradeHintSeconds);
    }
    showSecondBusinessTutorial = Get(Prefs::showSecondBusinessTutorial) != 0;
    // The bird's turn came in an earlier run: the scheduler goes on, the lesson goes off, and the
    // second business's steps are skipped as finished.
    if (Get(Prefs::showRandomAwardTutorial) == 1) {
        Activate(randomAwardObject, true);
        if (engine::GameObject* o = randomAwardObject.Get()) {
            if (auto* scheduler = o->GetComponent<RandomRewardHandler>()) scheduler->SetEnabled(true);
            if (auto* lesson = o->GetComponent<RandomRewardTutorial>()) lesson->SetEnabled(false);
        }
    } else if (showSecondBusinessTutorial) {
        TakeUpTheSecondBusiness();
    }
}

// Finds the step from what is owned and which marks are used up: no second business gives the buy
// hint, a hired manager ends the lessons, and otherwise an unused manager mark means the collect
// step and a used one the manager step.
void TutorialHandler::TakeUpTheSecondBusiness() {
    if (!Owned(1)) {
        ShowSecondBusinessTutorial();
    } else if (ManagerHired(1)) {
        // Hired before the lesson asked for it: the lesson's end still comes.
        EnableRandomAwardTutorial();
    } else if (Get(Prefs::showSecondManagerTutorial) == 0) {
        if (Get(Prefs::showSecondCollectTutorial) == 0)
            ShowSecondBusinessCollectArrow(true);
        else
            delay(true, secondBusinessCollectArrow.Get(), kSecondCollectHintSeconds);
    } else {
        delay(true, secondBusinessManagerArrow.Get(), kSecondManagerHintSeconds);
    }
}

void TutorialHandler::Start() {
    // After the save has loaded: what it holds decides where the tutorial stands.
    SkipForAnOldSave();
    // Reads the marks that SkipForAnOldSave may just have written, so it has to come second.
    StartUp();
}

void TutorialHandler::Update() {
    const GameHandler* ledger = GameHandler::instance;
    if (!ledger) return;
    const double balance = ledger->CurrentBalance();
    if (!once && !_firstOver && balance >= kUpgradeBalance) {
        if (FirstTutorialRunning()) {
            // Saves the end of the first tutorial before EndFirstTutorial lifts the locks and
            // clears the earlier hints. It also sets once, so this branch does not run again on
            // the next frame.
            ShowupgradeBussinessArrow(true);
            UpgradeButtonTaps(true);
            EndFirstTutorial();
        } else {
            // The tutorial ended in an earlier run; only the repeated test is switched off.
            _firstOver = true;
        }
    }
    // Waits for the money tree's mark as well as the balance, so this lesson cannot start while
    // the upgrade hint is still to be followed.
    if (!showSecondBusinessTutorial && balance >= kSecondBusinessBalance && Is(Prefs::showMoneyTree, kYes) &&
        Is(Prefs::tutorialShowed, kYes)) {
        Set(Prefs::showSecondBusinessTutorial, 1);
        showSecondBusinessTutorial = true;
        ShowSecondBusinessTutorial();
    }
}

void TutorialHandler::LateUpdate() {
    engine::GameObject* layer = hintLayer.Get();
    if (!layer) return;
    auto* stack = engine::Services::Get<OpenStack>();
    // Without an OpenStack no dialog can be counted, so the hints stay visible.
    const bool clear = !stack || stack->OpenCount() == 0;
    // Switches the layer and not the hints, so each hint keeps its own state and pending shows run
    // on behind a dialog. The comparison avoids setting the same state every frame.
    if (layer->activeSelf() != clear) layer->SetActive(clear);
}

}  // namespace game
