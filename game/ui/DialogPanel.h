#pragma once
// The controller of one dialog. Its builder registers it with the main screen under its
// state; the main screen opens it through its dialog state and tells it when it opened. Its
// fixed texts are read by their language-file keys (game::TextKey).
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/widgets/Text.h"
#include "game/ui/DialogHost.h"

namespace game {

class DialogPanel : public engine::Component {
public:
    // The main screen that opens this dialog; set when it is registered.
    engine::Ref<DialogHost> host;

    // A dialog that some code shows directly (the unlock offer) is registered for its state,
    // but the main screen's dialog search never opens it.
    virtual bool OpenedByState() const { return true; }
    // Whether the back key may close it now.
    virtual bool CanClose() const { return true; }
    // Called by the main screen right after it activated this dialog.
    virtual void Opened() {}

protected:
    void OnDestroy() override;
};

}  // namespace game
