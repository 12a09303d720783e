/*
 * Places the arrow and then the bubble from one aim, worked out afresh on each call. AimNow picks
 * the tip and the direction; Place adds the bob, keeps the arrow within the screen's width and
 * stacks the bubble behind it. World y grows downward here, so a rectangle's top edge is its y.
 */
#include "game/tutorial/HintPlacement.h"

#include <algorithm>
#include <numbers>

#include "engine/Time.h"

namespace game {

HintPlacement::Aim HintPlacement::AimNow() const {
    const engine::GameObject* t = target.Get();
    if (!t) return {point, above};
    const engine::Rect r = t->transform.WorldRect();
    const float cx = r.x + r.w * 0.5f;
    const float cy = r.y + r.h * 0.5f;
    if (const engine::GameObject* v = viewport.Get()) {
        const engine::Rect view = v->transform.WorldRect();
        // Scrolled away: the hint waits at the edge it went past, pointing after it.
        if (cy < view.y) return {{cx, view.y}, false};
        if (cy > view.y + view.h) return {{cx, view.y + view.h}, true};
    }
    return above ? Aim{{cx, r.y}, true} : Aim{{cx, r.y + r.h}, false};
}

void HintPlacement::Place() {
    engine::GameObject* a = arrow.Get();
    engine::GameObject* b = bubble.Get();
    if (!a || !b) return;
    _phase = std::fmod(_phase + engine::Time::UnscaledDeltaTime() / kBobSeconds, 1.0f);
    // Runs from 0 at phase 0 to 10 pixels at phase 0.5 and back, so the tip leaves the control and
    // never enters it.
    const float bob = kBobPixels * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * _phase));
    const Aim aim = AimNow();
    const engine::Vec2 arrowSize = a->transform.size;
    const engine::Vec2 bubbleSize = b->transform.size;
    const float dir = aim.pointsDown ? -1.0f : 1.0f;  // from the tip toward the text
    const float tipX = std::clamp(aim.tip.x, arrowSize.x * 0.5f, kScreenWidth - arrowSize.x * 0.5f);
    const engine::Vec2 arrowAt{tipX, aim.tip.y + dir * (arrowSize.y * 0.5f + bob)};
    a->transform.localScale.y = aim.pointsDown ? 1.0f : -1.0f;
    a->transform.SetPosition(arrowAt);
    const float halfW = bubbleSize.x * 0.5f;
    const float halfH = bubbleSize.y * 0.5f;
    engine::Vec2 bubbleAt{std::clamp(tipX, kMargin + halfW, kScreenWidth - kMargin - halfW),
                          arrowAt.y + dir * (arrowSize.y * 0.5f + halfH - 4.0f)};
    // Clamped last, so near the top or bottom the bubble stays on screen even if it then covers
    // the arrow.
    bubbleAt.y = std::clamp(bubbleAt.y, kMargin + halfH, kScreenHeight - kMargin - halfH);
    b->transform.SetPosition(bubbleAt);
}

}  // namespace game
