/*
 * EnableRandomBird stores a random index at once and ShowAfterDelay reads it after its wait, while
 * HideBirds switches the birds off after its own fixed, tiny wait.
 */
#include "game/creatures/RandomRewardHandler.h"

#include "engine/Random.h"

namespace game {

void RandomRewardHandler::EnableRandomBird() {
    // The integer range leaves out its upper end, so three birds give 0, 1 or 2.
    tempRandom = engine::Random::Range(0, static_cast<int>(birdsArray.size()));
    StartCoroutine(ShowAfterDelay(), "ShowAfterDelay");
}

void RandomRewardHandler::DisableRandomBird() {
    StartCoroutine(HideBirds(), "HideBirds");
}

engine::Routine RandomRewardHandler::ShowAfterDelay() {
    co_await engine::Wait(engine::Random::Range(delayRangeMin, delayRangeMax));
    // The index is read now: of two pending appearances, both show the latest pick.
    if (tempRandom < 0 || static_cast<size_t>(tempRandom) >= birdsArray.size()) co_return;
    // A bird that no longer exists is skipped.
    if (engine::GameObject* bird = birdsArray[static_cast<size_t>(tempRandom)].Get()) bird->SetActive(true);
}

engine::Routine RandomRewardHandler::HideBirds() {
    co_await engine::Wait(kHideDelay);
    for (size_t i = 0; i < 3 && i < birdsArray.size(); ++i) {
        if (engine::GameObject* bird = birdsArray[i].Get()) bird->SetActive(false);
    }
}

}  // namespace game
