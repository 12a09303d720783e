#include "engine/widgets/EventSystem.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
namespace {

PointerHandler* HandlerOn(const GameObject* o) {
    for (const auto& c : o->components()) {
        if (!c->enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) return h;
    }
    return nullptr;
}

bool TakesTaps(const GameObject* o) {
    for (const auto& c : o->components()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(c.get()); img && img->raycastTarget) return true;
        if (dynamic_cast<PointerHandler*>(c.get())) return true;
    }
    return false;
}

bool Scrolls(const GameObject* o) {
    const auto* s = o->GetComponent<ScrollView>();
    return s && s->enabled();
}

// The last object in drawing order at a point that passes `counts`: the topmost one.
template <class Counts>
void Walk(GameObject* o, Vec2 p, GameObject*& hit, Counts counts) {
    if (!o->activeInHierarchy()) return;
    // Parents come before their children and siblings go in order, so a later match overwrites an
    // earlier one. A miss here does not end the descent: a child may stick out of its parent's
    // rectangle, and only masks cut it off.
    if (counts(o) && o->transform.WorldRect().Contains(p) && EventSystem::InsideMasks(o, p)) hit = o;
    for (size_t i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), p, hit, counts);
}

// The topmost at a point; under a capture only inside its layer or its hole, and the layer
// itself for a point anywhere else.
template <class Counts>
GameObject* Topmost(Vec2 p, Counts counts) {
    World* w = World::Current();
    if (!w) return nullptr;
    GameObject* hit = nullptr;
    if (GameObject* layer = EventSystem::CaptureLayer()) {
        // The hole is cut through the layer: what lies in it takes the pointer first.
        if (GameObject* hole = EventSystem::CaptureHole()) Walk(hole, p, hit, counts);
        if (!hit) Walk(layer, p, hit, counts);
        return hit ? hit : layer;
    }
    for (const auto& root : w->roots()) Walk(root.get(), p, hit, counts);
    return hit;
}

GameObject* HandlerObject(GameObject* o) {
    for (; o; o = o->parent())
        if (HandlerOn(o)) return o;
    return nullptr;
}

ScrollView* ScrollAbove(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* s = o->GetComponent<ScrollView>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

bool EventSystem::InsideMasks(const GameObject* object, Vec2 position) {
    // Starts at the parent, so a mask on the object itself does not clip that object.
    for (const GameObject* a = object->parent(); a; a = a->parent()) {
        if (auto* m = a->GetComponent<RectMask>();
            m && m->enabled() && !a->transform.WorldRect().Contains(position))
            return false;
    }
    return true;
}

void EventSystem::Capture(GameObject* layer, GameObject* hole) {
    s_layer = layer;
    s_hole = layer ? hole : nullptr;
}

GameObject* EventSystem::CaptureLayer() {
    GameObject* layer = s_layer.Get();
    return layer && layer->activeInHierarchy() && !layer->IsDestroyRequested() ? layer : nullptr;
}

GameObject* EventSystem::CaptureHole() {
    GameObject* hole = s_hole.Get();
    return hole && hole->activeInHierarchy() ? hole : nullptr;
}

GameObject* EventSystem::Raycast(Vec2 position) {
    return Topmost(position, TakesTaps);
}

ScrollView* EventSystem::ScrollAt(Vec2 position) {
    // A scroll view's viewport is a surface under its content: labels and pictures that take
    // no taps scroll the list too, while whatever takes taps above the list keeps it still.
    GameObject* top = Topmost(position, [](const GameObject* o) { return TakesTaps(o) || Scrolls(o); });
    // A button inside the list still leads up to its scroll view, while one lying over the list
    // from another branch finds none there and blocks scrolling.
    return top ? ScrollAbove(top) : nullptr;
}

void EventSystem::PointerDown(Vec2 position) {
    Input::PointerDown(position);
    // A press whose release never came (the window lost the pointer) ends here, without a
    // click, or a held button would stay held.
    if (_down) {
        if (GameObject* p = _pressed.Get()) {
            if (PointerHandler* h = HandlerOn(p)) h->OnPointerUp(_last);
        }
        _pressed = nullptr;
    }
    _down = true;
    _dragging = false;
    _downAt = _last = position;
    GameObject* hit = Raycast(position);
    _scroll = ScrollAt(position);
    GameObject* target = HandlerObject(hit);
    _pressed = target;
    // Handled here: by a control, or kept by the open dialog.
    if (target || (hit && hit == CaptureLayer())) Input::ConsumePress();
    if (target) HandlerOn(target)->OnPointerDown(position);
}

void EventSystem::PointerMove(Vec2 position) {
    Input::PointerMove(position);
    if (!_down) return;
    const float dy = position.y - _last.y;
    _last = position;
    ScrollView* scroll = _scroll.Get();
    if (!scroll) return;
    // Measured from the press and not from the previous move, so that many small steps add up to a
    // drag.
    if (!_dragging && std::fabs(position.y - _downAt.y) > kDragThreshold) {
        _dragging = true;
        if (GameObject* p = _pressed.Get()) {
            if (PointerHandler* h = HandlerOn(p)) h->OnPointerUp(position);
        }
        _pressed = nullptr;
        // The first scroll catches up on the whole way since the press: from y 100 to 80 it
        // scrolls by 20. Later moves add only their own step.
        scroll->ScrollBy(-(position.y - _downAt.y));
        return;
    }
    if (_dragging) scroll->ScrollBy(-dy);
}

void EventSystem::PointerUp(Vec2 position) {
    Input::PointerUp(position);
    if (!_down) return;
    _down = false;
    GameObject* pressed = _pressed.Get();
    _pressed = nullptr;
    // Either no handler took the press, or the drag has already sent its release.
    if (!pressed || _dragging) {
        _dragging = false;
        return;
    }
    PointerHandler* h = HandlerOn(pressed);
    // A handler disabled since the press gets neither release nor click.
    if (!h) return;
    h->OnPointerUp(position);
    // A click needs the release over the same object that was pressed.
    GameObject* over = HandlerObject(Raycast(position));
    if (over == pressed && pressed->activeInHierarchy()) h->OnPointerClick(position);
}

void EventSystem::Wheel(Vec2 position, float pixels) {
    if (ScrollView* s = ScrollAt(position)) s->ScrollBy(pixels);
}

void EventSystem::TapObject(const GameObject* object) {
    const Rect r = object->transform.WorldRect();
    Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

}  // namespace engine
