#pragma once
// A picture that fades in each time it is shown, from clear to its own opacity. Hidden
// mid-way it has its own opacity again at once; hidden and shown in one frame (one dialog
// replacing another over it) it stays as it is.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace game {

class FadeIn : public engine::Component {
public:
    float Duration = 0.15f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle _tween;
    uint8_t _alpha = 255;
    bool _hasAlpha = false;
    int64_t _hiddenAt = -1;  // frame
};

}  // namespace game
