#pragma once
// The tutorial on the main screen: its handler with every reference set from the designer data,
// the hints (an arrow and a text each) on a layer over the column and the bars and under the
// dialogs, the bindings of the first and second businesses' controls to its operations, and the
// bird lesson on the scheduled birds' holder with the tutorial bee and its hint.
#include "scene/DialogBuilders.h"
#include "scene/GameScene.h"

namespace scene {

// `rewardBirds` is the scheduled birds' holder (hidden), which the tutorial brings out.
void BuildTutorial(const DialogContext& c, const GameSceneControls& controls,
                   engine::GameObject* rewardBirds);

}  // namespace scene
