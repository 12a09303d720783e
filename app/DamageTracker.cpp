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
    _lastByKey.reserve(512);
    _matched.reserve(512);
    _damage.reserve(kMaxRects + 1);
}

void DamageTracker::Begin() {
    _current.clear();
}

void DamageTracker::Add(const PixelRect& visibleBounds, uint64_t signature, const void* key) {
    _current.push_back({visibleBounds, signature, -1, key});
}

void DamageTracker::AddFill(const PixelRect& visibleBounds, uint64_t signature, int edge, const void* key) {
    _current.push_back({visibleBounds, signature, edge, key});
}

void DamageTracker::Compare(const Entry& last, const Entry& current) {
    if (last == current) return;
    const PixelRect& a = last.bounds;
    const PixelRect& b = current.bounds;
    if (last.signature == current.signature && last.edge >= 0 && last.edge == current.edge) {
        const PixelRect both = Union(a, b);
        if (a.x == b.x && a.y == b.y && a.h == b.h) {  // filled from the left: the right end moved
            const int x0 = std::min(a.x + a.w, b.x + b.w) - current.edge;
            const int x1 = std::max(a.x + a.w, b.x + b.w) + current.edge;
            Damage(PixelRect{x0, a.y, x1 - x0, a.h}.Intersect(both));
            return;
        }
        if (a.x == b.x && a.w == b.w && a.y + a.h == b.y + b.h) {  // filled from the bottom: the top moved
            const int y0 = std::min(a.y, b.y) - current.edge;
            const int y1 = std::max(a.y, b.y) + current.edge;
            Damage(PixelRect{a.x, y0, a.w, y1 - y0}.Intersect(both));
            return;
        }
    }
    Damage(a);
    Damage(b);
}

void DamageTracker::CompareWithLast() {
    // Each drawing is compared with the last frame's drawing of the same key, so one put in or
    // taken out changes nothing around it. A drawing now drawn before one it came after is
    // damaged where it is and where it was: wherever the two overlap is drawn again.
    _matched.assign(_last.size(), 0);
    size_t latest = 0;  // the furthest position in the last frame's order matched so far
    bool any = false;
    for (const Entry& current : _current) {
        auto it = std::lower_bound(_lastByKey.begin(), _lastByKey.end(), Index{current.key, 0});
        while (it != _lastByKey.end() && it->key == current.key && _matched[it->at]) ++it;
        if (it == _lastByKey.end() || it->key != current.key) {
            Damage(current.bounds);
            continue;
        }
        const size_t at = it->at;
        _matched[at] = 1;
        const Entry& last = _last[at];
        if (any && at < latest) {
            Damage(last.bounds);
            Damage(current.bounds);
            continue;
        }
        latest = at;
        any = true;
        Compare(last, current);
    }
    for (size_t i = 0; i < _last.size(); ++i)
        if (!_matched[i]) Damage(_last[i].bounds);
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
        CompareWithLast();
        for (PixelRect& d : _damage) d = d.Intersect(whole);
        std::erase_if(_damage, [](const PixelRect& d) { return d.Empty(); });
    }
    std::swap(_last, _current);
    _lastByKey.clear();
    for (size_t i = 0; i < _last.size(); ++i) _lastByKey.push_back({_last[i].key, i});
    std::sort(_lastByKey.begin(), _lastByKey.end());
    return _damage;
}

}  // namespace app
