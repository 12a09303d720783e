/*
 * Holds the scheduler back until enough businesses are owned; enabling it then draws the first
 * bird through its own OnEnable.
 */
#include "game/creatures/RewardBirdsStart.h"

#include "game/business/BusinessHandler.h"
#include "game/core/PersistData.h"
#include "game/creatures/RandomRewardHandler.h"

namespace game {

// Without a PersistData instance the count is 0, so with businessesNeeded at 1 the routine keeps
// waiting.
int32_t RewardBirdsStart::OwnedBusinesses() {
    PersistData* persist = PersistData::instance;
    if (!persist) return 0;
    int32_t owned = 0;
    for (const auto& ref : persist->BusinessesHandlers) {
        if (BusinessHandler* b = ref.Get(); b && b->BusinessInfo->BusinessCount > 0) ++owned;
    }
    return owned;
}

void RewardBirdsStart::Start() {
    StartCoroutine(EnableWhenOwned(), "EnableWhenOwned");
}

engine::Routine RewardBirdsStart::EnableWhenOwned() {
    // A count already reached skips the wait altogether.
    if (OwnedBusinesses() < businessesNeeded)
        co_await engine::WaitUntil([this] { return OwnedBusinesses() >= businessesNeeded; });
    if (RandomRewardHandler* s = scheduler.Get()) s->SetEnabled(true);
}

}  // namespace game
