#pragma once
// One row of the achievements dialog: shows the row's record (AchievementHandler, on the same
// object) and runs its checks. The checks work while the dialog is closed, so the code that
// changes a watched quantity calls them through RunChecks. However a row unlocks, the main
// screen's alert is raised; collecting flies the reward to its counter.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/business/ManagerUI.h"
#include "game/core/GameRecords.h"

namespace game {

class AchievementUI : public engine::Component {
public:
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kRewardEffectSeconds = 1.0f;

    engine::Ref<engine::Button> _collect;
    engine::Ref<engine::GameObject> _collected;
    engine::Ref<engine::Text> _rewardText;
    engine::Ref<engine::Text> _infoText;
    engine::Ref<engine::GameObject> _stats;
    engine::Ref<engine::GameObject> _achievementAnimaiton;
    std::shared_ptr<AchievementModel> achievement;

    // Each returns true only when it unlocks this row.
    bool AvailableBusinessUnlocked();
    bool AvailableBusinessUpgrades();
    bool AvailableProfitEarned();
    bool AvailableHireManagers();
    bool AvailableTapAchievement();
    void CollectAchievement();
    void UpdateUI();

    // Runs the check of `type` on every row held by persistence and raises the main screen's
    // alert once for each row it unlocks; returns how many unlocked.
    static int RunChecks(AchievmentType type);
    // After a money-tree tap (the stored tap count has grown).
    static int CheckTapAchievements() { return RunChecks(AchievmentType::TapRewardsUnlocked); }
    // After a load: every type, since a goal may have been passed by any way (an unlock
    // offer, a save from before the row existed). A row still waiting to be collected shows
    // the dot again, quietly.
    static int CheckAll();

    // Reports every unlocked row to the play-games service (a player who just signed in).
    static void ReportUnlocked();

    // Whether some row is unlocked and not yet collected.
    static bool AnyWaiting();

    // The goal test of a row, whatever its flags.
    static bool GoalReached(const AchievementModel& a);
    // What rows of a kind watch: businesses owned, the most stores of one business, cash,
    // managers hired, tree taps.
    static double Progress(AchievmentType type);
    static bool Reached(const AchievementModel& a, double progress);
    // The text of the goal, in the current language.
    static std::string InfoText(const AchievementModel& a);
    // The stored count of money-tree taps.
    static int32_t TapCount();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Check(AchievmentType type);
    static void Unlock(AchievementModel& a, AchievementUI* row);
    void FlyToCounter();
    bool TakeRecord();
    engine::Routine ContinuousCheck();
    engine::Routine PlayGemsAnimation();
};

}  // namespace game
