/*
 * Showing the object draws an index, activates that entry and starts a coroutine that hides first
 * the entry and then the object. randomNumber carries the choice between these steps; OnDisable
 * hides the entry too and clears the index, so a hide from outside leaves no entry switched on.
 */
#include "game/effects/EnableRandomAnimation.h"

#include "engine/Debug.h"
#include "engine/Random.h"

namespace game {

// Looks the entry up anew at each use, so an index of -1, one past the end of the list or an empty
// reference all give null, which the callers skip.
engine::GameObject* EnableRandomAnimation::Chosen() const {
    if (randomNumber < 0 || static_cast<size_t>(randomNumber) >= _animaitons.size()) return nullptr;
    return _animaitons[static_cast<size_t>(randomNumber)].Get();
}

void EnableRandomAnimation::OnEnable() {
    if (_animaitons.empty()) {
        engine::Debug::LogWarning("'{}' has no animations to choose from", gameObject()->name());
        randomNumber = -1;
        return;
    }
    randomNumber = engine::Random::Range(0, static_cast<int>(_animaitons.size()));
    if (engine::GameObject* o = Chosen()) o->SetActive(true);
    StartCoroutine(ShowThenHide(), "ShowThenHide");
}

engine::Routine EnableRandomAnimation::ShowThenHide() {
    co_await engine::WaitRealtime(1.0f);
    if (engine::GameObject* o = Chosen()) o->SetActive(false);
    co_await engine::WaitRealtime(0.1f);
    gameObject()->SetActive(false);
}

void EnableRandomAnimation::OnDisable() {
    if (engine::GameObject* o = Chosen()) o->SetActive(false);
    randomNumber = -1;
}

}  // namespace game
