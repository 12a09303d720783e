#pragma once
// Builds the panel of one business for the main screen's scrolling column: the business's
// BusinessHandler and BusinessUI on one object, with the locked state (purchase panel, unlock
// offer) and the bought state (picture, store count, name, manager icon, progress bar with
// the time left and the collect control, profit, buy button) as children, every reference
// and control bound.
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/widgets/Image.h"
#include "game/core/GameRecords.h"

namespace game {
class BusinessHandler;
class BusinessUI;
}  // namespace game
namespace engine {
class Button;
}

namespace scene {

inline constexpr engine::Vec2 kBusinessPanelSize{680.0f, 300.0f};

// The colour of a business's picture, one per position in the list (wrapping after 16).
engine::Color BusinessColor(int index);

// What a panel hands back: its components and the controls that others point at or drive
// (the tutorial's hints and locks). They live as long as the panel.
struct BusinessPanelControls {
    engine::GameObject* root = nullptr;
    game::BusinessHandler* business = nullptr;
    game::BusinessUI* panel = nullptr;
    engine::Button* buy = nullptr;                // the locked business's buy control: its first store
    engine::Button* unlockOffer = nullptr;        // the cash-and-gems offer in the buy control's place
    engine::Button* upgrade = nullptr;            // one more store of a bought business
    engine::Button* collect = nullptr;            // on the progress bar, when a cycle is done
    engine::Button* collectOnBuilding = nullptr;  // the picture, the second collect control
    engine::Button* manager = nullptr;            // the manager's badge: hires or opens the manager
};

// Builds the panel under `parent` at `at` (its centre, relative to the parent's centre). `icon`
// names the business's picture; without one the picture is a coloured tile with the business's
// initial. The caller adds its BusinessHandler to PersistData's lists. The object is active
// unless `parent` is not; its components wake with it.
BusinessPanelControls BuildBusinessPanel(engine::GameObject* parent, const game::BusinessModel& design,
                                         int index, engine::Vec2 at, std::string_view icon = {});

}  // namespace scene
