#pragma once
// The ad mediation service: rewarded videos and interstitials chosen by a placement index, and
// the one banner. The game reaches it only through its ad facade, on the main thread; what
// comes later (the start-up finished, a video watched to the end) is raised as an event there.
//
// The desktop service shows breaks of the game's own through an AdBreakPresenter; a scripted
// one lets a test say what is available and when a video ends.
#include <functional>

#include "engine/Event.h"

namespace platform {

class AdService {
public:
    virtual ~AdService() = default;

    // Starts the service; `userConsent` is the player's answer to personalised advertising.
    // OnInitialized is raised once it has started.
    virtual void Initialize(bool userConsent) = 0;
    virtual bool IsInitialized() const = 0;

    virtual bool IsRewardedVideoAvailable(int placement) const = 0;
    virtual void LoadRewardedVideo(int placement) = 0;
    // Shows a loaded video; OnRewardedVideoCompleted is raised if it is watched to the end.
    virtual void ShowRewardedVideo(int placement) = 0;
    virtual void ShowInterstitial(int placement) = 0;

    // The banner view, made once with an identifier of the caller's choosing.
    virtual void CreateBanner(int id) = 0;
    virtual void ShowBanner(int id, int placement) = 0;
    // May throw std::runtime_error (a banner the service does not know).
    virtual void HideBanner(int id) = 0;

    engine::Event<> OnInitialized;
    engine::Event<> OnRewardedVideoCompleted;
};

// What an ad break the desktop service shows is, and how it ended.
struct AdBreak {
    enum class Kind { RewardedVideo, Interstitial };
    Kind kind = Kind::Interstitial;
    int placement = 0;
    float seconds = 5.0f;    // how long it runs to its end
    float skipAfter = 3.0f;  // an interstitial's skip control shows after this long
};

enum class AdBreakEnd {
    Completed,  // watched to the end
    Closed,     // ended early by the player (a rewarded video then pays nothing)
    Skipped,    // an interstitial's skip control
};

// Shows an ad break over the game: the game's own card, reached on engine::Services. Present
// returns false when it cannot show one now; otherwise `ended` is called once, on the main
// thread, when the break is over.
class AdBreakPresenter {
public:
    virtual ~AdBreakPresenter() = default;
    virtual bool Present(const AdBreak& ad, std::function<void(AdBreakEnd)> ended) = 0;
};

}  // namespace platform
