/*
 * Keeps one normalised position and derives the content's local y from it; drags, tweens and
 * direct sets all end in Apply, which clamped positions keep within the scrollable range.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void ScrollView::Awake() { Apply(); }

float ScrollView::ScrollableHeight() const { return std::max(0.0f, contentHeight - transform().size.y); }

void ScrollView::SetVerticalNormalizedPosition(float position) {
    _position = std::clamp(position, 0.0f, 1.0f);
    Apply();
}

void ScrollView::ScrollTo(float position, float duration) {
    auto& tweens = gameObject()->world().tweens();
    // An older tween would go on writing the position against the new one.
    tweens.Kill(_tween);
    _tween = tweens.Value(this, _position, std::clamp(position, 0.0f, 1.0f), duration,
                          [this](float v) { SetVerticalNormalizedPosition(v); });
}

void ScrollView::ScrollBy(float pixels) {
    const float range = ScrollableHeight();
    // Content that fits has nothing to scroll, and the division below needs a range above zero.
    if (range <= 0.0f) return;
    gameObject()->world().tweens().Kill(_tween);
    SetVerticalNormalizedPosition(_position - pixels / range);
}

void ScrollView::Apply() {
    GameObject* c = content.Get();
    if (!c) return;
    // Content is laid out from its top edge: at position 1 its top meets the viewport's top.
    const float viewport = transform().size.y;
    const float top = -viewport * 0.5f + contentHeight * 0.5f;
    // With viewport 200 and content 600, y runs from 200 at position 1 to -200 at position 0.
    c->transform.localPosition.y = top - ScrollableHeight() * (1.0f - _position);
}

}  // namespace engine
