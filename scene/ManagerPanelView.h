#pragma once
// The managers panel's pieces: one row per manager and the detail dialog that every row
// fills. Positions are centres relative to the parent's centre, in design pixels.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/core/DesignerData.h"

namespace scene {

inline constexpr engine::Vec2 kManagerRowSize{620.0f, 220.0f};
inline constexpr engine::Vec2 kManagerDetailCardSize{640.0f, 980.0f};

// The shared detail dialog, built inactive: a full-screen dimming overlay (720 x 1280,
// centred on the parent) and a card with the manager's picture, name and reward line, the
// four price buttons (hire, levels 1 to 3) with their price texts, bought marks and profit
// texts, and a close button that hides it again.
engine::GameObject* BuildManagerDetailDialog(engine::GameObject* parent);

// A row of the managers panel (kManagerRowSize) holding the manager's ManagerHandler (its
// record is a copy of design.Info) and ManagerUI (design._upgrades). Tapping the picture
// opens the detail dialog; the "BG/View" button, which shows the next price with a gem or
// cash icon, buys the next step from the row.
engine::GameObject* BuildManagerRow(engine::GameObject* parent, const game::ManagerDesign& design,
                                    engine::GameObject* detailDialog, engine::Vec2 at);

}  // namespace scene
