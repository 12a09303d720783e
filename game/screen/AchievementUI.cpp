/*
 * Measures the player's progress, unlocks achievement rows, pays their rewards and keeps each
 * row's look in step with its record. A row can be checked by itself through Check, or all rows
 * held by persistence together through RunChecks; both ways end in Unlock, which sets the flag,
 * redraws the row and alerts the main screen. A record goes from locked to unlocked to collected,
 * and those two flags decide what is drawn, what may be paid and what counts as waiting. While a
 * row is enabled, a half-second routine redraws it and tests its cash goal.
 */
#include "game/screen/AchievementUI.h"

#include <fmt/format.h>

#include <optional>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/EnglishTexts.h"
#include "game/screen/AchievementHandler.h"
#include "game/screen/GameUI.h"
#include "game/services/GoogleGameCenter.h"
#include "game/ui/RewardScreen.h"

namespace game {

namespace {

using K = GameConstants;

// Touches the object only when its state would change, since UpdateUI runs every half second on an
// enabled row. A null object is passed over, so a part that was not set is harmless.
void Show(engine::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

int32_t OwnedBusinesses() {
    int32_t n = 0;
    if (PersistData* persist = PersistData::instance) {
        for (const auto& ref : persist->BusinessesHandlers)
            if (BusinessHandler* b = ref.Get(); b && b->BusinessInfo->BusinessCount > 0) ++n;
    }
    return n;
}

// The greatest count of a single business, not the sum: counts of 10, 25 and 0 give 25. Without
// persistence the answer is 0.
int32_t MostStores() {
    int32_t most = 0;
    if (PersistData* persist = PersistData::instance) {
        for (const auto& ref : persist->BusinessesHandlers)
            if (BusinessHandler* b = ref.Get()) most = std::max(most, b->BusinessInfo->BusinessCount);
    }
    return most;
}

int32_t HiredManagers() {
    int32_t n = 0;
    if (PersistData* persist = PersistData::instance) {
        for (const auto& ref : persist->ManagersHandler)
            if (ManagerHandler* m = ref.Get(); m && m->ManagerInfo->ManagerUnlocked) ++n;
    }
    return n;
}

// Calls `each` with the row component of every live row held by persistence.
template <class Fn>
void ForEachRow(Fn each) {
    PersistData* persist = PersistData::instance;
    if (!persist) return;
    for (const auto& ref : persist->AchievementHandler) {
        engine::Component* row = ref.Get();
        if (!row) continue;
        if (auto* ui = row->GetComponent<AchievementUI>()) each(*ui);
    }
}

}  // namespace

int32_t AchievementUI::TapCount() {
    return engine::PlayerPrefs::GetInt(Prefs::tapCounterForReward.key, Prefs::tapCounterForReward.absent);
}

double AchievementUI::Progress(AchievmentType type) {
    switch (type) {
        case AchievmentType::BusinessUnlocked:
            // Counted after the purchase, and reached however the businesses were opened.
            return OwnedBusinesses();
        case AchievmentType::BusinessUpgrades:
            return MostStores();
        case AchievmentType::ProfitEarned:
            // Measured as the ledger's balance at the moment of the call, so the goal has to be
            // met when a check runs; without a ledger it counts as 0.
            return GameHandler::instance ? GameHandler::instance->CurrentBalance() : 0.0;
        case AchievmentType::HireManagers:
            return HiredManagers();
        case AchievmentType::TapRewardsUnlocked:
            return TapCount();
    }
    return 0.0;
}

// The goal itself counts as reached: with a Quantity of 25, a progress of 24 fails and 25 passes.
// The cash kind compares with AmountEarned, the others with Quantity.
bool AchievementUI::Reached(const AchievementModel& a, double progress) {
    return progress >= (a.Type == AchievmentType::ProfitEarned ? a.AmountEarned : a.Quantity);
}

bool AchievementUI::GoalReached(const AchievementModel& a) {
    return Reached(a, Progress(a.Type));
}

std::string AchievementUI::InfoText(const AchievementModel& a) {
    // Whole rows, so that each language puts its words in its own order and the count picks
    // the noun's form.
    switch (a.Type) {
        case AchievmentType::BusinessUnlocked:
            return LocalisedText(K::ACHIEVEMENTS_ROW_UNLOCK, {a.Quantity});
        case AchievmentType::BusinessUpgrades:
            return LocalisedText(K::ACHIEVEMENTS_ROW_UPGRADE, {a.Quantity});
        case AchievmentType::ProfitEarned:
            return LocalisedText(K::ACHIEVEMENTS_ROW_EARN, {MoneyFormat::Trimmed(a.AmountEarned)});
        case AchievmentType::HireManagers:
            return LocalisedText(K::ACHIEVEMENTS_ROW_HIRE, {a.Quantity});
        case AchievmentType::TapRewardsUnlocked: {
            // A collected row shows its goal as its progress, because the stored count may have
            // gone on growing: with a Quantity of 50 and 73 taps it reads 50 of 50.
            const int32_t progress = a.IsCollected ? a.Quantity : TapCount();
            return LocalisedText(K::ACHIEVEMENTS_ROW_TAPS, {progress, a.Quantity});
        }
    }
    return {};
}

// Shares the handler's record rather than copying it, so a flag set through this row is seen by
// the walks over the handlers. On false, `achievement` may be null and must not be used.
bool AchievementUI::TakeRecord() {
    auto* handler = GetComponent<AchievementHandler>();
    if (!handler) return false;
    achievement = handler->AchievmentInfo;
    return achievement != nullptr;
}

bool AchievementUI::Check(AchievmentType type) {
    if (!TakeRecord()) return false;
    // The cheap tests come before GoalReached, which may walk every business or manager. A row
    // already unlocked answers false, so its alert is not raised twice.
    if (achievement->IsUnlocked || achievement->Type != type) return false;
    if (!GoalReached(*achievement)) return false;
    Unlock(*achievement, this);
    return true;
}

// `row` may be null when a record has no AchievementUI beside it: the flag, the alert and the
// report still follow.
void AchievementUI::Unlock(AchievementModel& a, AchievementUI* row) {
    // The one way a row unlocks: its flag, its look, and the main screen's alert.
    a.IsUnlocked = true;
    if (row) row->UpdateUI();
    if (GameUI* screen = GameUI::instance) screen->AchievementUnlocked();
    GoogleGameCenter::ReportAward(a.AchievementID);
}

void AchievementUI::ReportUnlocked() {
    PersistData* persist = PersistData::instance;
    if (!persist) return;
    for (const auto& ref : persist->AchievementHandler) {
        const AchievementHandler* handler = ref.Get();
        if (handler && handler->AchievmentInfo && handler->AchievmentInfo->IsUnlocked)
            GoogleGameCenter::ReportAward(handler->AchievmentInfo->AchievementID);
    }
}

bool AchievementUI::AnyWaiting() {
    PersistData* persist = PersistData::instance;
    if (!persist) return false;
    for (const auto& ref : persist->AchievementHandler) {
        const AchievementHandler* handler = ref.Get();
        if (handler && handler->AchievmentInfo && handler->AchievmentInfo->IsUnlocked &&
            !handler->AchievmentInfo->IsCollected)
            return true;
    }
    return false;
}

bool AchievementUI::AvailableBusinessUnlocked() {
    return Check(AchievmentType::BusinessUnlocked);
}
bool AchievementUI::AvailableBusinessUpgrades() {
    return Check(AchievmentType::BusinessUpgrades);
}
bool AchievementUI::AvailableProfitEarned() {
    return Check(AchievmentType::ProfitEarned);
}
bool AchievementUI::AvailableHireManagers() {
    return Check(AchievmentType::HireManagers);
}
bool AchievementUI::AvailableTapAchievement() {
    return Check(AchievmentType::TapRewardsUnlocked);
}

int AchievementUI::RunChecks(AchievmentType type) {
    PersistData* persist = PersistData::instance;
    if (!persist) return 0;
    // The same steps as each row's own check, with the watched quantity measured once.
    int unlocked = 0;
    std::optional<double> progress;
    for (const auto& ref : persist->AchievementHandler) {
        AchievementHandler* handler = ref.Get();
        if (!handler) continue;
        AchievementModel& a = *handler->AchievmentInfo;
        if (a.IsUnlocked || a.Type != type) continue;
        // Measured at the first locked row of this type and kept for the rest, so a call with
        // nothing left to unlock costs no walk over the businesses.
        if (!progress) progress = Progress(type);
        if (!Reached(a, *progress)) continue;
        Unlock(a, handler->GetComponent<AchievementUI>());
        ++unlocked;
    }
    return unlocked;
}

int AchievementUI::CheckAll() {
    int unlocked = 0;
    for (auto type :
         {AchievmentType::BusinessUnlocked, AchievmentType::BusinessUpgrades, AchievmentType::ProfitEarned,
          AchievmentType::HireManagers, AchievmentType::TapRewardsUnlocked})
        unlocked += RunChecks(type);
    // Every row is redrawn, not just the newly unlocked, since a load may have changed flags that
    // no check touches. The walk follows persistence's list, so a collected row moving among its
    // siblings does not disturb it.
    ForEachRow([&](AchievementUI& row) {
        if (row.TakeRecord()) row.UpdateUI();
    });
    GameUI* screen = GameUI::instance;
    // A row unlocked above has already raised the full alert through Unlock, so the quiet one is
    // for rows that were waiting before.
    if (unlocked == 0 && screen && AnyWaiting()) screen->ShowAwardsWaiting();
    return unlocked;
}

void AchievementUI::UpdateUI() {
    if (!TakeRecord()) return;
    const AchievementModel& a = *achievement;
    engine::GameObject* collect = _collect ? _collect->gameObject() : nullptr;
    if (!a.IsUnlocked) {
        Show(collect, false);
        Show(_collected.Get(), false);
    } else if (a.IsCollected) {
        Show(collect, false);
        Show(_collected.Get(), true);
        engine::GameObject* row = gameObject();
        if (engine::GameObject* list = row->parent();
            list && static_cast<size_t>(row->GetSiblingIndex()) + 1 != list->childCount()) {
            row->SetAsLastSibling();
            AchievementHandler::ArrangeRows(list);
        }
    } else {
        Show(collect, true);
        Show(_collected.Get(), false);
    }
    // For these two kinds a Quantity below 1 leaves the row's text as it stands instead of writing
    // a goal of nothing.
    const bool counted = a.Type == AchievmentType::BusinessUnlocked || a.Type == AchievmentType::HireManagers;
    if (engine::Text* info = _infoText.Get(); info && !(counted && a.Quantity < 1)) {
        const std::string text = InfoText(a);
        if (info->text() != text) info->SetText(text);
    }
    // Only a gem reward is written here; the reward text of a cash row is left as it is.
    if (engine::Text* reward = _rewardText.Get(); reward && a.RType == RewardType::Gems) {
        const std::string text = fmt::format("{}", a.GemsReward);
        if (reward->text() != text) reward->SetText(text);
    }
}

void AchievementUI::CollectAchievement() {
    SoundCues::Play(SoundCue::ClickFX);
    // Both flags are tested, so a second tap on a paid row pays nothing, and a tap on a locked one
    // has no effect on the ledger.
    if (TakeRecord() && achievement->IsUnlocked && !achievement->IsCollected) {
        GameHandler* ledger = GameHandler::instance;
        if (!ledger) {
            // Nothing to pay into: the row stays collectable rather than lose its reward.
            engine::Debug::LogWarning("Achievements: no ledger in the scene; the reward waits");
        } else {
            if (achievement->RType == RewardType::Gems)
                ledger->AddToGems(achievement->GemsReward);
            else
                ledger->AddToBalance(achievement->CashReward);
            // Set before the calls below: AchievementCollected asks AnyWaiting, which would still
            // count this row, and UpdateUI picks the collected look from the flag.
            achievement->IsCollected = true;
            StartCoroutine(PlayGemsAnimation(), "PlayGemsAnimation");
            FlyToCounter();
        }
    }
    // Called even when nothing was paid; it clears the dot only if no row is left waiting.
    if (GameUI* screen = GameUI::instance) screen->AchievementCollected();
    UpdateUI();
}

void AchievementUI::FlyToCounter() {
    auto* screen = engine::Services::Get<RewardScreen>();
    // Without a collect button the reward starts from the row itself.
    if (!screen) return;
    // From the collect control, over the open dialog, so that the player sees where it went.
    const engine::GameObject* from = _collect ? _collect->gameObject() : gameObject();
    screen->FlyReward(achievement->RType == RewardType::Gems ? RewardKind::Gems : RewardKind::Cash,
                      from->transform.Position(), true);
}

// Shows the effect for kRewardEffectSeconds, one second, then hides it. OnDisable hides it too, so
// a dialog closed within that second does not open again with the effect still showing.
engine::Routine AchievementUI::PlayGemsAnimation() {
    Show(_achievementAnimaiton.Get(), true);
    SoundCues::Play(SoundCue::AcheivementFX);
    co_await engine::Wait(kRewardEffectSeconds);
    Show(_achievementAnimaiton.Get(), false);
}

// Keeps itself going by starting a fresh routine at the end of each pass, as long as the row is
// visible in the hierarchy. The name must stay the one OnDisable stops; OnEnable starts the chain
// again.
engine::Routine AchievementUI::ContinuousCheck() {
    co_await engine::Wait(kCheckSeconds);
    UpdateUI();
    AvailableProfitEarned();
    if (gameObject()->activeInHierarchy()) StartCoroutine(ContinuousCheck(), "ContinuousCheck");
}

void AchievementUI::Start() {
    TakeRecord();
}

void AchievementUI::OnEnable() {
    UpdateUI();
    StartCoroutine(ContinuousCheck(), "ContinuousCheck");
}

void AchievementUI::OnDisable() {
    StopCoroutine("ContinuousCheck");
    Show(_achievementAnimaiton.Get(), false);
}

}  // namespace game
