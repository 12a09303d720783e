/*
 * A countdown in FixedUpdate switches on one star each time it runs out; currentEa is both the
 * number handled so far and the index of the next. Reset hides the stars and refills the countdown
 * but leaves `ea` alone, so a value set between Awake and Start holds for the reveal that Start
 * begins.
 */
#include "game/effects/starFxController.h"

#include "engine/Input.h"
#include "engine/Time.h"

namespace game {

starFxController* starFxController::myStarFxController = nullptr;

void starFxController::Awake() {
    myStarFxController = this;
}

void starFxController::OnDestroy() {
    if (myStarFxController == this) myStarFxController = nullptr;
}

void starFxController::Reset() {
    for (auto& star : starFX)
        if (engine::GameObject* o = star.Get()) o->SetActive(false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void starFxController::FixedUpdate() {
    if (!isEnd) {
        currentDelay -= engine::Time::DeltaTime();
        // With `ea` 2 and `delay` 0.5, stars come on about 0.5 and 1.0 seconds after the reset,
        // and the run-out at 1.5 only sets isEnd.
        if (currentDelay <= 0.0f) {
            // More stars than there are count as "all of them": the reveal ends after the third.
            if (currentEa >= ea || currentEa >= kStars) {
                isEnd = true;
                currentEa = 0;
                currentDelay = delay;
            } else {
                currentDelay = delay;
                if (engine::GameObject* o = starFX[static_cast<size_t>(currentEa)].Get()) o->SetActive(true);
                ++currentEa;
            }
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) Reset();
}

}  // namespace game
