#pragma once
// The money tree on the main screen: a tappable tree at the left of the top bar, below the menu, its
// label, the falling cash, and the objects that reveal it.
#include "scene/DialogBuilders.h"

namespace scene {

// The band below the top bar that the tree stands on, with the timed offer buttons at its left:
// the business column starts under it.
inline constexpr float kMoneyTreeShelf = 120.0f;

// Builds the tree under the main screen, below the dialogs (so that an open dialog's overlay
// takes the taps over it). The tree starts hidden.
engine::GameObject* BuildMoneyTree(const DialogContext& c);

}  // namespace scene
