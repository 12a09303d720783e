#pragma once
// The one place that decides when the ad service and the social SDK start, and with which
// consent flag: the banner view, the ad service's start with the player's answer (2 accepted,
// 1 declined; no answer starts no ads), the social SDK's start and app activation, and a first
// rewarded video loaded once the ad service is up. The consent screen calls it with the
// player's answer (Consent), at start when the answer is stored, else once the player answers.
// The local analytics files do not wait for it.
#include "engine/Event.h"

namespace game {

class ThirdPartyStart {
public:
    ThirdPartyStart() = delete;

    // Once per run; a second call does nothing. Each service's "started" event is subscribed
    // to before it is started, since a service may answer at once.
    static void InitEveryThingAfterConsent(int value);
    // The app came back from a pause: the social SDK is activated again.
    static void OnResume();
    static void onAdSdkInitialized();
    // Whether the start ran in this run, and with which answer (0 when it did not).
    static bool Started();
    static int StartedWith();
};

}  // namespace game
