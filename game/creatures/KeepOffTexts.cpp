#include "game/creatures/KeepOffTexts.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/creatures/Wanderer.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

bool Inside(const Rect& r, Vec2 p) {
    return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
}

float SquaredDistance(float x, float y, Vec2 p) {
    return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
}

// The nearest point to `p` inside none of `blocked`: `p` itself when it is free, else a point
// just beyond a side of one of them, or beyond a side of one and a side of another (a corner
// between two labels). None when every such point is blocked. Of points as near, the one of
// the first lines in the order of `blocked` (x before y).
std::optional<Vec2> NearestFree(Vec2 p, const std::vector<Rect>& blocked) {
    const auto free = [&](Vec2 q) {
        for (const Rect& r : blocked)
            if (Inside(r, q)) return false;
        return true;
    };
    if (free(p)) return p;
    // A bound first: straight out through a side of a rectangle that holds `p`. No line further
    // off than the nearest free one of these can give the answer, so the search skips them.
    float bound = std::numeric_limits<float>::infinity();
    const auto offer = [&](float x, float y) {
        const float d = SquaredDistance(x, y, p);
        if (d < bound && free({x, y})) bound = d;
    };
    bool finite = true;  // a broken rectangle (not a number) keeps every line, as it always did
    for (const Rect& r : blocked) {
        finite = finite && !std::isnan(r.x) && !std::isnan(r.y) && !std::isnan(r.x + r.w) &&
                 !std::isnan(r.y + r.h);
        if (!Inside(r, p)) continue;
        offer(r.x, p.y);
        offer(r.x + r.w, p.y);
        offer(p.x, r.y);
        offer(p.x, r.y + r.h);
    }
    if (!finite) bound = std::numeric_limits<float>::infinity();
    // Keeps a line unless it is further off than the bound on its own.
    thread_local std::vector<float> xs, ys;
    xs.assign(1, p.x);
    ys.assign(1, p.y);
    const auto keep = [&](std::vector<float>& lines, float line, float at) {
        if (!((line - at) * (line - at) > bound)) lines.push_back(line);
    };
    for (const Rect& r : blocked) {
        keep(xs, r.x, p.x);
        keep(xs, r.x + r.w, p.x);
        keep(ys, r.y, p.y);
        keep(ys, r.y + r.h, p.y);
    }
    std::optional<Vec2> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (float x : xs) {
        for (float y : ys) {
            const float d = SquaredDistance(x, y, p);
            if (d >= bestDistance || !free({x, y})) continue;
            best = Vec2{x, y};
            bestDistance = d;
        }
    }
    return best;
}

// What every creature over one part of the screen shares: the part's labels as last looked up,
// the way down the tree to each label that draws, and this frame's rectangles of the ones that
// show. The way is made again only when something under the part was added, removed, moved,
// switched or emptied (its tree version) or the part itself moved in the tree; the rectangles
// are worked out each frame along it, parents first, with the same arithmetic as WorldRect().
class ColumnLabels {
public:
    static ColumnLabels& Of(const GameObject& root) {
        static ColumnLabels shared;
        if (!shared.Is(root)) shared = ColumnLabels(root);
        return shared;
    }

    std::shared_ptr<const KeepOffTexts::Labels> LookUp(const GameObject& root) {
        if (_labels && _lookedUpAt == root.treeVersion()) return _labels;
        auto labels = std::make_shared<KeepOffTexts::Labels>();
        // Hidden ones too: a panel that shows (a business just bought) is kept clear at once.
        for (engine::Text* t : root.GetComponentsInChildren<engine::Text>(true)) labels->emplace_back(t);
        _labels = std::move(labels);
        _lookedUpAt = root.treeVersion();
        return _labels;
    }

    // The rectangles of `labels` that show in `view` this frame. Every creature over the part
    // asks for the same ones: they are worked out once a frame, not once for each.
    const std::vector<Rect>& Shown(const GameObject& root,
                                   const std::shared_ptr<const KeepOffTexts::Labels>& labels,
                                   const Rect& view) {
        const int64_t frame = engine::Time::FrameCount();
        if (_frame == frame) return _rects;
        _frame = frame;
        if (!WayHolds(root, labels)) MakeWay(root, labels);
        _placed.resize(_steps.size());
        for (size_t i = 0; i < _steps.size(); ++i) {
            const Step& s = _steps[i];
            Placed& at = _placed[i];
            if (s.parent < 0) {
                at = {s.transform->localPosition, s.transform->localScale, s.transform->localRotation};
            } else {
                at = _placed[static_cast<size_t>(s.parent)];
                s.transform->PlaceUnder(at.position, at.scale, at.rotation);
            }
        }
        _rects.clear();
        for (size_t i : _drawn) {
            const Rect r = _steps[i].transform->RectAt(_placed[i].position, _placed[i].scale);
            if (r.Overlaps(view)) _rects.push_back(r);  // else scrolled out of sight
        }
        return _rects;
    }

private:
    ColumnLabels() = default;
    explicit ColumnLabels(const GameObject& root)
        : _world(&root.world()), _slot(root.Slot()), _generation(root.Generation()) {}

    bool Is(const GameObject& root) const {
        return _world == &root.world() && _slot == root.Slot() && _generation == root.Generation();
    }

    bool WayHolds(const GameObject& root, const std::shared_ptr<const KeepOffTexts::Labels>& labels) const {
        if (_wayFor != labels || _wayAt != root.treeVersion() || _rootActive != root.activeInHierarchy())
            return false;
        size_t i = 0;
        for (const GameObject* o = &root; o; o = o->parent(), ++i)
            if (i >= _above.size() || _above[i] != o) return false;
        return i == _above.size();
    }

    void MakeWay(const GameObject& root, const std::shared_ptr<const KeepOffTexts::Labels>& labels) {
        _wayFor = labels;
        _wayAt = root.treeVersion();
        _rootActive = root.activeInHierarchy();
        _above.clear();
        for (const GameObject* o = &root; o; o = o->parent()) _above.push_back(o);
        _steps.clear();
        _drawn.clear();
        if (!labels) return;
        std::unordered_map<const GameObject*, int> stepOf;
        std::vector<const GameObject*> up;
        for (const auto& ref : *labels) {
            const engine::Text* label = ref.Get();
            if (!label || !label->Draws() || !label->gameObject()->activeInHierarchy()) continue;
            int parent = -1;
            up.clear();
            for (const GameObject* o = label->gameObject(); o; o = o->parent()) {
                const auto known = stepOf.find(o);
                if (known != stepOf.end()) {
                    parent = known->second;
                    break;
                }
                up.push_back(o);
            }
            for (auto o = up.rbegin(); o != up.rend(); ++o) {
                stepOf.emplace(*o, static_cast<int>(_steps.size()));
                _steps.push_back({&(*o)->transform, parent});
                parent = static_cast<int>(_steps.size()) - 1;
            }
            _drawn.push_back(static_cast<size_t>(parent));
        }
    }

    struct Step {
        const engine::Transform* transform;
        int parent;  // the step of its parent; -1 for a root of the world
    };
    struct Placed {
        Vec2 position, scale;
        float rotation = 0.0f;
    };

    const engine::World* _world = nullptr;
    uint32_t _slot = 0, _generation = 0;

    std::shared_ptr<const KeepOffTexts::Labels> _labels;
    uint64_t _lookedUpAt = 0;

    std::shared_ptr<const KeepOffTexts::Labels> _wayFor;
    uint64_t _wayAt = 0;
    bool _rootActive = false;
    std::vector<const GameObject*> _above;  // the part and everything above it, when the way was made
    std::vector<Step> _steps;               // parents before children
    std::vector<size_t> _drawn;             // the step of each label that draws, in the list's order

    int64_t _frame = -1;
    std::vector<Placed> _placed;
    std::vector<Rect> _rects;
};

}  // namespace

void KeepOffTexts::Refresh() {
    _labels.reset();
    if (engine::GameObject* root = texts.Get()) _labels = ColumnLabels::Of(*root).LookUp(*root);
    _sinceRefresh = 0.0f;
}

void KeepOffTexts::LateUpdate() {
    _sinceRefresh += engine::Time::DeltaTime();
    if (_sinceRefresh >= kRefreshSeconds) Refresh();
    engine::GameObject* root = texts.Get();
    if (!root) return;
    engine::GameObject* drawn = picture.Get() ? picture.Get() : gameObject();
    const Rect view = root->transform.WorldRect();
    const Rect c = drawn->transform.WorldRect();
    // The creature as its centre point; each label grown by half the creature and the margin.
    const Vec2 centre{c.x + c.w * 0.5f, c.y + c.h * 0.5f};
    const float halfW = c.w * 0.5f + margin, halfH = c.h * 0.5f + margin;
    _blocked.clear();
    for (const Rect& r : ColumnLabels::Of(*root).Shown(*root, _labels, view))
        _blocked.push_back({r.x - halfW, r.y - halfH, r.w + 2 * halfW, r.h + 2 * halfH});
    const std::optional<Vec2> to = NearestFree(centre, _blocked);
    if (!to || (to->x == centre.x && to->y == centre.y)) return;
    const Vec2 push{to->x - centre.x, to->y - centre.y};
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
