#pragma once
// The gem fly-in of a reward bird: its sprites land on the gem count ("GemsHolder").
#include "game/effects/BezierFlight.h"

namespace game {

class GemAnimation : public BezierFlight {
public:
    static constexpr std::string_view kCounter = "GemsHolder";

protected:
    std::string_view TargetName() const override;
};

}  // namespace game
