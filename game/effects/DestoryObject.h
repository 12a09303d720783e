#pragma once
// Removes its own object `delay` game seconds after the object is shown: an effect that was
// instantiated for one flight goes once the flight is over.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class DestoryObject : public engine::Component {
public:
    float delay = 0.0f;  // game seconds

protected:
    void OnEnable() override;

private:
    engine::Routine DestroyLater();
};

}  // namespace game
