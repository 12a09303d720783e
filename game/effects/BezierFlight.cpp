/*
 * Enabling the object builds the path and starts one tween per sprite; Update then polls for a
 * landing. An arrival hides both sprites and starts the Pulse coroutine, which switches the
 * counters' animator on and off through RewardScreen. The `once` flag, cleared on each enable,
 * limits this to one pulse per showing.
 */
#include "game/effects/BezierFlight.h"

#include "engine/Debug.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "game/ui/RewardScreen.h"

namespace game {
namespace {

void SetAnimator(bool on) {
    if (auto* screen = engine::Services::Get<RewardScreen>()) screen->PulseCounters(on);
}

}  // namespace

void BezierFlight::OnEnable() {
    once = false;
    if (engine::GameObject* d = dude1.Get()) d->SetActive(true);
    if (cubes.size() < 3 || !cubes[0] || !cubes[1] || !cubes[2]) {
        engine::Debug::LogWarning("Fly-in {}: needs three path points", gameObject()->name());
        return;
    }
    if (const std::string_view name = TargetName(); !name.empty()) {
        if (engine::GameObject* counter = engine::GameObject::FindByName(name)) {
            cubes[1] = counter;
            cubes[2] = counter;
        } else {
            engine::Debug::LogWarning("Fly-in {}: no counter named {}", gameObject()->name(), name);
        }
    }
    const engine::Vec2 end = cubes[2]->transform.Position();
    // The end fills the last two control points, so cubes[1] alone bends the curve. Once a counter
    // is found, cubes[1] is the end too and the path is a straight line.
    visualizePath = {cubes[0]->transform.Position(), cubes[1]->transform.Position(), end, end};
    if (engine::GameObject* d = dude1.Get())
        _flight1 = engine::Tween::MovePath(d, visualizePath, speed, true);
    if (engine::GameObject* d = dude2.Get())
        _flight2 = engine::Tween::MovePath(d, visualizePath, speed - kSecondSpriteLead, true);
}

void BezierFlight::OnDisable() {
    SetAnimator(false);
}

bool BezierFlight::Arrived(const engine::GameObject* sprite, engine::TweenHandle flight) const {
    if (!sprite || cubes.size() < 3 || !cubes[2]) return false;
    // The distance is compared squared, so the 1e-10 limit below stands for 0.00001.
    const engine::Vec2 d = sprite->transform.Position() - cubes[2]->transform.Position();
    // A flight that has ended is at the end of its path, whatever rounding the parents add.
    return d.x * d.x + d.y * d.y < 1e-10f || (flight && !engine::World::Current()->tweens().IsActive(flight));
}

void BezierFlight::Update() {
    engine::GameObject* sprites[] = {dude1.Get(), dude2.Get()};
    const engine::TweenHandle flights[] = {_flight1, _flight2};
    for (int i = 0; i < 2; ++i) {
        // Hidden sprites are skipped, so when both land in one frame the second pass finds its
        // sprite already hidden and starts nothing.
        if (!sprites[i] || !sprites[i]->activeSelf() || !Arrived(sprites[i], flights[i])) continue;
        for (engine::GameObject* s : sprites)
            if (s) s->SetActive(false);
        StartCoroutine(Pulse(), "Pulse");
    }
}

engine::Routine BezierFlight::Pulse() {
    if (once) co_return;
    once = true;
    SetAnimator(true);
    co_await engine::WaitRealtime(kPulseSeconds);
    SetAnimator(false);
}

}  // namespace game
