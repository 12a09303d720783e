#pragma once
// The ambient creatures of the main screen (bees on their rounds, butterflies drifting, all
// under the meadow layer, none taking a tap), the blink of the awards alert, and the star
// reveal that the milestone dialog celebrates with.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "scene/DialogBuilders.h"

namespace game {
struct EffectsDesign;
}

namespace scene {

void BuildCreatures(const DialogContext& c);

// Three star places and the reveal of three stars over a sparkle, played each time `parent`
// is shown. Returns the object that holds it.
engine::GameObject* BuildStarReveal(engine::GameObject* parent, engine::Vec2 at,
                                    const game::EffectsDesign& design);

}  // namespace scene
