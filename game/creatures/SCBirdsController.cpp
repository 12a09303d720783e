#include "game/creatures/SCBirdsController.h"

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace game {

// What differs between the lanes: lane B is lane A mirrored.
struct SCBirdsController::LaneParts {
    bool enabled;
    const std::vector<engine::Template>& templates;
    const std::vector<engine::Vec2>& from;
    const std::vector<engine::Vec2>& to;
    engine::RoutineHandle& spawnCort;
    engine::RoutineHandle& moveCort;
    const char* spawnName;
};

SCBirdsController::LaneParts SCBirdsController::Parts(Lane lane) {
    if (lane == Lane::A)
        return {enableBirdsA,   birdsPrefabsL, spawnPointsL, spawnPointsR,
                SpawnBirdACort, MoveBirdACort, "SpawnBirdsA"};
    return {enableBirdsB,   birdsPrefabsR, spawnPointsR, spawnPointsL,
            SpawnBirdBCort, MoveBirdBCort, "SpawnBirdsB"};
}

void SCBirdsController::OnEnable() {
    StartCoroutine(SpawnBirds(), "SpawnBirds");
}

void SCBirdsController::SpawnBirdCallback() {
    StartCoroutine(SpawnBirds(), "SpawnBirds");
}

void SCBirdsController::SpawnBirdACallback() {
    SpawnBirdACort = StartCoroutine(SpawnLane(Lane::A), "SpawnBirdsA");
}

void SCBirdsController::SpawnBirdBCallback() {
    SpawnBirdBCort = StartCoroutine(SpawnLane(Lane::B), "SpawnBirdsB");
}

engine::Routine SCBirdsController::SpawnBirds() {
    SpawnBirdACort = StartCoroutine(SpawnLane(Lane::A), "SpawnBirdsA");
    co_await engine::Wait(kLaneBDelay);
    SpawnBirdBCort = StartCoroutine(SpawnLane(Lane::B), "SpawnBirdsB");
}

engine::Routine SCBirdsController::SpawnLane(Lane lane) {
    co_await engine::Wait(kSpawnDelay);
    LaneParts p = Parts(lane);
    if (!p.enabled) co_return;  // the lane stays idle until started again
    // A scene without these entries is refused at load; a hand-made one simply has no flight.
    if (p.templates.empty() || !p.templates[0] || p.from.size() < 2 || p.to.size() < 2) co_return;
    const int i = engine::Random::Range(0, 2);
    engine::GameObject* bird = engine::Instantiate(p.templates[0], gameObject());
    if (!bird) co_return;
    bird->transform.SetPosition(p.from[static_cast<size_t>(i)]);
    p.moveCort = StartCoroutine(MoveJob(bird, lane, i), lane == Lane::A ? "MoveJobA" : "MoveJobB");
}

engine::Routine SCBirdsController::MoveJob(engine::Ref<engine::GameObject> bird, Lane lane, int i) {
    co_await engine::Wait(kPerchSeconds);
    engine::GameObject* b = bird.Get();
    if (!b) co_return;
    const LaneParts p = Parts(lane);
    engine::Ref<SCBirdsController> self = this;
    // The controller may be gone when the flight ends: the callback holds it weakly.
    engine::Tween::MoveTo(b, p.to[static_cast<size_t>(i)], static_cast<float>(speed), [self, bird, lane] {
        if (SCBirdsController* c = self.Get()) {
            c->FlightEnded(bird, lane);
        } else if (engine::GameObject* o = bird.Get()) {
            engine::GameObject::Destroy(o);
        }
    });
}

void SCBirdsController::FlightEnded(engine::Ref<engine::GameObject> bird, Lane lane) {
    if (engine::GameObject* b = bird.Get()) engine::GameObject::Destroy(b);
    LaneParts p = Parts(lane);
    StopCoroutine(p.spawnCort);
    // The lane's latest move routine is never this flight's own (that one ended when the flight
    // began), so stopping it would strand another bird of the lane at its spawn point for good.
    if (!gameObject()->activeInHierarchy()) return;  // the lanes start afresh when shown again
    StartCoroutine(SpawnLane(lane), p.spawnName);
}

}  // namespace game
