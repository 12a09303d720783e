#pragma once
// The reward birds on the meadow: the two flight lanes with their bird templates, the three
// scheduled birds with the scheduler the ledger holds, the cash and gem fly-ins of the main
// screen, and the pulse of the top bar's counters that the fly-ins land on.
#include <string_view>

#include "game/creatures/BirdDesign.h"
#include "scene/DialogBuilders.h"

namespace scene {

// Returns the scheduled birds' holder (hidden), which the tutorial brings out.
engine::GameObject* BuildBirds(const DialogContext& c);

// A tappable bird: its picture takes the pointer while it has not paid, its collider is the
// picture's box. One that does not pay only flies by, and lets every tap through.
engine::GameObject* Bird(engine::GameObject* parent, std::string_view name, const game::BirdPicture& look,
                         bool facingLeft, bool pays = true);

}  // namespace scene
