#pragma once
// The reward birds on the meadow: the two flight lanes with their bird templates, the three
// scheduled birds with the scheduler the ledger holds, the cash and gem fly-ins of the main
// screen, and the pulse of the top bar's counters that the fly-ins land on.
#include "scene/DialogBuilders.h"

namespace scene {

void BuildBirds(const DialogContext& c);

}  // namespace scene
