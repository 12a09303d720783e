#pragma once
// A player for test runs of the binary (--autoplay): a few times a second it collects what waits,
// buys the cheapest store it can afford, hires and upgrades managers and buys upgrades it can
// pay for, and collects the awards it has earned, through the same operations the controls call.
// It plays in spells with long rests between them, as a player who looks away while the managers
// earn.
#include "engine/Component.h"

namespace app {

class ScriptedPlayer : public engine::Component {
public:
    static constexpr float kActEverySeconds = 0.25f;
    static constexpr double kPlaySeconds = 10.0;
    static constexpr double kRestSeconds = 35.0;

protected:
    void Update() override;

private:
    void Act();
    float _sinceAct = 0.0f;
};

}  // namespace app
