#pragma once
// What opens dialogs (the main screen). A dialog knows only this, so the dialog base sits
// below every subsystem that has a dialog of its own.
#include "engine/Component.h"

namespace game {

class DialogPanel;

class DialogHost : public engine::Component {
public:
    // A registered dialog is being destroyed; if it is the open one, the dialogs close.
    virtual void DialogGone(DialogPanel* dialog) = 0;
};

}  // namespace game
