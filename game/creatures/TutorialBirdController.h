#pragma once
// What the tap on the tutorial bee needs of the bird tutorial: whether it takes taps yet, and
// the routine that brings in the second tutorial bird. The tutorial itself fills it in.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class TutorialBirdController : public engine::Component {
public:
    bool allowInput = false;

    // Run on the tapped bee's component, so it belongs to that bee.
    virtual engine::Routine enableSecondBird() = 0;
};

}  // namespace game
