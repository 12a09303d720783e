#pragma once
// Turns pointer input into presses, releases and clicks on the topmost object under the
// pointer that takes taps (an Image with raycastTarget or a PointerHandler), bubbling up to
// the nearest PointerHandler. Dragging anywhere over a scroll view's content scrolls it and
// cancels the click.
// An open dialog captures the pointer: while a capture is set, a press outside its layer goes
// to the layer, which does nothing with it, except over the one control the capture leaves
// a hole for. A press that a control or a capture took is marked consumed on Input.
// The desktop front-end and the tests drive the same code.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class ScrollView;

class EventSystem {
public:
    static constexpr float kDragThreshold = 14.0f;  // design pixels

    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    void Wheel(Vec2 position, float pixels);

    // Press and release at one point, as a tap.
    void Tap(Vec2 position) {
        PointerDown(position);
        PointerUp(position);
    }
    // Taps the centre of an object.
    void TapObject(const GameObject* object);

    // The topmost object taking taps at a point, or nullptr.
    static GameObject* Raycast(Vec2 position);
    // The innermost scroll view a drag or wheel at a point moves, whatever child of its
    // content is under the pointer; nullptr when something else lies on top.
    static ScrollView* ScrollAt(Vec2 position);
    // Whether a point is inside every clipping rectangle above the object.
    static bool InsideMasks(const GameObject* object, Vec2 position);

    // The layer that takes every press outside itself (nullptr: none), and the one control
    // beneath that still takes its own. Set by whoever owns what is open; a layer that is
    // gone or hidden captures nothing.
    static void Capture(GameObject* layer, GameObject* hole = nullptr);
    static void ReleaseCapture() { Capture(nullptr); }
    static GameObject* CaptureLayer();
    static GameObject* CaptureHole();

private:
    Ref<GameObject> _pressed;  // the object whose handler got the press
    Ref<ScrollView> _scroll;   // the scroll view the press happened in
    Vec2 _downAt;
    Vec2 _last;
    bool _down = false;
    bool _dragging = false;
    static inline Ref<GameObject> s_layer;
    static inline Ref<GameObject> s_hole;
};

}  // namespace engine
