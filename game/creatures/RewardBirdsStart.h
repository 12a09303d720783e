#pragma once
// Switches the bird scheduler on once the player owns enough businesses, so that reward birds
// come by in a game that has begun. The bird tutorial will take this over.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class RandomRewardHandler;

class RewardBirdsStart : public engine::Component {
public:
    engine::Ref<RandomRewardHandler> scheduler;
    int32_t businessesNeeded = 1;

    // How many businesses of the column have a store.
    static int32_t OwnedBusinesses();

protected:
    void Start() override;

private:
    engine::Routine EnableWhenOwned();
};

}  // namespace game
