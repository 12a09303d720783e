/*
 * Pays out rewarded videos and store purchases and runs the store's labels and buttons. A video
 * request is recorded by AskForVideo, claimed once by RewardedVideoComplete and paid by
 * delayInReward after the save is loaded. A purchase goes out through InAppPurchases with this
 * object as listener and comes back to PurchaseDelivered, which finds the product's role by its
 * place in SKUS. The draws keep their results in members, which the requests and the offer pack's
 * payload copy, so a later draw does not alter what was promised.
 */
#include "game/services/AdsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/locale/EnglishTexts.h"
#include "game/services/AdsUtility.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/InAppPurchases.h"
#include "game/services/RemoteValues.h"
#include "game/services/StoreDesign.h"
#include "game/services/ThirdPartyStart.h"
#include "game/ui/AdRewardScreen.h"
#include "platform/AdService.h"
#include "platform/InternetAccess.h"
#include "platform/PurchaseService.h"

namespace game {

namespace {
// The profit factor lives apart from the component, so that it reads 1 before the scene
// has one and a test can set it without a scene.
struct ProfitFactor {
    // 1 leaves profits as they are, and is also what readers get while no factor exists.
    float value = 1.0f;
};

AdRewardScreen* Screen() {
    return engine::Services::Get<AdRewardScreen>();
}

bool HasNetwork() {
    return platform::InternetAccess::Reachability() != platform::NetworkReachability::NotReachable;
}

// Loaded means more than present: the data must hold a world and the save must not have been
// refused. Rewards wait for this.
bool SaveLoaded() {
    const PersistData* persist = PersistData::instance;
    return persist && persist->GameData && HoldsWorld(*persist->GameData) && !persist->SaveRefusal();
}

void SetLabel(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// What each store product is, in the store's order.
struct ProductRole {
    int32_t gems = 0;
    double cash = 0.0;
    std::string_view successEvent, successLine, failureEvent, failureLine;
};
// The row number is the product's index in SKUS, so both lists must keep the same order. Rows 0 to
// 3 give gems and rows 5 to 8 give cash; row 4 has neither, because the offer pack's contents come
// from its payload.
constexpr ProductRole kRoles[kStoreProducts] = {
    {50, 0, "InApp_50_Gems_sucessful", "InApp 50 Gems Done", "InApp_50_Gems_Failed", "Inapp 50 Gems Failed"},
    {100, 0, "InApp_100_Gems_sucessful", "InApp 100 Gems Done", "InApp_100_Gems_Failed",
     "Inapp 100 Gems Failed"},
    {500, 0, "InApp_500_Gems_sucessful", "InApp 500 Gems Done", "InApp_500_Gems_Fialed",
     "Inapp 500 Gems Failed"},
    {5000, 0, "InApp_5000_Gems_sucessful", "InApp 5000 Gems Done", "InApp_5000_Gems_failed",
     "Inapp 5000 Gems Failed"},
    {0, 0, "InApp_offerPack_sucessful", "Offer Pack Done", "InApp_offerPack_failed", "Offer Pack Failed"},
    {0, 500000, "InApp_500000_Gems_sucessful", "InApp 500000 cash Done", "InApp_500000_Gems_Failed", ""},
    {0, 1000000, "InApp_1000000_Gems_sucessful", "InApp 1000000 cash Done", "InApp_1000000_Gems_Failed", ""},
    {0, 50000000, "InApp_50000000_Gems_sucessful", "InApp 50000000 cash Done", "InApp_50000000_Gems_failed",
     ""},
    {0, 100000000, "InApp_100000000_Gems_sucessful", "InApp 100000000 cash Done",
     "InApp_100000000_Gems_failed", ""},
};

constexpr std::string_view kPriceComing = "...";
}  // namespace

AdsManager::ProfitMultiplierName::operator float() const {
    const ProfitFactor* factor = engine::Services::Get<ProfitFactor>();
    return factor ? factor->value : 1.0f;
}

// The first write creates the service. The method can be const because the value lives in that
// service and not in this object.
const AdsManager::ProfitMultiplierName& AdsManager::ProfitMultiplierName::operator=(float value) const {
    ProfitFactor* factor = engine::Services::Get<ProfitFactor>();
    if (!factor) factor = &engine::Services::Emplace<ProfitFactor>();
    factor->value = value;
    return *this;
}

// The ranges set here feed the random draws and also bound what GrantPack pays, so a pack
// delivered later is held to the ranges in force at that time.
void AdsManager::ApplyDesign(const AdRewardDesign& d) {
    _minGemsOnVideo = d.minGemsOnVideo;
    _maxGemsOnVideo = d.maxGemsOnVideo;
    _minGemsOffer = d.minGemsOffer;
    _maxGemsOffer = d.maxGemsOffer;
    _minCashOffer = d.minCashOffer;
    _maxCashOffer = d.maxCashOffer;
    _minMultiplier = d.minMultiplier;
    _maxMultiplier = d.maxMultiplier;
    _minTime = d.minTime;
    _maxTime = d.maxTime;
    tempValue = d.tempValue;
    storeCash = d.storeCash;
}

// ---- lifecycle -------------------------------------------------------------------------

void AdsManager::Awake() {
    // The first instance registers itself and, if it has no parent, outlives scene changes. A
    // later one destroys its whole game object, not just this component.
    if (!Instance) {
        engine::Services::Refer<AdsManager>(*this);
        if (!gameObject()->parent()) gameObject()->DontDestroyOnLoad();
    } else if (Instance != this) {
        engine::GameObject::Destroy(gameObject());
    }
}

void AdsManager::Start() {
    // Wiping the preferences also removes the mark of a first video, so the store's free cash
    // waits at once again.
    if (clearPrefs) engine::PlayerPrefs::DeleteAll();
    if (InAppPurchases* purchases = Purchases()) {
        // Connected before the listener is registered, so a price answer that comes during
        // registration still fills the labels.
        _pricesReady = purchases->OnProductsReady.Connect([this] { PopulateInAppButtons(); });
        // Purchases left waiting from an earlier run are granted from here on.
        purchases->RegisterListener(this);
    }
}

void AdsManager::OnEnable() {
    StartCoroutine(delay(), "delay");
    StartCoroutine(CheckVideoAdAvailable(), "CheckVideoAdAvailable");
    if (auto* ads = engine::Services::Get<platform::AdService>())
        ads->LoadRewardedVideo(AdsUtility::kRewardedPlacement);
}

void AdsManager::OnApplicationPause(bool paused) {
    if (!paused && ThirdPartyStart::Started()) ThirdPartyStart::OnResume();
}

void AdsManager::OnDestroy() {
    AdsUtility::ListenerGone(this);
    engine::Services::ResetIf<AdsManager>(this);
}

// The reference set on the component wins over the global instance. The result can be null, which
// callers check.
InAppPurchases* AdsManager::Purchases() const {
    if (InAppPurchases* p = _inAppPurchasesScript.Get()) return p;
    return InAppPurchases::instance;
}

engine::Routine AdsManager::delay() {
    co_await engine::WaitRealtime(2.0f);
    PopulateInAppButtons();
}

// ---- draws -----------------------------------------------------------------------------

int AdsManager::GenerateRandomGemsValueOnAd() {
    _gemsOnVideo = engine::Random::Range(_minGemsOnVideo, _maxGemsOnVideo + 1);
    return _gemsOnVideo;
}

void AdsManager::GenerateRandomPack() {
    _gemsOffer = engine::Random::Range(_minGemsOffer, _maxGemsOffer + 1);
    // Cash is drawn as a float up to one above the maximum, so it can have a fraction and can pass
    // _maxCashOffer slightly; GrantPack's upper bound allows for that.
    _cashOffer = static_cast<double>(engine::Random::Range(_minCashOffer, _maxCashOffer + 1.0f));
}

void AdsManager::GenerateRandomMultiplier() {
    _profitMultiplier = engine::Random::Range(_minMultiplier, _maxMultiplier + 1);
    _timeForMultiply = static_cast<float>(engine::Random::Range(_minTime, _maxTime));
}

// ---- rewarded videos ---------------------------------------------------------------------

void AdsManager::AskForVideo(VideoReward reward) {
    // The request fixes what its video pays: a pop-up closed unwatched, or an amount drawn
    // again while the video runs, changes nothing of it.
    _videoAskedFor = VideoRequest{reward, _gemsOnVideo, _profitMultiplier, _timeForMultiply};
    // There is one slot for a request, so a new one replaces the last. If 20 gems were drawn when
    // the player asked and 35 are drawn during the video, 20 are paid.
    AdsUtility::showRewardedVideo(this);
}

// The other pop-ups' marks are cleared so that only the doubling stays marked among them; the
// reward itself is passed on directly.
void AdsManager::DoubleRewardWelcomeDialogue() {
    GemsReward = false;
    WelcomeDialogueDoubleReward = true;
    ProfitMultiplierReward = false;
    AskForVideo(VideoReward::WelcomeDouble);
}

void AdsManager::ShowRewardedVideo() {
    // The pop-up that shows the watch button set its mark; the first one set names the reward.
    VideoReward reward = VideoReward::None;
    // Several marks can be set together, so the order decides: the welcome doubling comes first
    // and the store's cash last.
    if (WelcomeDialogueDoubleReward)
        reward = VideoReward::WelcomeDouble;
    else if (ProfitMultiplierReward)
        reward = VideoReward::ProfitMultiplier;
    else if (GemsReward)
        reward = VideoReward::Gems;
    else if (storeCashReward)
        reward = VideoReward::StoreCash;
    AskForVideo(reward);
}

void AdsManager::GetCash() {
    storeCashReward = true;
    AskForVideo(VideoReward::StoreCash);
}

void AdsManager::RewardedVideoComplete() {
    if (!_videoAskedFor) {
        // A second report of one video, or a video nobody here asked for.
        engine::Debug::Log("AdsManager: a video ended that no reward waits for; nothing is paid");
        return;
    }
    // The request is copied and cleared before the payment starts, so a second report during the
    // wait finds nothing to pay.
    const VideoRequest request = *_videoAskedFor;
    _videoAskedFor.reset();
    StartCoroutine(delayInReward(request), "delayInReward");
}

// Takes the request by value, because the member has been cleared by then and may already hold the
// next request. The store is hidden first, then a second passes before anything is paid.
engine::Routine AdsManager::delayInReward(VideoRequest request) {
    if (AdRewardScreen* screen = Screen()) screen->HideStoreAndOverlay();
    co_await engine::Wait(1.0f);
    // A reward paid before the save is loaded would be overwritten by it.
    if (!SaveLoaded())
        co_await engine::Timeout(engine::Await(engine::WaitUntil([] { return SaveLoaded(); })), 30.0f);
    // The wait above gives up after 30 seconds, so the save is tested once more before any
    // payment.
    if (!SaveLoaded()) {
        engine::Debug::LogWarning("AdsManager: no save loaded; the video's reward is not paid");
        co_return;
    }
    // Looked up again rather than kept from above, as the screen may have changed during the
    // waits.
    AdRewardScreen* screen = Screen();
    switch (request.reward) {
        case VideoReward::WelcomeDouble:
            WelcomeDialogueDoubleReward = false;
            if (screen) {
                // The doubling goes through the screen, which knows the offline earnings; the
                // message names the doubled sum, so earnings of 500 are announced as 1000.
                screen->GiveReward();
                screen->Celebrate(LocalisedText(GameConstants::CONGRATULATIONS_CASH,
                                                {MoneyFormat::Trimmed(2.0 * screen->OfflineEarnings())}));
            }
            break;
        case VideoReward::ProfitMultiplier:
            ProfitMultiplierReward = false;
            // The requested values go back into the members before the screen is told, since
            // another draw may have replaced them during the video.
            _profitMultiplier = request.multiplier;
            _timeForMultiply = request.minutes;
            OverAllProfitMultiplier = static_cast<float>(request.multiplier);
            if (screen) screen->ProfitMultiplierGiven();
            break;
        case VideoReward::Gems:
            GemsReward = false;
            _gemsOnVideo = request.gems;
            // With a screen the gems are left to GemsGiven; the ledger is used directly only when
            // there is none, so this method does not pay by both ways.
            if (screen) {
                screen->GemsGiven();
                screen->Celebrate(LocalisedText(GameConstants::CONGRATULATIONS_GEMS, {request.gems}));
            } else if (GameHandler* ledger = GameHandler::instance) {
                ledger->AddToGems(request.gems);
            }
            break;
        case VideoReward::StoreCash:
            storeCashReward = false;
            // Ends the waiting state, so the next free cash depends on the remote delay again.
            _storeVideoWaiting = false;
            if (GameHandler* ledger = GameHandler::instance) ledger->AddToBalance(storeCash);
            if (screen)
                screen->Celebrate(
                    LocalisedText(GameConstants::CONGRATULATIONS_CASH, {fmt::format("{:.0f}", storeCash)}));
            break;
        case VideoReward::None:
            break;
    }
    if (screen) screen->ResetTimerToShowOffer();
    // From here on StartedVideoAds is true: the remote delay paces the store's video, and the
    // marker on the store button comes into use.
    engine::PlayerPrefs::SetString(Prefs::startvideoAds.key, kYes);
}

// ---- the store ---------------------------------------------------------------------------

void AdsManager::GemsSelected() {
    if (engine::Image* b = gemsButton.Get()) b->sprite = gemsSelectedSprite;
    if (engine::Image* b = cashButton.Get()) b->sprite = cashUnselectedSprite;
    if (engine::GameObject* p = gemsPanel.Get()) p->SetActive(true);
    if (engine::GameObject* p = CashPanel.Get()) p->SetActive(false);
}

void AdsManager::CashSelected() {
    if (engine::Image* b = gemsButton.Get()) b->sprite = gemsUnselectedSprite;
    if (engine::Image* b = cashButton.Get()) b->sprite = cashSelectedSprite;
    if (engine::GameObject* p = gemsPanel.Get()) p->SetActive(false);
    if (engine::GameObject* p = CashPanel.Get()) p->SetActive(true);
}

bool AdsManager::StoreVideoWaiting() {
    // Before a first video the free cash waits at once, so a new player finds it in the store;
    // after it the remote delay paces the offers. A delay found over stays over until the video
    // is watched, so the store button's marker and the store's own button agree.
    if (!StartedVideoAds()) return true;
    // The cheaper-looking question is a gate: isDealayCompleteForAds is asked only while nothing
    // waits and the delay may be over. Once true, the answer is kept and not asked for again.
    if (!_storeVideoWaiting && RemoteValues::Instance().AdsDelayMayBeOver())
        _storeVideoWaiting = RemoteValues::Instance().isDealayCompleteForAds();
    return _storeVideoWaiting;
}

bool AdsManager::StartedVideoAds() {
    return engine::PlayerPrefs::GetString(Prefs::startvideoAds.key, Prefs::startvideoAds.absent) == kYes;
}

void AdsManager::EnableVideoButton() {
    engine::GameObject* button = cashVideoAdButton.Get();
    const bool shown = StoreVideoWaiting();
    if (button && button->activeSelf() != shown) button->SetActive(shown);
}

// Starts itself again at its end, so the marker is checked about every half second of real time,
// even while game time stands still.
engine::Routine AdsManager::CheckVideoAdAvailable() {
    co_await engine::WaitRealtime(0.5f);
    // The marker on the store button waits for a first video, as before: a new player finds the
    // free cash when opening the store, without a marker on the main screen from the start.
    if (StartedVideoAds())
        if (AdRewardScreen* screen = Screen()) screen->ShowStoreAdAlert(StoreVideoWaiting());
    StartCoroutine(CheckVideoAdAvailable(), "CheckVideoAdAvailable");
}

void AdsManager::StoreShown() {
    PopulateInAppButtons();
    EnableVideoButton();
}

void AdsManager::SaveAnimationReference(engine::GameObject* effect) {
    _gemAnimationRef = effect;
}

void AdsManager::ProfitMultiply() {
    OverAllProfitMultiplier = tempValue;
}

// Can be called at any time and as often as needed: on opening the store, two seconds after
// enabling, and when the products are ready. Each label is decided anew, with the no-price text
// when there is no network, no such product or no price data.
void AdsManager::PopulateInAppButtons() {
    InAppPurchases* purchases = Purchases();
    const bool online = HasNetwork();
    auto fill = [&](const engine::Ref<engine::Text>& label, size_t product) {
        if (!label) return;
        if (!online) {
            SetLabel(label, LocalisedText(GameConstants::STORE_DIA_NOPRICE));
            return;
        }
        if (!purchases || product >= purchases->SKUS.size()) {
            SetLabel(label, LocalisedText(GameConstants::STORE_DIA_NOPRICE));
            return;
        }
        // Until the service has told its prices the label says they are coming; the service's
        // answer fills it.
        if (!purchases->IsInitialized()) {
            // Without a purchase service no price ever comes.
            if (!engine::Services::Get<platform::PurchaseService>()) {
                SetLabel(label, LocalisedText(GameConstants::STORE_DIA_NOPRICE));
                return;
            }
            // Asks for the products while the label shows that prices are coming. OnProductsReady
            // then runs this method again and fills in the real price.
            purchases->InitializePurchasing();
            SetLabel(label, kPriceComing);
            return;
        }
        const auto meta = purchases->getProductMetaData(purchases->SKUS[product].ID);
        if (!meta) {
            SetLabel(label, LocalisedText(GameConstants::STORE_DIA_NOPRICE));
            return;
        }
        // The whole price: "USD 0.99", never the part before the point.
        SetLabel(label, meta->isoCurrencyCode + " " + meta->localizedPriceString);
    };
    for (size_t i = 0; i < gemsButtonsText.size(); ++i) fill(gemsButtonsText[i], i);
    // Cash label 0 belongs to product 5: the four gem bundles and the offer pack stand before the
    // cash products.
    for (size_t i = 0; i < cashButtonsText.size(); ++i) fill(cashButtonsText[i], i + 5);
    fill(_SpecialOfferBuyButton, kOfferPackProduct);
}

// ---- purchases ---------------------------------------------------------------------------

std::string AdsManager::PackPayload(int gems, double cash) {
    return fmt::format("gems={};cash={:.2f}", gems, cash);
}

// Strict on purpose of exactness: both numbers must use up their whole text, so
// "gems=12x;cash=5.00" is rejected, as are a missing key, more than 64 characters and a cash value
// that is not finite.
std::optional<std::pair<int, double>> AdsManager::ReadPackPayload(std::string_view payload) {
    constexpr std::string_view gemsKey = "gems=";
    constexpr std::string_view cashKey = ";cash=";
    if (payload.size() > 64 || !payload.starts_with(gemsKey)) return std::nullopt;
    const auto split = payload.find(cashKey);
    if (split == std::string_view::npos) return std::nullopt;
    const std::string_view gemsText = payload.substr(gemsKey.size(), split - gemsKey.size());
    const std::string_view cashText = payload.substr(split + cashKey.size());
    int gems = 0;
    double cash = 0.0;
    auto g = std::from_chars(gemsText.data(), gemsText.data() + gemsText.size(), gems);
    auto c = std::from_chars(cashText.data(), cashText.data() + cashText.size(), cash);
    if (g.ec != std::errc() || g.ptr != gemsText.data() + gemsText.size() || c.ec != std::errc() ||
        c.ptr != cashText.data() + cashText.size() || !std::isfinite(cash))
        return std::nullopt;
    return std::pair{gems, cash};
}

// Bundles count from 1 here, so bundle 1 is product 0 and bundle 4 is product 3. Nothing is bought
// while the product list is shorter than the store's full set.
void AdsManager::BuyBundle(int i) {
    if (i < 1 || i > 4) return;
    InAppPurchases* purchases = Purchases();
    if (!purchases || purchases->SKUS.size() < kStoreProducts) return;
    InAppPurchases::PurchaseItem(purchases->SKUS[static_cast<size_t>(i - 1)].ID, this);
}

// Unlike the gem bundles, the number is the product index itself: 5 to 8, past the offer pack at
// 4.
void AdsManager::BuyCashBundle(int i) {
    if (i < 5 || i > 8) return;
    InAppPurchases* purchases = Purchases();
    if (!purchases || purchases->SKUS.size() < kStoreProducts) return;
    InAppPurchases::PurchaseItem(purchases->SKUS[static_cast<size_t>(i)].ID, this);
}

void AdsManager::InAppBuy(const std::string& id) {
    InAppPurchases* purchases = Purchases();
    // The offer pack carries what the player saw on the offer, so that it grants that even
    // when it is delivered after a restart.
    const bool pack = purchases && purchases->SKUS.size() > kOfferPackProduct &&
                      purchases->SKUS[kOfferPackProduct].ID == id;
    InAppPurchases::PurchaseItem(id, this, pack ? PackPayload(_gemsOffer, _cashOffer) : std::string());
}

void AdsManager::GrantPack(const std::string& payload) {
    GameHandler* ledger = GameHandler::instance;
    if (!ledger) return;
    auto pack = ReadPackPayload(payload);
    if (!pack) {
        // Paid for, but its contents are unreadable: the smallest pack rather than nothing.
        engine::Debug::LogWarning(
            "AdsManager: the offer pack's contents ({}) are unreadable; the smallest pack is "
            "granted",
            payload.substr(0, 64));
        pack = std::pair{_minGemsOffer, static_cast<double>(_minCashOffer)};
    }
    // A readable payload is still held to the store's ranges: with a range of 10 to 50 gems, 900
    // would grant 50. The difference is logged.
    const int gems = std::clamp(pack->first, _minGemsOffer, _maxGemsOffer);
    const double cash = std::clamp(pack->second, static_cast<double>(_minCashOffer),
                                   static_cast<double>(_maxCashOffer) + 1.0);
    if (gems != pack->first || cash != pack->second)
        engine::Debug::LogWarning(
            "AdsManager: the offer pack held {} gems and {} cash, outside what the store draws; "
            "{} and {} are granted",
            pack->first, pack->second, gems, cash);
    ledger->AddToGems(gems);
    ledger->AddToBalance(cash);
}

void AdsManager::PurchaseSuccessful(const std::string& sku) {
    PurchaseDelivered(sku, std::string());
}

// Matches the sku against the known products and grants by the position found. The search stops at
// the first match, so one delivery grants one product.
void AdsManager::PurchaseDelivered(const std::string& sku, const std::string& payload) {
    InAppPurchases* purchases = Purchases();
    if (purchases) {
        // The smaller of the two sizes keeps the index inside both SKUS and kRoles.
        const size_t count = std::min(purchases->SKUS.size(), kStoreProducts);
        for (size_t i = 0; i < count; ++i) {
            if (purchases->SKUS[i].ID != sku) continue;
            const ProductRole& role = kRoles[i];
            if (GameHandler* ledger = GameHandler::instance) {
                // The pack is tested first, because its role has no gems and would otherwise fall
                // through to the cash branch with an amount of 0.
                if (i == kOfferPackProduct)
                    GrantPack(payload);
                else if (role.gems > 0)
                    ledger->AddToGems(role.gems);
                else
                    ledger->AddToBalance(role.cash);
            }
            CustomAnalytics::LogDesignEvent(role.successEvent);
            StartCoroutine(DisAbleAnimaitonAfterDelay(), "DisAbleAnimaitonAfterDelay");
            engine::Debug::Log(role.successLine);
            break;
        }
    }
    // Runs for an unknown sku too, so the store and its overlay do not stay open after a delivery.
    if (AdRewardScreen* screen = Screen()) {
        screen->ResetTimerToShowOffer();
        screen->HideStoreAndOverlay();
    }
}

// Only reports the failure: no balance changes and the store stays as it is. An unknown sku is
// passed over without an event.
void AdsManager::PurchaseFailed(const std::string& sku) {
    InAppPurchases* purchases = Purchases();
    if (!purchases) return;
    const size_t count = std::min(purchases->SKUS.size(), kStoreProducts);
    for (size_t i = 0; i < count; ++i) {
        if (purchases->SKUS[i].ID != sku) continue;
        CustomAnalytics::LogDesignEvent(kRoles[i].failureEvent);
        if (!kRoles[i].failureLine.empty()) engine::Debug::Log(kRoles[i].failureLine);
        return;
    }
}

// The effect appears one second after the purchase and shows for three. It is fetched again after
// each wait, because the object may be gone by then.
engine::Routine AdsManager::DisAbleAnimaitonAfterDelay() {
    co_await engine::WaitRealtime(1.0f);
    if (engine::GameObject* effect = _gemAnimationRef.Get()) effect->SetActive(true);
    co_await engine::WaitRealtime(3.0f);
    if (engine::GameObject* effect = _gemAnimationRef.Get()) effect->SetActive(false);
}

void AdsManager::BackKeyOnMainScreen() {
    AdsUtility::showExitAd();
}

}  // namespace game
