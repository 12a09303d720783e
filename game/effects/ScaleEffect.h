#pragma once
// The shared part of the scale effects: one scale tween at a time on its own object, relative
// to the scale the object rests at. The tween belongs to this component, so it ends with it
// and never calls back into a gone effect; a disabled effect puts its object back at rest.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace game {

class ScaleEffect : public engine::Component {
public:
    // The scale the object rests at, taken when the effect first moves it.
    engine::Vec2 rest() const { return _rest; }
    bool moving() const;
    // Back at rest at once.
    void Stop();

protected:
    void OnDisable() override { Stop(); }
    // From where the object is now to `factor` times its rest scale, replacing a running tween.
    void ScaleTo(float factor, float duration, engine::Ease ease, std::function<void()> then = {});
    // As ScaleTo, from `factor` times the rest scale.
    void ScaleFrom(float from, float to, float duration, engine::Ease ease);
    // Called with each step of a tween, before it is applied.
    virtual void Stepped() {}

private:
    void TakeRest();
    engine::TweenHandle _tween;
    engine::Vec2 _rest{1.0f, 1.0f};
    bool _hasRest = false;
};

}  // namespace game
