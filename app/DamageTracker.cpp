#include "app/DamageTracker.h"

#include <algorithm>

namespace app {
namespace {

// Past this many separate rectangles one covering them all is cheaper than the clip changes.
constexpr size_t kMaxRects = 24;

bool Touch(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

DamageTracker::DamageTracker() {
    _last.reserve(512);
    _current.reserve(512);
    _damage.reserve(kMaxRects + 1);
}

void DamageTracker::Begin() {
    _current.clear();
}

void DamageTracker::Add(const PixelRect& visibleBounds, uint64_t signature) {
    _current.push_back({visibleBounds, signature});
}

void DamageTracker::Damage(const PixelRect& r) {
    if (r.Empty()) return;
    PixelRect grown = r;
    // Whatever it touches joins it, and what the union touches in turn.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < _damage.size(); ++i) {
            if (!Touch(_damage[i], grown)) continue;
            grown = Union(grown, _damage[i]);
            _damage[i] = _damage.back();
            _damage.pop_back();
            merged = true;
            break;
        }
    }
    _damage.push_back(grown);
    if (_damage.size() > kMaxRects) {
        PixelRect all;
        for (const PixelRect& d : _damage) all = Union(all, d);
        _damage.clear();
        _damage.push_back(all);
    }
}

const std::vector<PixelRect>& DamageTracker::Finish(const PixelRect& whole) {
    _damage.clear();
    if (_invalid) {
        _invalid = false;
        if (!whole.Empty()) _damage.push_back(whole);
    } else {
        // In drawing order: one drawing put in or taken out shifts the ones after it, which
        // then count as changed; more is redrawn than needed, never less.
        const size_t common = std::min(_last.size(), _current.size());
        for (size_t i = 0; i < common; ++i) {
            if (_last[i] == _current[i]) continue;
            Damage(_last[i].bounds);
            Damage(_current[i].bounds);
        }
        for (size_t i = common; i < _last.size(); ++i) Damage(_last[i].bounds);
        for (size_t i = common; i < _current.size(); ++i) Damage(_current[i].bounds);
        for (PixelRect& d : _damage) d = d.Intersect(whole);
        std::erase_if(_damage, [](const PixelRect& d) { return d.Empty(); });
    }
    std::swap(_last, _current);
    return _damage;
}

}  // namespace app
