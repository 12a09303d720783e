/*
 * Start launches a coroutine that waits, if need be, until some business has a count above zero,
 * then enables the scheduler, whose OnEnable picks the first bird.
 */
#include "game/creatures/RewardBirdsStart.h"

#include "game/business/BusinessHandler.h"
#include "game/core/PersistData.h"
#include "game/creatures/RandomRewardHandler.h"

namespace game {

bool RewardBirdsStart::OwnsABusiness() {
    PersistData* persist = PersistData::instance;
    // Without the persisted data the answer is no, so the wait goes on.
    if (!persist) return false;
    for (const auto& ref : persist->BusinessesHandlers) {
        if (BusinessHandler* b = ref.Get(); b && b->BusinessInfo->BusinessCount > 0) return true;
    }
    return false;
}

void RewardBirdsStart::Start() {
    StartCoroutine(EnableWhenOwned(), "EnableWhenOwned");
}

engine::Routine RewardBirdsStart::EnableWhenOwned() {
    if (!OwnsABusiness()) co_await engine::WaitUntil([] { return OwnsABusiness(); });
    if (RandomRewardHandler* s = scheduler.Get()) s->SetEnabled(true);
}

}  // namespace game
