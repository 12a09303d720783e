#pragma once
// An ad service driven by a test: it says which placements have a rewarded video ready, when
// the service has started and when a video was watched to the end; every call is recorded.
#include "platform/AdService.h"

#include <set>
#include <vector>

namespace platform {

class ScriptedAdService : public AdService {
public:
    enum class CallKind {
        Initialize,
        LoadRewardedVideo,
        ShowRewardedVideo,
        ShowInterstitial,
        CreateBanner,
        ShowBanner,
        HideBanner
    };
    struct Call {
        CallKind kind;
        int value = 0;  // the placement; the banner's identifier for CreateBanner and HideBanner
        bool operator==(const Call&) const = default;
    };

    // --- The script ---
    void SetRewardedVideoAvailable(int placement, bool available);
    // Marks the service started and raises OnInitialized.
    void FinishInitialization();
    // Initialize raises OnInitialized at once (off by default: the test calls FinishInitialization).
    void InitializeAtOnce(bool atOnce) { _initializeAtOnce = atOnce; }
    // Raises OnRewardedVideoCompleted, whether or not a video is showing: a test may raise it twice.
    void CompleteRewardedVideo();
    // Every ShowRewardedVideo of an available video raises the completion at once.
    void CompleteOnShow(bool atOnce) { _completeOnShow = atOnce; }
    // HideBanner throws even for a banner that was created.
    void FailHideBanner(bool fail) { _failHide = fail; }

    // --- What was asked ---
    const std::vector<Call>& Calls() const { return _calls; }
    int Count(CallKind kind) const;
    int Count(CallKind kind, int value) const;
    // The placements of one kind of call, in order.
    std::vector<int> Placements(CallKind kind) const;
    int AvailabilityQueries() const { return _availabilityQueries; }
    bool LastConsent() const { return _lastConsent; }
    bool BannerShown(int id) const { return _shownBanners.contains(id); }
    void ClearCalls();

    void Initialize(bool userConsent) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsRewardedVideoAvailable(int placement) const override;
    void LoadRewardedVideo(int placement) override;
    void ShowRewardedVideo(int placement) override;
    void ShowInterstitial(int placement) override;
    void CreateBanner(int id) override;
    void ShowBanner(int id, int placement) override;
    // Throws std::runtime_error for a banner never created (or when told to).
    void HideBanner(int id) override;

private:
    std::vector<Call> _calls;
    std::set<int> _available;
    std::set<int> _banners;
    std::set<int> _shownBanners;
    mutable int _availabilityQueries = 0;
    bool _initialized = false;
    bool _initializeAtOnce = false;
    bool _completeOnShow = false;
    bool _failHide = false;
    bool _lastConsent = false;
};

}  // namespace platform
