#pragma once
// The timed offer buttons on the main screen: the gem video, the boost and the special offer,
// three round buttons on the band under the top bar that slide in from the left, and the
// boost's countdown beside them. Built after the money tree, whose band they stand on.
#include "scene/DialogBuilders.h"

namespace scene {

// The offers' band: the buttons take its left part, the tree and its label the right.
inline constexpr float kOfferButtonsRight = 392.0f;  // design x where the buttons end

void BuildOfferButtons(const DialogContext& c);

}  // namespace scene
