#pragma once
// The privacy row of the settings dialog: the answer stored for the consent screen and a button
// that changes it. The ad service and the social SDK start once a run with the answer of the
// run, so a change is stored for the next start, and the row says so until then.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/widgets/Text.h"

namespace game {

class PrivacySettingsRow : public engine::Component {
public:
    engine::Ref<engine::Text> stateText;  // the stored answer
    engine::Ref<engine::Text> noteText;   // shown while the stored answer waits for the next start

    // The button: allowed becomes declined and the other way round.
    void ChangeConsent();
    void Refresh();
    // The stored answer, 2 accepted or 1 declined (never answered, or a value that is no answer,
    // reads as declined: no personalised ads are shown for it).
    static int StoredAnswer();
    // Whether the stored answer differs from the one this run started with.
    static bool WaitsForNextStart();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace game
