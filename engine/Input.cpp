/*
 * Holds one pointer and a list of pressed keys in a single shared state. The feeding calls set
 * one-frame flags beside the lasting position and held flag, the queries read them, and EndFrame
 * must run after the readers or a press would be seen again in the next frame.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {
namespace {

struct InputState {
    Vec2 mouse;
    bool held = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool movedThisFrame = false;
    bool pressConsumed = false;
    std::vector<KeyCode> keysDown;
};

InputState& S() {
    static InputState s;
    return s;
}

}  // namespace

int Input::touchCount() {
    const auto& s = S();
    // The frame of the release still counts as a touch, so that readers can see its Ended phase.
    return (s.held || s.downThisFrame || s.upThisFrame) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const auto& s = S();
    Touch t;
    if (index != 0) return t;
    t.position = s.mouse;
    // A press and release within one frame reads as Began; the release then shows only through
    // GetMouseButtonUp.
    if (s.downThisFrame) {
        t.phase = TouchPhase::Began;
    } else if (s.upThisFrame) {
        t.phase = TouchPhase::Ended;
    } else {
        t.phase = s.movedThisFrame ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    return t;
}

Vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().downThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().upThisFrame; }

bool Input::GetKeyDown(KeyCode key) {
    const auto& k = S().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::TakeKeyDown(KeyCode key) {
    auto& k = S().keysDown;
    const auto it = std::find(k.begin(), k.end(), key);
    if (it == k.end()) return false;
    k.erase(it);
    return true;
}

bool Input::PressConsumed() { return S().pressConsumed; }
void Input::ConsumePress() { S().pressConsumed = true; }

void Input::PointerDown(Vec2 position) {
    auto& s = S();
    s.mouse = position;
    s.held = true;
    s.downThisFrame = true;
    // A new press starts unclaimed, even if an earlier one in this frame was consumed.
    s.pressConsumed = false;
}

void Input::PointerMove(Vec2 position) {
    auto& s = S();
    // A repeated report of the same position leaves the touch Stationary.
    if (!(s.mouse == position)) s.movedThisFrame = true;
    s.mouse = position;
}

void Input::PointerUp(Vec2 position) {
    auto& s = S();
    s.mouse = position;
    s.held = false;
    s.upThisFrame = true;
}

void Input::KeyDown(KeyCode key) {
    S().keysDown.push_back(key);
}

void Input::EndFrame() {
    auto& s = S();
    // Position and held stay, as a press may last many frames.
    s.downThisFrame = s.upThisFrame = s.movedThisFrame = s.pressConsumed = false;
    s.keysDown.clear();
}

void Input::Reset() {
    S() = InputState{};
}

}  // namespace engine
