#pragma once
// What is open over the main screen (dialogs, panels, overlays) is one stack, owned by the
// main screen. Whatever opens or closes something on screen asks it, through
// engine::Services, so that the back key, the overlay and the capture of taps always know
// what lies on top.
#include <cstddef>

#include "engine/GameObject.h"

namespace game {

class OpenStack {
public:
    virtual ~OpenStack() = default;
    // Shows `dialog` over whatever is open; until it closes it takes every tap outside itself,
    // except those on `hole`, one control beneath that stays usable (a lesson's pointed control).
    virtual void OpenOnTop(engine::GameObject* dialog, engine::GameObject* hole = nullptr) = 0;
    // Closes `dialog` alone, wherever it lies in the stack; one that is not open is only hidden.
    virtual void CloseOpen(engine::GameObject* dialog) = 0;
    // The close control of the dialog on top: it closes, and when it was the last dialog
    // opened by the main screen's state, the main screen closes its dialogs as it always does.
    virtual void CloseTop() = 0;
    // Every dialog closes: back to the main screen.
    virtual void CloseAll() = 0;
    // The store, over whatever is open (a purchase the player cannot pay for).
    virtual void OpenStore() = 0;
    // How many things are open; 0 is the bare main screen.
    virtual size_t OpenCount() = 0;
};

}  // namespace game
