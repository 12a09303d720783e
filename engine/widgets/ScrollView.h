#pragma once
// A vertical scroll view: its object is the viewport (clipped by a RectMask), `content` the
// object that moves. The normalised position is 1 at the top and 0 at the bottom.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {

class GameObject;

class ScrollView : public Component {
public:
    Ref<GameObject> content;
    float contentHeight = 0.0f;  // total height of the content, in design pixels

    float verticalNormalizedPosition() const { return _position; }
    void SetVerticalNormalizedPosition(float position);
    // Scrolls to a normalised position over `duration` game seconds.
    void ScrollTo(float position, float duration);
    // Moves the content by pixels (positive: towards the bottom of the content).
    void ScrollBy(float pixels);
    float ScrollableHeight() const;

protected:
    void Awake() override;
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    float _position = 1.0f;
    TweenHandle _tween;
};

}  // namespace engine
