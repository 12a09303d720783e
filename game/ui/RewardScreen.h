#pragma once
// What a reward's effects ask of the main screen: the fly-in of a cash or gem reward to its
// counter, the pulse of the counters, and the bird lesson's hint. Reached through
// engine::Services, so that effects and creatures need not know the main screen.
#include "engine/GameObject.h"

namespace game {

enum class RewardKind { Cash, Gems };

class RewardScreen {
public:
    virtual ~RewardScreen() = default;
    // One fly-in of a reward to its counter, starting at the world point `from`. Over the open
    // dialogs when `overDialogs` (an award collected in its dialog), so that the player sees it
    // land; under them otherwise. Returns the effect's object, or nullptr when there is none.
    virtual engine::GameObject* FlyReward(RewardKind kind, engine::Vec2 from, bool overDialogs) = 0;
    // The fly-in from the middle of the meadow, as a reward bird's.
    virtual engine::GameObject* FlyBirdReward(RewardKind kind) = 0;
    // The counters' pulse: on when a fly-in lands, off again after a moment.
    virtual void PulseCounters(bool on) = 0;
    // The bird lesson's hint, or nullptr.
    virtual engine::GameObject* BirdTouchHint() const = 0;
};

}  // namespace game
