/*
 * Enabling the controller starts lane A: the bee is made after 2 s, perches for 1 s and flies to
 * its landing point. The landing opens allowInput and, 0.1 s later, shows the hint. A tap while
 * the hint is up runs enableSecondBird, which removes the bee and starts lane B. The enableBirdsA
 * and enableBirdsB flags gate the lanes.
 */
#include "game/creatures/TutorailBirdController.h"

#include "engine/Services.h"
#include "engine/Tween.h"
#include "game/creatures/TouchOnRewardedBirds.h"
#include "game/ui/RewardScreen.h"

namespace game {

void TutorailBirdController::OnEnable() {
    StartCoroutine(SpawnBirds(), "SpawnBirds");
}

void TutorailBirdController::SpawnBirdCallback() {
    StartCoroutine(SpawnBirds(), "SpawnBirds");
}

void TutorailBirdController::SpawnBirdACallback() {
    SpawnBirdACort = StartCoroutine(SpawnLaneA(), "SpawnBirdsA");
}

void TutorailBirdController::SpawnBirdBCallback() {
    SpawnBirdBCort = StartCoroutine(SpawnLaneB(), "SpawnBirdsB");
}

engine::Routine TutorailBirdController::SpawnBirds() {
    SpawnBirdACort = StartCoroutine(SpawnLaneA(), "SpawnBirdsA");
    co_await engine::Wait(kLaneBDelay);
}

engine::Routine TutorailBirdController::SpawnLaneA() {
    co_await engine::Wait(kSpawnDelay);
    // Read after the wait, so a lane A started again ends here once the bee has landed.
    if (!enableBirdsA) co_return;
    if (birdsPrefabsL.empty() || !birdsPrefabsL[0] || spawnPointsL.size() < 2) co_return;
    engine::GameObject* bee = engine::Instantiate(birdsPrefabsL[0], gameObject());
    if (!bee) co_return;
    bee->transform.SetPosition(spawnPointsL[0]);
    bird = bee;
    MoveBirdACort = StartCoroutine(MoveJob(bee, true), "MoveJobA");
}

engine::Routine TutorailBirdController::SpawnLaneB() {
    co_await engine::Wait(kSecondSpawnDelay);
    if (!enableBirdsB) co_return;
    if (birdsPrefabsR.empty() || !birdsPrefabsR[0] || spawnPointsR.size() < 2) co_return;
    engine::GameObject* second = engine::Instantiate(birdsPrefabsR[0], gameObject());
    if (!second) co_return;
    second->transform.SetPosition(spawnPointsR[0]);
    // This one only shows that more birds come: it pays nothing.
    if (auto* touch = second->GetComponent<TouchOnRewardedBirds>()) touch->MarkRewardGiven();
    MoveBirdBCort = StartCoroutine(MoveJob(second, false), "MoveJobB");
}

engine::Routine TutorailBirdController::MoveJob(engine::Ref<engine::GameObject> flier, bool laneA) {
    co_await engine::Wait(kPerchSeconds);
    engine::GameObject* b = flier.Get();
    if (!b) co_return;
    const engine::Vec2 to = laneA ? spawnPointsL[1] : spawnPointsR[1];
    // The flight can outlast the controller, so the callback holds it weakly: lane B's bird is
    // destroyed either way, while the bee is left in place.
    engine::Ref<TutorailBirdController> self = this;
    engine::Tween::MoveTo(b, to, static_cast<float>(speed), [self, flier, laneA] {
        TutorailBirdController* c = self.Get();
        if (laneA) {
            if (c) c->LandedA();
            return;
        }
        if (engine::GameObject* o = flier.Get()) engine::GameObject::Destroy(o);
        if (c) c->enableBirdsB = false;
    });
}

// Taps count at once but the hint comes later: a tap in between pays the bee without moving the
// lesson on, and a further tap with the hint up does that.
void TutorailBirdController::LandedA() {
    // The bee stays where it landed and lane A never runs again.
    StopCoroutine(SpawnBirdACort);
    StopCoroutine(MoveBirdACort);
    StartCoroutine(enableBirdTouchTutorial(), "enableBirdTouchTutorial");
    enableBirdsA = false;
    enableBirdsB = true;
    allowInput = true;
}

engine::Routine TutorailBirdController::enableBirdTouchTutorial() {
    co_await engine::Wait(kHintDelay);
    auto* screen = engine::Services::Get<RewardScreen>();
    if (engine::GameObject* hint = screen ? screen->BirdTouchHint() : nullptr) hint->SetActive(true);
}

// The routine belongs to the bee it destroys, but SpawnLaneB is started on this controller, so the
// second bird does not depend on the bee.
engine::Routine TutorailBirdController::enableSecondBird() {
    co_await engine::Wait(kSecondBirdDelay);
    DestoryAObject();
    // Set again because a lane B flight that ended since the landing has cleared it, and
    // SpawnLaneB would then make no bird.
    enableBirdsB = true;
    StartCoroutine(SpawnLaneB(), "SpawnBirdsB");
}

void TutorailBirdController::DestoryAObject() {
    if (engine::GameObject* b = bird.Get()) engine::GameObject::Destroy(b);
}

}  // namespace game
