#include "game/creatures/KeepOffTexts.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Time.h"
#include "game/creatures/Wanderer.h"

namespace game {
namespace {

bool Inside(const engine::Rect& r, engine::Vec2 p) {
    return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
}

// The nearest point to `p` inside none of `blocked`: `p` itself when it is free, else a point
// just beyond a side of one of them, or beyond a side of one and a side of another (a corner
// between two labels). None when every such point is blocked.
std::optional<engine::Vec2> NearestFree(engine::Vec2 p, const std::vector<engine::Rect>& blocked) {
    const auto free = [&](engine::Vec2 q) {
        for (const engine::Rect& r : blocked)
            if (Inside(r, q)) return false;
        return true;
    };
    if (free(p)) return p;
    std::vector<float> xs{p.x}, ys{p.y};
    for (const engine::Rect& r : blocked) {
        xs.push_back(r.x);
        xs.push_back(r.x + r.w);
        ys.push_back(r.y);
        ys.push_back(r.y + r.h);
    }
    std::optional<engine::Vec2> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (float x : xs) {
        for (float y : ys) {
            const float d = (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
            if (d >= bestDistance || !free({x, y})) continue;
            best = engine::Vec2{x, y};
            bestDistance = d;
        }
    }
    return best;
}

// The rectangles of the labels of `root` that show in `view` this frame. Every creature over
// the column asks for the same ones: they are worked out once a frame, not once for each.
const std::vector<engine::Rect>& ShownLabels(const engine::GameObject& root,
                                             const std::vector<engine::Ref<engine::Text>>& labels,
                                             const engine::Rect& view) {
    struct Seen {
        int64_t frame = -1;
        const engine::World* world = nullptr;
        uint32_t slot = 0, generation = 0;
        std::vector<engine::Rect> rects;
    };
    static Seen seen;
    const int64_t frame = engine::Time::FrameCount();
    const engine::World* world = &root.world();
    if (seen.frame == frame && seen.world == world && seen.slot == root.Slot() &&
        seen.generation == root.Generation())
        return seen.rects;
    seen.frame = frame;
    seen.world = world;
    seen.slot = root.Slot();
    seen.generation = root.Generation();
    seen.rects.clear();
    for (const auto& ref : labels) {
        const engine::Text* label = ref.Get();
        if (!label || label->text().empty() || label->color().a == 0) continue;
        if (!label->gameObject()->activeInHierarchy()) continue;
        const engine::Rect r = label->gameObject()->transform.WorldRect();
        if (r.Overlaps(view)) seen.rects.push_back(r);  // else scrolled out of sight
    }
    return seen.rects;
}

}  // namespace

void KeepOffTexts::Refresh() {
    _labels.clear();
    if (engine::GameObject* root = texts.Get()) {
        // Hidden ones too: a panel that shows (a business just bought) is kept clear at once.
        for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true)) _labels.emplace_back(t);
    }
    _sinceRefresh = 0.0f;
}

void KeepOffTexts::LateUpdate() {
    _sinceRefresh += engine::Time::DeltaTime();
    if (_sinceRefresh >= kRefreshSeconds) Refresh();
    engine::GameObject* root = texts.Get();
    if (!root) return;
    engine::GameObject* drawn = picture.Get() ? picture.Get() : gameObject();
    const engine::Rect view = root->transform.WorldRect();
    const engine::Rect c = drawn->transform.WorldRect();
    // The creature as its centre point; each label grown by half the creature and the margin.
    const engine::Vec2 centre{c.x + c.w * 0.5f, c.y + c.h * 0.5f};
    const float halfW = c.w * 0.5f + margin, halfH = c.h * 0.5f + margin;
    _blocked.clear();
    for (const engine::Rect& r : ShownLabels(*root, _labels, view))
        _blocked.push_back({r.x - halfW, r.y - halfH, r.w + 2 * halfW, r.h + 2 * halfH});
    const std::optional<engine::Vec2> to = NearestFree(centre, _blocked);
    if (!to || (to->x == centre.x && to->y == centre.y)) return;
    const engine::Vec2 push{to->x - centre.x, to->y - centre.y};
    engine::Transform& t = transform();
    t.SetPosition(t.Position() + push);
    // A drift into the label is turned back, as off a wall. The drift is in the creature's own
    // axes; the creatures here are not turned, so its axes are the screen's.
    if (auto* w = GetComponent<Wanderer>()) {
        if (w->target.x * push.x < 0) w->target.x = -w->target.x;
        if (w->target.y * push.y < 0) w->target.y = -w->target.y;
    }
}

}  // namespace game
