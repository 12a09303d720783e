#pragma once
// Implemented by components that react to the pointer on their object (buttons, tap areas).
#include "engine/Math.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(Vec2 /*position*/) {}
    virtual void OnPointerUp(Vec2 /*position*/) {}
    // Released over the same object it was pressed on.
    virtual void OnPointerClick(Vec2 /*position*/) {}
};

}  // namespace engine
