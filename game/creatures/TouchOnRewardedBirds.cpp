#include "game/creatures/TouchOnRewardedBirds.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "game/audio/SoundCues.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/creatures/RandomRewardHandler.h"
#include "game/creatures/TutorailBirdController.h"
#include "game/ui/RewardScreen.h"

namespace game {
namespace {

// Whether the topmost object that takes the pointer at a point is a bird (or part of one):
// anything else there (a bar, a dialog, a control) keeps the tap from the birds.
bool IsBirdOrNothing(const engine::GameObject* top) {
    // The walk up the parents lets a hit on a child of a bird count as a hit on the bird. It
    // accepts any bird; the collider test in CheckForTouch decides which one was touched.
    for (const engine::GameObject* o = top; o; o = o->parent()) {
        if (o->GetComponent<TouchOnRewardedBirds>()) return true;
    }
    // A non-null top that gets here has no bird among its ancestors, so it keeps the tap.
    return top == nullptr;
}

// The collider a tap at a point is for: the topmost one, passing over paid birds, which let
// taps through. The tutorial's birds keep taking taps: a paid one still moves the lesson on.
const engine::Collider2D* TappedCollider(engine::Vec2 at) {
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(at)) {
        const auto* bird = c->GetComponent<TouchOnRewardedBirds>();
        if (bird && bird->RewardeGiven && !bird->gameObject()->CompareTag(TouchOnRewardedBirds::kTutorialTag))
            continue;
        return c;
    }
    return nullptr;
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

void TouchOnRewardedBirds::MarkRewardGiven() {
    RewardeGiven = true;
    SyncTapTarget();
}

void TouchOnRewardedBirds::SyncTapTarget() {
    // The tutorial bee takes taps even once paid: the tap that moves its lesson on may come after.
    const bool tutorial = gameObject()->CompareTag(kTutorialTag);
    if (auto* image = GetComponent<engine::Image>()) image->raycastTarget = !RewardeGiven || tutorial;
}

void TouchOnRewardedBirds::CheckForTouch() {
    if (engine::Input::touchCount() == 0) return;
    // Only the first finger counts, and only in the frame it comes down: one payout per touch.
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) return;
    // Touches arrive in design pixels, which are the world's units.
    const engine::Vec2 at = touch.position;
    // A tap elsewhere is no news for the log: every bird on screen would write it.
    engine::Collider2D* own = collider2D.Get();
    if (!own || TappedCollider(at) != own) return;
    // A press that a control or an open dialog took is not the bird's.
    if (engine::Input::PressConsumed() || !IsBirdOrNothing(engine::EventSystem::Raycast(at))) return;

    if (gameObject()->CompareTag(kTutorialTag)) {
        GameHandler* ledger = GameHandler::instance;
        TutorailBirdController* tutorial = ledger ? ledger->_tutorialBirdController.Get() : nullptr;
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
        std::string money = MoneyFormat::Default(static_cast<double>(cash));
        if (!money.empty() && money.back() == ' ') money.pop_back();  // "$ 12,345 ": no scale word
        engine::Debug::Log("Reward bird '{}' paid {}", gameObject()->name(), money);
        if (ledger) ledger->AddToBalance(static_cast<double>(cash));
        EnableCashEffects();
    } else {
        const int gems = engine::Random::Range(kGemsMin, kGemsEnd);
        engine::Debug::Log("Reward bird '{}' paid {} gem{}", gameObject()->name(), gems,
                           gems == 1 ? "" : "s");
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
