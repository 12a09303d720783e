#pragma once
// A button that gives a little under the finger: held, it shrinks to Pressed times its size;
// let go, it grows back. Added next to the button on its object.
#include "engine/Event.h"
#include "engine/Math.h"
#include "game/effects/ScaleEffect.h"

namespace engine {
class Button;
}

namespace game {

class PressScale : public ScaleEffect {
public:
    float Pressed = 0.95f;
    float Down = 0.08f;
    float Back = 0.12f;

protected:
    void Awake() override;
    void LateUpdate() override;
    void Stepped() override { _keep = false; }

private:
    void Press();
    void Release();

    engine::Ref<engine::Button> _button;
    engine::ScopedConnection _onPress, _onRelease;
    bool _down = false;
    // Set on a release: the object is at rest size for the click test that follows the
    // release, and is put back at `_shown` before it is drawn, unless the tween moved it first.
    bool _keep = false;
    engine::Vec2 _shown;
};

}  // namespace game
