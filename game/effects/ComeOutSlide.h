#pragma once
// Slides its object in from the left while its animation plays the come-out clip, easing out
// to its rest place; at any other time the object stands at rest. The clip only times it.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/widgets/Animation.h"

namespace game {

class ComeOutSlide : public engine::Component {
public:
    std::string clip = "ComeOutL";
    float Distance = 240.0f;  // design pixels to the left of the rest place at the start

    // Where the slide is at `t` (0 to 1 of the clip): an offset to the left of the rest place.
    static float OffsetAt(float t, float distance);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Animation> _animation;
    engine::Vec2 _rest{};
};

}  // namespace game
