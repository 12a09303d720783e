#pragma once
// The preferences of a player who has been through the whole tutorial, the bird lesson too: the
// scene then starts with every panel shown, every control taking taps and the reward birds on
// their way. Tests of anything but the tutorial start from here.
#include "engine/PlayerPrefs.h"
#include "game/core/GameConstants.h"

namespace scene::testing {

inline void MarkTutorialDone() {
    namespace P = game::Prefs;
    using engine::PlayerPrefs;
    for (const auto* p : {&P::tutorialArrowShowed, &P::collectCounter, &P::tutorialShowed, &P::showMoneyTree})
        PlayerPrefs::SetString(p->key, game::kYes);
    PlayerPrefs::SetString(P::birdFlyFirstTime.key, game::kNo);
    for (const auto* p :
         {&P::activePurchaseOnceOnly, &P::showSecondBusinessTutorial, &P::showSecondCollectTutorial,
          &P::showSecondManagerTutorial, &P::showRandomAwardTutorial})
        PlayerPrefs::SetInt(p->key, 1);
}

}  // namespace scene::testing
