#pragma once
// Switches the bird scheduler on once the player owns a business, so that reward birds come
// by in a game that has begun. The bird tutorial will take this over.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class RandomRewardHandler;

class RewardBirdsStart : public engine::Component {
public:
    engine::Ref<RandomRewardHandler> scheduler;

    // Whether any business of the column has a store.
    static bool OwnsABusiness();

protected:
    void Start() override;

private:
    engine::Routine EnableWhenOwned();
};

}  // namespace game
