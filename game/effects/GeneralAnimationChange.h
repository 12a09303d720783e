#pragma once
// Plays the default clip of the animation on its object each time the object is shown, and
// the "PopingUp" clip on request (an animation event or a button).
#include <string_view>

#include "engine/Component.h"

namespace game {

class GeneralAnimationChange : public engine::Component {
public:
    static constexpr std::string_view kPopingUp = "PopingUp";

    void PoppingUp();

protected:
    void OnEnable() override;
};

}  // namespace game
