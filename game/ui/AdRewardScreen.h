#pragma once
// What the ad rewards and the store ask of the main screen: the welcome-back doubling, the gem
// and boost rewards of the timed offers, the unlock offer's countdown, the store and overlay
// closing before a payout, and the celebration of what was paid. Reached through
// engine::Services, so that the services folder need not know the main screen.
#include <string_view>

namespace game {

class AdRewardScreen {
public:
    virtual ~AdRewardScreen() = default;
    // The store and the dimming overlay close (a video ended, a purchase came back).
    virtual void HideStoreAndOverlay() = 0;
    // The welcome-back earnings, paid a second time; and what they were.
    virtual void GiveReward() = 0;
    virtual double OfflineEarnings() const = 0;
    // The gem video's gems; the boost video's boost (the factor is already set).
    virtual void GemsGiven() = 0;
    virtual void ProfitMultiplierGiven() = 0;
    virtual void ResetTimerToShowOffer() = 0;
    // The congratulation dialog with this line, and its confetti a moment later.
    virtual void Celebrate(std::string_view rewardText) = 0;
    // The store button's marker that a free-cash video waits.
    virtual void ShowStoreAdAlert(bool shown) = 0;
};

}  // namespace game
