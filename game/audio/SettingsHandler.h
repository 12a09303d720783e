#pragma once
// The settings dialog: one toggle for the sound effects (which also govern the dialog and alert
// effects), one for the music. Each toggle shows the switch as it is now; the switches are part
// of the game data and saved with it.
#include <string>

#include "engine/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/DialogPanel.h"

namespace game {

class SettingsHandler : public DialogPanel {
public:
    engine::Ref<engine::Image> soundButtonImage;
    engine::Ref<engine::Image> musicButtonImage;
    // "On" or "Off" under each toggle, for a player who does not read the picture.
    engine::Ref<engine::Text> soundStateText;
    engine::Ref<engine::Text> musicStateText;
    std::string onSprite;
    std::string offSprite;

    // Bound to the two toggles.
    void SoundOnOff();
    void MusicOnOff();

    void Opened() override { Refresh(); }
    // Shows both switches as they are.
    void Refresh();
};

}  // namespace game
