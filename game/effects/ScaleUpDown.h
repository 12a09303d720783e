#pragma once
// A blink for attention, paced by the frame counter: large on every tenth frame, small on
// every fifteenth that is not also a tenth, so in each 30 frames it is small for five.
#include "engine/Component.h"

namespace game {

class ScaleUpDown : public engine::Component {
public:
    float flux = 2.0f;  // kept for the scene; the blink does not read it
    float minSize = 0.9f;
    float maxSize = 1.0f;

    // The scale frame n sets, or a negative value when it leaves the scale as it is.
    float ScaleAt(long long n) const;

protected:
    void Update() override;
};

}  // namespace game
