#pragma once
// Makes a bird tappable: the first touch that lands on its own collider pays a random reward,
// cash or gems, flies it to its counter and switches on the bird scheduler so that more birds
// follow. The bird goes on with its flight. The tutorial bee (tag "TutorailBee") pays only once
// the bird tutorial takes input, without the reward sound, and moves the tutorial on.
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/widgets/Collider2D.h"
#include "game/ui/RewardScreen.h"

namespace game {

class TouchOnRewardedBirds : public engine::Component {
public:
    static constexpr const char* kTutorialTag = "TutorailBee";
    static constexpr int kCashMin = 10000;  // cash draws are in [kCashMin, kCashEnd)
    static constexpr int kCashEnd = 40000;
    static constexpr int kGemsMin = 1;  // gem draws are in [kGemsMin, kGemsEnd)
    static constexpr int kGemsEnd = 4;

    engine::Ref<engine::Collider2D> collider2D;
    bool RewardeGiven = false;

    void CheckForTouch();
    void EnableCashEffects();
    void EnableGemsEffects();
    void EnableRandomReward();
    // A scheduled bird shown again is a new appearance and pays again.
    void ResetReward();
    // A bird that only flies by: it pays nothing and lets taps through.
    void MarkRewardGiven();

protected:
    void OnEnable() override;
    void Update() override { CheckForTouch(); }

private:
    static void ShowFlyIn(RewardKind kind);
    void Pay();
    // An unpaid bird takes the pointer, so that a tap on it never reaches the tree or a
    // business under it; a paid one lets taps through.
    void SyncTapTarget();
};

}  // namespace game
