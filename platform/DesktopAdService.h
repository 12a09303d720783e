#pragma once
// The ad service of the desktop game: its ad breaks are the game's own cards, shown by the
// AdBreakPresenter the game sets on engine::Services. Whether there is anything to show (fill)
// is a setting: with no fill no video is ever ready and interstitials show nothing.
//
// Everything happens on the main thread. Initialize finishes on the next main-thread turn (the
// front-end's queue drain before a frame); videos load at once, and, as mediation services do,
// the service keeps one ready per placement, so a video is ready whenever the service has
// started with fill and no break is showing. Banners are kept as state and logged, never drawn.
#include "platform/AdService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace platform {

class DesktopAdService : public AdService {
public:
    static constexpr std::string_view kFillVariable = "MEADOWMERE_ADS";

    struct Options {
        bool fill = true;
        float rewardedSeconds = 5.0f;
        float interstitialSeconds = 5.0f;
        float skipAfter = 3.0f;  // an interstitial's skip control
    };

    // Fill from the variable's value: "fill" or "nofill"; absent or empty is fill, anything
    // else is fill with a log line.
    static bool FillFromVariable(const char* value);

    DesktopAdService();
    explicit DesktopAdService(Options options);
    ~DesktopAdService() override;
    DesktopAdService(const DesktopAdService&) = delete;
    DesktopAdService& operator=(const DesktopAdService&) = delete;

    bool Fill() const { return _options.fill; }
    // A break is on screen: its card has not ended it and is still the one on engine::Services.
    bool Showing() const;
    bool BannerShown(int id) const;

    void Initialize(bool userConsent) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsRewardedVideoAvailable(int placement) const override;
    void LoadRewardedVideo(int placement) override;
    void ShowRewardedVideo(int placement) override;
    void ShowInterstitial(int placement) override;
    void CreateBanner(int id) override;
    void ShowBanner(int id, int placement) override;
    // Throws std::runtime_error for a banner never created.
    void HideBanner(int id) override;

private:
    bool Present(const AdBreak& ad);
    void Ended(const AdBreak& ad, AdBreakEnd end);

    Options _options;
    // Work handed to the main-thread queue holds this weakly: a service gone reads as expired.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _initializing = false;
    bool _initialized = false;
    bool _showing = false;
    const AdBreakPresenter* _card = nullptr;  // the one showing the break
    uint64_t _break = 0;                      // one per break shown
    std::map<int, bool> _banners;             // identifier -> shown
};

}  // namespace platform
