#pragma once
// Touch, pointer and key state for this frame, fed by the front-end (or a test) before
// World::Frame and cleared after it. The mouse is touch 0.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // design pixels
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Space, Return, DownArrow, Other };

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(KeyCode key);
    // The phone's back key; Escape on the desktop.
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // A key press handled once: true the first time it is taken in its frame; after that it
    // reads as not pressed, for this reader and every later one.
    static bool TakeKeyDown(KeyCode key);
    // This frame's press went to a control, or an open dialog kept it: code that reads the
    // pointer itself (the birds) leaves it alone.
    static bool PressConsumed();
    static void ConsumePress();

    // Feeding, from the front-end or a test.
    static void PointerDown(Vec2 position);
    static void PointerMove(Vec2 position);
    static void PointerUp(Vec2 position);
    static void KeyDown(KeyCode key);
    static void EndFrame();
    static void Reset();
};

}  // namespace engine
