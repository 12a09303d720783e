#pragma once
// The ad rewards and the store: draws what the timed offers offer (gems for a video, a profit
// boost, the special pack), remembers which reward a video was asked for and pays it a second
// after the video ends, runs the store's tabs and price labels, and grants what each product
// buys. It holds the global profit factor, 1 while no boost runs. A component on the game
// scene, registered on engine::Services while it lives.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Services.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game {

class InAppPurchases;
struct AdRewardDesign;

// Told when a rewarded video was watched to the end.
class RewardedVideoListenrer {
public:
    virtual ~RewardedVideoListenrer() = default;
    virtual void RewardedVideoComplete() = 0;
};

// Told how a purchase ended, with the product's identifier.
class InAppPurchasesCallBacks {
public:
    virtual ~InAppPurchasesCallBacks() = default;
    virtual void PurchaseSuccessful(const std::string& sku) = 0;
    virtual void PurchaseFailed(const std::string& sku) = 0;
    // A paid purchase with what it was started with (an offer pack's contents); as
    // PurchaseSuccessful unless the listener needs it.
    virtual void PurchaseDelivered(const std::string& sku, const std::string& payload) {
        (void)payload;
        PurchaseSuccessful(sku);
    }
};

class AdsManager : public engine::Component, public RewardedVideoListenrer, public InAppPurchasesCallBacks {
public:
    static constexpr engine::ServiceName<AdsManager> Instance{};

    // The factor on every business's profit, as the game names it: it reads 1 while no boost
    // runs (and while there is no AdsManager).
    class ProfitMultiplierName {
    public:
        operator float() const;  // NOLINT: implicit on purpose, read as the number
        const ProfitMultiplierName& operator=(float value) const;
    };
    static constexpr ProfitMultiplierName OverAllProfitMultiplier{};

    // The draws and their ranges (designer data may change the ranges).
    int _gemsOnVideo = 0;
    int _minGemsOnVideo = 1, _maxGemsOnVideo = 5;
    int _gemsOffer = 0;
    int _minGemsOffer = 30, _maxGemsOffer = 150;
    double _cashOffer = 0.0;
    float _minCashOffer = 5000.0f, _maxCashOffer = 5000000.0f;
    int _profitMultiplier = 0;
    int _minMultiplier = 2, _maxMultiplier = 3;
    float _timeForMultiply = 0.0f;  // minutes
    int _minTime = 2, _maxTime = 6;
    float tempValue = 2.0f;      // the factor ProfitMultiply sets
    double storeCash = 40000.0;  // what the store's free-cash video pays

    // Which reward the next video asked for pays.
    bool WelcomeDialogueDoubleReward = false;
    bool ProfitMultiplierReward = false;
    bool GemsReward = false;
    bool storeCashReward = false;

    bool clearPrefs = false;

    // The store, built by the scene.
    engine::Ref<engine::GameObject> gemsPanel;
    engine::Ref<engine::GameObject> CashPanel;
    engine::Ref<engine::Image> gemsButton;
    engine::Ref<engine::Image> cashButton;
    std::string gemsSelectedSprite, gemsUnselectedSprite, cashSelectedSprite, cashUnselectedSprite;
    std::array<engine::Ref<engine::Text>, 4> gemsButtonsText;
    std::array<engine::Ref<engine::Text>, 4> cashButtonsText;
    engine::Ref<engine::Text> _SpecialOfferBuyButton;
    engine::Ref<engine::GameObject> cashVideoAdButton;
    engine::Ref<engine::GameObject> _gemAnimationRef;
    // The purchase controller; found on the locator when the scene sets none.
    engine::Ref<InAppPurchases> _inAppPurchasesScript;

    // The designer's ranges and amounts.
    void ApplyDesign(const AdRewardDesign& design);

    int GenerateRandomGemsValueOnAd();
    void GenerateRandomPack();
    void GenerateRandomMultiplier();
    void DoubleRewardWelcomeDialogue();

    // Bound to the scene's buttons.
    void ShowRewardedVideo();
    void GetCash();
    void BuyBundle(int i);
    void BuyCashBundle(int i);
    void InAppBuy(const std::string& id);
    void GemsSelected();
    void CashSelected();
    void EnableVideoButton();
    void SaveAnimationReference(engine::GameObject* effect);
    void ProfitMultiply();
    void PopulateInAppButtons();
    // The store was shown: its prices and its free-cash button.
    void StoreShown();
    // The back key on the main screen with nothing open: the exit dialog, then the exit ad.
    // The scene connects it to the main screen's event; the subscription ends with this.
    void BackKeyOnMainScreen();
    void TakeBackKey(engine::ScopedConnection connection) { _backKey = std::move(connection); }

    // The reward a video pays, fixed by the request that started it.
    enum class VideoReward { None, WelcomeDouble, ProfitMultiplier, Gems, StoreCash };
    struct VideoRequest {
        VideoReward reward = VideoReward::None;
        int gems = 0;
        int multiplier = 0;
        float minutes = 0.0f;
    };
    // The request the next completed video pays, if a video was asked for.
    const std::optional<VideoRequest>& VideoAskedFor() const { return _videoAskedFor; }
    // The offer pack's contents as its purchase carries them, and back (nullopt: not a pack).
    static std::string PackPayload(int gems, double cash);
    static std::optional<std::pair<int, double>> ReadPackPayload(std::string_view payload);
    // Whether the store's free-cash video is offered now (a new player's at once).
    bool StoreVideoWaiting();
    // Whether a first video was paid ("StartvideoAds").
    static bool StartedVideoAds();

    // RewardedVideoListenrer, InAppPurchasesCallBacks
    void RewardedVideoComplete() override;
    void PurchaseSuccessful(const std::string& sku) override;
    void PurchaseFailed(const std::string& sku) override;
    void PurchaseDelivered(const std::string& sku, const std::string& payload) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Back from a pause: the social SDK is told the app is active again.
    void OnApplicationPause(bool paused) override;

private:
    InAppPurchases* Purchases() const;
    void AskForVideo(VideoReward reward);
    engine::Routine delayInReward(VideoRequest request);
    engine::Routine delay();
    engine::Routine CheckVideoAdAvailable();
    engine::Routine DisAbleAnimaitonAfterDelay();
    void GrantPack(const std::string& payload);

    std::optional<VideoRequest> _videoAskedFor;
    bool _storeVideoWaiting = false;
    engine::ScopedConnection _backKey;
    engine::ScopedConnection _pricesReady;
};

}  // namespace game
