#pragma once
// The one place that decides when the ad service and the social SDK start, and with which
// consent flag: the banner view, the ad service's start with the player's answer (2 accepted,
// 1 declined; no answer starts no ads), the social SDK's start and app activation, and a first
// rewarded video loaded once the ad service is up. The consent screen calls it with the
// player's answer; until that screen exists the game calls it at start with the stored answer.
// The local analytics files do not wait for it.
#include "engine/Event.h"

namespace game {

class ThirdPartyStart {
public:
    ThirdPartyStart() = delete;

    // Once per run; a second call does nothing.
    static void InitEveryThingAfterConsent(int value);
    // At game start, with the stored ConsentValue.
    static void StartWithStoredConsent();
    // The app came back from a pause: the social SDK is activated again.
    static void OnResume();
    static void onAdSdkInitialized();
    // Whether the start ran in this run.
    static bool Started();
};

}  // namespace game
