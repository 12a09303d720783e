#pragma once
// A copy of a counter of the top bar, drawn over the open dialogs while a reward flies to it:
// the dialog's overlay dims the counter itself. It reads the counter's text every frame, so
// it shows the reward arriving as the counter does.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/widgets/Text.h"

namespace game {

class CounterEcho : public engine::Component {
public:
    engine::Ref<engine::Text> source;  // the counter's own text
    engine::Ref<engine::Text> copy;

protected:
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace game
