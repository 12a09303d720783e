#pragma once
// Hides its own object once its animation clip has played through, in real time: a scheduled
// bird ends its appearance this way (its hook then asks for the next one).
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class DeactivateAfterAnimation : public engine::Component {
public:
    // The clip on the object's Animation whose length is waited; only its length is used. With no
    // such clip, `fallbackLength` seconds are waited.
    std::string animationclip;
    float fallbackLength = 1.0f;

    // The seconds the object stays shown.
    float Length() const;

protected:
    void OnEnable() override;

private:
    engine::Routine DeactivateLater();
};

}  // namespace game
