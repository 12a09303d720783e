#pragma once
// The ad rewards' state, a service on engine::Services: the global profit factor, 1 while no
// profit boost runs. Every business's cycle profit is multiplied by it.
namespace game {

class AdsManager {
public:
    float profitMultiplier = 1.0f;

    // The factor as the game names it, forwarding to the AdsManager on the locator: it reads 1
    // while there is none, and setting it puts one there.
    class ProfitMultiplierName {
    public:
        operator float() const;  // NOLINT: implicit on purpose, read as the number
        const ProfitMultiplierName& operator=(float value) const;
    };
    static constexpr ProfitMultiplierName OverAllProfitMultiplier{};
};

}  // namespace game
