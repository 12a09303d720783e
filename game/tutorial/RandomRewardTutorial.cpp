/*
 * Chooses between the bird lesson and the plain scheduler by one saved flag, each time the object
 * is enabled.
 */
#include "game/tutorial/RandomRewardTutorial.h"

#include "engine/PlayerPrefs.h"
#include "game/core/GameConstants.h"
#include "game/creatures/RandomRewardHandler.h"

namespace game {

void RandomRewardTutorial::OnEnable() {
    const auto& first = Prefs::birdFlyFirstTime;
    if (engine::PlayerPrefs::GetString(first.key, first.absent) != kYes) {
        if (auto* scheduler = GetComponent<RandomRewardHandler>()) scheduler->SetEnabled(true);
        return;
    }
    // Saved before the wait, so a quit during the delay does not bring the lesson back in the next
    // run.
    engine::PlayerPrefs::SetString(first.key, kNo);
    StartCoroutine(ShowBird(), "ShowBird");
}

engine::Routine RandomRewardTutorial::ShowBird() {
    co_await engine::Wait(delay);
    if (engine::GameObject* bird = tutorialBird.Get()) bird->SetActive(true);
}

}  // namespace game
