#pragma once
// The ad rewards' global profit factor: 1 while no profit boost runs. Every business's
// cycle profit is multiplied by it.
namespace game {

class AdsManager {
public:
    static inline float OverAllProfitMultiplier = 1.0f;
};

}  // namespace game
