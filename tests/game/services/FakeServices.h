#pragma once
// Small stand-ins for the ad, device, purchase, analytics and reminder services, each saying
// what it was asked and answering what the test sets.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdService.h"
#include "platform/Analytics.h"
#include "platform/DeviceHelper.h"
#include "platform/NotificationScheduler.h"
#include "platform/PurchaseService.h"

namespace servicestest {

struct FakeAds : platform::AdService {
    bool available = true;
    bool initialized = false;
    std::vector<int> interstitials;  // placements, in order
    std::vector<int> rewardedShown;
    std::vector<int> loads;
    std::vector<bool> consents;
    std::vector<int> bannersCreated;
    std::vector<std::pair<int, int>> bannersShown;
    int hides = 0;
    bool hideThrows = false;

    void Initialize(bool userConsent) override {
        consents.push_back(userConsent);
        initialized = true;
    }
    bool IsInitialized() const override { return initialized; }
    bool IsRewardedVideoAvailable(int) const override { return available; }
    void LoadRewardedVideo(int placement) override { loads.push_back(placement); }
    void ShowRewardedVideo(int placement) override { rewardedShown.push_back(placement); }
    void ShowInterstitial(int placement) override { interstitials.push_back(placement); }
    void CreateBanner(int id) override { bannersCreated.push_back(id); }
    void ShowBanner(int id, int placement) override { bannersShown.emplace_back(id, placement); }
    void HideBanner(int) override {
        ++hides;
        if (hideThrows) throw std::runtime_error("no such banner");
    }
    // The player watched the video to the end.
    void Complete() { OnRewardedVideoCompleted.Invoke(); }
};

struct FakeDevice : platform::DeviceHelper {
    int exitDialogs = 0;
    std::vector<std::string> toasts;
    std::vector<std::string>* order = nullptr;  // "exit dialog", shared with what follows it
    void ShowExitDialog() override {
        ++exitDialogs;
        if (order) order->push_back("exit dialog");
    }
    void ShowToast(std::string_view text) override { toasts.emplace_back(text); }
};

struct FakeAnalytics : platform::AnalyticsService {
    std::vector<std::string> events;
    bool fails = false;
    void LogEvent(std::string_view name) override {
        if (fails) throw std::runtime_error("analytics is down");
        events.emplace_back(name);
    }
    void LogEvent(std::string_view name, std::string_view parameter, int64_t value) override {
        if (fails) throw std::runtime_error("analytics is down");
        events.push_back(std::string(name) + "(" + std::string(parameter) + "=" + std::to_string(value) + ")");
    }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
        if (fails) throw std::runtime_error("analytics is down");
        events.push_back(std::string(name) + "(" + std::string(parameter) + "=" + std::string(value) + ")");
    }
};

struct FakeSocial : platform::SocialSdk {
    bool initialized = false;
    bool fails = false;
    int activations = 0;
    std::vector<std::string> events;
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override {
        initialized = true;
        if (done) done();
    }
    void ActivateApp() override { ++activations; }
    void LogAppEvent(std::string_view name, float) override {
        if (fails) throw std::runtime_error("the social SDK is down");
        events.emplace_back(name);
    }
};

struct FakeScheduler : platform::NotificationScheduler {
    std::vector<int> cancelled;
    std::vector<platform::NotificationParams> scheduled;
    int updates = 0;
    bool cancelThrows = false;
    bool scheduleThrows = false;
    void Cancel(int identifier) override {
        if (cancelThrows) throw std::runtime_error("no timers");
        cancelled.push_back(identifier);
    }
    void Schedule(const platform::NotificationParams& n) override {
        if (scheduleThrows) throw std::runtime_error("no timers");
        scheduled.push_back(n);
    }
    void Update(std::chrono::system_clock::time_point) override { ++updates; }
};

// A store that knows the products it was given, with the prices the test sets.
struct FakeStore : platform::PurchaseService, platform::StoreController, platform::ExtensionProvider {
    platform::StoreListener* listener = nullptr;
    std::vector<platform::ProductDefinition> registered;
    std::vector<platform::Product> products;
    int initializations = 0;
    std::vector<std::pair<std::string, std::string>> started;  // id, payload
    std::vector<std::string> confirmed;                       // transaction ids
    int detached = 0;

    // PurchaseService
    void Initialize(platform::StoreListener& l, std::vector<platform::ProductDefinition> defs) override {
        ++initializations;
        listener = &l;
        registered = std::move(defs);
    }
    void Detach(platform::StoreListener& l) override {
        if (listener == &l) listener = nullptr;
        ++detached;
    }
    // The service answers: the products, each priced "<price>" in USD.
    void Ready(const std::vector<std::string>& prices = {}) {
        products.clear();
        for (size_t i = 0; i < registered.size(); ++i) {
            platform::Product p;
            p.definition = registered[i];
            p.metadata.isoCurrencyCode = "USD";
            p.metadata.localizedPriceString = i < prices.size() ? prices[i] : "0.99";
            p.metadata.localizedPrice = 0.99;
            p.availableToPurchase = true;
            products.push_back(p);
        }
        if (listener) listener->OnInitialized(*this, *this);
    }
    // StoreController
    const std::vector<platform::Product>& all() const override { return products; }
    const platform::Product* WithID(std::string_view id) const override {
        for (const auto& p : products)
            if (p.definition.id == id) return &p;
        return nullptr;
    }
    void InitiatePurchase(const platform::Product& product, std::string payload) override {
        started.emplace_back(product.definition.id, std::move(payload));
    }
    void ConfirmPendingPurchase(const platform::Product&, std::string_view transactionID) override {
        confirmed.emplace_back(transactionID);
    }
    // ExtensionProvider: this platform restores nothing.
    bool CanRestoreTransactions() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override { done(false); }

    // A paid purchase arrives.
    platform::PurchaseProcessingResult Deliver(std::string_view id, std::string txn, std::string payload = {}) {
        platform::PurchaseEvent e;
        if (const auto* p = WithID(id)) {
            e.product = *p;
        } else {
            e.product.definition = {std::string(id), std::string(id), platform::ProductType::Consumable};
        }
        e.transactionID = std::move(txn);
        e.payload = std::move(payload);
        return listener->ProcessPurchase(e);
    }
    void Fail(std::string_view id, platform::PurchaseFailureReason reason) {
        platform::Product p;
        if (const auto* known = WithID(id)) p = *known;
        else p.definition = {std::string(id), std::string(id), platform::ProductType::Consumable};
        listener->OnPurchaseFailed(p, reason);
    }
};

}  // namespace servicestest
