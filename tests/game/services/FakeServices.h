#pragma once
// What the platform's scripted services leave out: a device helper (exit dialog and toast) that
// counts what it was asked; and the scripted purchase service driven the way these tests speak
// of the store (prices for the registered products, a purchase delivered by identifier).
#include <string>
#include <string_view>
#include <vector>

#include "platform/DeviceHelper.h"
#include "platform/ScriptedAdService.h"
#include "platform/ScriptedPurchaseService.h"

namespace servicestest {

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

using AdCall = platform::ScriptedAdService::CallKind;

// An ad service with a rewarded video ready (or not) at the rewarded placement.
inline std::shared_ptr<platform::ScriptedAdService> AdsWithVideo(bool ready = true) {
    auto ads = std::make_shared<platform::ScriptedAdService>();
    ads->SetRewardedVideoAvailable(4, ready);
    return ads;
}

// The store answers: every registered product, available, priced "<price>" in USD.
inline std::vector<platform::Product> Priced(const std::vector<platform::ProductDefinition>& registered,
                                             const std::vector<std::string>& prices = {}) {
    std::vector<platform::Product> products;
    for (size_t i = 0; i < registered.size(); ++i) {
        platform::Product p;
        p.definition = registered[i];
        p.metadata.isoCurrencyCode = "USD";
        p.metadata.localizedPriceString = i < prices.size() ? prices[i] : "0.99";
        p.metadata.localizedPrice = 0.99;
        p.availableToPurchase = true;
        products.push_back(p);
    }
    return products;
}

inline void Ready(platform::ScriptedPurchaseService& store, const std::vector<std::string>& prices = {}) {
    store.SetCatalogue(Priced(store.Registered(), prices));
    store.SucceedInitialization();
}

// A paid purchase of `id` arrives; what the game answered.
inline platform::PurchaseProcessingResult Deliver(platform::ScriptedPurchaseService& store,
                                                  std::string_view id, std::string txn,
                                                  std::string payload = {}) {
    platform::PurchaseEvent e;
    if (const auto* p = store.WithID(id)) {
        e.product = *p;
    } else {
        e.product.definition = {std::string(id), std::string(id), platform::ProductType::Consumable};
    }
    e.transactionID = std::move(txn);
    e.payload = std::move(payload);
    store.Deliver(e);
    return store.Deliveries().back().result;
}

inline std::vector<std::string> ConfirmedTransactions(const platform::ScriptedPurchaseService& store) {
    std::vector<std::string> ids;
    for (const auto& c : store.Confirmations()) ids.push_back(c.transactionID);
    return ids;
}

}  // namespace servicestest
