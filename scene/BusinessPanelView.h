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

namespace scene {

inline constexpr engine::Vec2 kBusinessPanelSize{680.0f, 300.0f};

// The colour of a business's picture, one per position in the list (wrapping after 16).
engine::Color BusinessColor(int index);

// Builds the panel under `parent` at `at` (its centre, relative to the parent's centre) and
// returns the business object. `icon` names the business's picture; without one the picture is
// a coloured tile with the business's initial. The caller adds its BusinessHandler to PersistData's lists.
// The object is active unless `parent` is not; its components wake with it.
engine::GameObject* BuildBusinessPanel(engine::GameObject* parent, const game::BusinessModel& design,
                                       int index, engine::Vec2 at, std::string_view icon = {});

}  // namespace scene
