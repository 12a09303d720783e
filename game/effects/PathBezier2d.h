#pragma once
// A flier along a path placed wholly in the scene: cubes[1] and cubes[2] stay where they are and
// cubes[2] is the end.
#include "game/effects/BezierFlight.h"

namespace game {

class PathBezier2d : public BezierFlight {
protected:
    std::string_view TargetName() const override;
};

}  // namespace game
