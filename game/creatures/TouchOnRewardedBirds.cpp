#include "game/creatures/TouchOnRewardedBirds.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "game/audio/SoundCues.h"
#include "game/core/GameHandler.h"
#include "game/creatures/RandomRewardHandler.h"
#include "game/creatures/TutorialBirdController.h"
#include "game/ui/RewardScreen.h"

namespace game {
namespace {

// Whether the topmost object that takes the pointer at a point is a bird (or part of one):
// anything else there (a bar, a dialog, a control) keeps the tap from the birds.
bool IsBirdOrNothing(const engine::GameObject* top) {
    for (const engine::GameObject* o = top; o; o = o->parent()) {
        if (o->GetComponent<TouchOnRewardedBirds>()) return true;
    }
    return top == nullptr;
}

}  // namespace

void TouchOnRewardedBirds::OnEnable() {
    collider2D = GetComponent<engine::Collider2D>();
    SyncTapTarget();
}

void TouchOnRewardedBirds::ResetReward() {
    RewardeGiven = false;
    SyncTapTarget();
}

void TouchOnRewardedBirds::SyncTapTarget() {
    if (auto* image = GetComponent<engine::Image>()) image->raycastTarget = !RewardeGiven;
}

void TouchOnRewardedBirds::CheckForTouch() {
    if (engine::Input::touchCount() == 0) return;
    // Only the first finger counts, and only in the frame it comes down: one payout per touch.
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) return;
    // Touches arrive in design pixels, which are the world's units.
    const engine::Vec2 at = touch.position;
    engine::Collider2D* own = collider2D.Get();
    if (!own || engine::Physics2D::OverlapPoint(at) != own) {
        engine::Debug::Log("MISS");
        return;
    }
    // A press that a control or an open dialog took is not the bird's.
    if (engine::Input::PressConsumed() || !IsBirdOrNothing(engine::EventSystem::Raycast(at))) return;

    if (gameObject()->CompareTag(kTutorialTag)) {
        GameHandler* ledger = GameHandler::instance;
        TutorialBirdController* tutorial = ledger ? ledger->_tutorialBirdController.Get() : nullptr;
        if (!tutorial || !tutorial->allowInput) return;
        auto* screen = engine::Services::Get<RewardScreen>();
        engine::GameObject* hint = screen ? screen->BirdTouchHint() : nullptr;
        if (hint && hint->activeSelf()) {
            hint->SetActive(false);
            StartCoroutine(tutorial->enableSecondBird(), "enableSecondBird");
        }
        if (RewardeGiven) return;
        RewardeGiven = true;
    } else {
        if (RewardeGiven) return;
        RewardeGiven = true;
        SoundCues::Play(SoundCue::AcheivementFX);
    }
    SyncTapTarget();
    Pay();
}

void TouchOnRewardedBirds::Pay() {
    GameHandler* ledger = GameHandler::instance;
    if (engine::Random::Range(0, 2) == 1) {
        const int cash = engine::Random::Range(kCashMin, kCashEnd);
        if (ledger) ledger->AddToBalance(static_cast<double>(cash));
        EnableCashEffects();
    } else {
        const int gems = engine::Random::Range(kGemsMin, kGemsEnd);
        if (ledger) ledger->AddToGems(gems);
        EnableGemsEffects();
    }
    EnableRandomReward();
}

void TouchOnRewardedBirds::EnableCashEffects() {
    ShowFlyIn(RewardKind::Cash);
}

void TouchOnRewardedBirds::EnableGemsEffects() {
    ShowFlyIn(RewardKind::Gems);
}

void TouchOnRewardedBirds::ShowFlyIn(RewardKind kind) {
    if (auto* screen = engine::Services::Get<RewardScreen>())
        screen->FlyBirdReward(kind);
    else
        engine::Debug::LogWarning("Reward bird: no main screen to fly the reward to");
}

void TouchOnRewardedBirds::EnableRandomReward() {
    GameHandler* ledger = GameHandler::instance;
    RandomRewardHandler* scheduler = ledger ? ledger->_randomRewardHandler.Get() : nullptr;
    // Enabling an enabled scheduler changes nothing.
    if (scheduler) scheduler->SetEnabled(true);
}

}  // namespace game
