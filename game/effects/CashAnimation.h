#pragma once
// The cash fly-in of a reward bird: its sprites land on the balance ("CashHolder").
#include "game/effects/BezierFlight.h"

namespace game {

class CashAnimation : public BezierFlight {
public:
    static constexpr std::string_view kCounter = "CashHolder";

protected:
    std::string_view TargetName() const override;
};

}  // namespace game
