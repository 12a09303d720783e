#pragma once
// Keeps a creature off the labels a player reads: after the frame's motion, a creature whose
// picture covers a label of the watched part of the screen (the business column) moves out of
// it to the nearest clear place, and a drift that carried it there is turned away, as off a wall.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/widgets/Text.h"

namespace game {

class KeepOffTexts : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 1.0f;  // how often the labels are looked up again

    engine::Ref<engine::GameObject> texts;    // whose labels, while they show in its box
    engine::Ref<engine::GameObject> picture;  // what is drawn of the creature; its own object when missing
    float margin = 2.0f;                      // design pixels kept clear around a label

    using Labels = std::vector<engine::Ref<engine::Text>>;

protected:
    void LateUpdate() override;

private:
    void Refresh();
    // As last looked up; every creature over the same part shares one list while nothing
    // under it was added, removed or moved.
    std::shared_ptr<const Labels> _labels;
    std::vector<engine::Rect> _blocked;  // kept for its room
    float _sinceRefresh = kRefreshSeconds;
};

}  // namespace game
