#pragma once
// A short message over the game for a few seconds. It takes no taps and is not on the stack
// of what is open: play goes on under it. It counts in game time, so a message shown just
// before the window is minimized is still there when the player comes back.
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/widgets/Text.h"

namespace game {

class Toast : public engine::Component {
public:
    engine::Ref<engine::Text> message;
    float seconds = 2.5f;

    // Shows `text` (already in the player's language) in place of any message shown.
    void Show(std::string_view text);
    bool Showing() const;

protected:
    void Update() override;

private:
    float _left = 0.0f;
};

}  // namespace game
