/*
 * Simulates a store for one listener at a time. Initialize attaches the listener and builds the
 * product list, and started purchases queue until AnswerPurchase takes the oldest. Successes,
 * repeats and purchases from an earlier run all go through DeliverNow, which records the
 * listener's result and updates the pending transactions. The listener is a plain pointer, so it
 * must call Detach before it is destroyed if the service may still use it.
 */
#include "platform/ScriptedPurchaseService.h"

#include <algorithm>
#include <utility>

namespace platform {

void ScriptedPurchaseService::SetCatalogue(std::vector<Product> products) {
    _catalogue = std::move(products);
    BuildProducts();
}

void ScriptedPurchaseService::BuildProducts() {
    // A catalogue that was set wins even when empty, and then nothing is offered. Rebuilding the
    // list invalidates pointers obtained earlier from WithID.
    if (_catalogue) {
        _products = *_catalogue;
        return;
    }
    _products.clear();
    for (const ProductDefinition& d : _registered) {
        Product p;
        p.definition = d;
        p.availableToPurchase = true;
        _products.push_back(std::move(p));
    }
}

void ScriptedPurchaseService::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
    ++_initializeCount;
    _listener = &listener;
    _registered = std::move(products);
    BuildProducts();
    if (_initializeAtOnce) SucceedInitialization();
}

void ScriptedPurchaseService::Detach(StoreListener& listener) {
    // A listener that has since been replaced is ignored, so its late Detach does not cut off the
    // new one.
    if (_listener == &listener) _listener = nullptr;
}

bool ScriptedPurchaseService::SucceedInitialization() {
    if (!_listener) return false;
    _initialized = true;
    _listener->OnInitialized(*this, *this);
    // Taken out before delivery, so a second successful start does not deliver them again, and
    // purchases added meanwhile wait for the next start.
    std::vector<PurchaseEvent> earlier = std::exchange(_earlierRun, {});
    for (const PurchaseEvent& e : earlier) DeliverNow(e);
    return true;
}

bool ScriptedPurchaseService::FailInitialization(InitializationFailureReason reason) {
    if (!_listener) return false;
    _listener->OnInitializeFailed(reason);
    return true;
}

const Product* ScriptedPurchaseService::WithID(std::string_view id) const {
    for (const Product& p : _products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void ScriptedPurchaseService::InitiatePurchase(const Product& product, std::string payload) {
    Started s{product.definition.id, std::move(payload)};
    _started.push_back(s);
    _waiting.push_back(std::move(s));
    if (_autoAnswer) AnswerPurchase(*_autoAnswer);
}

bool ScriptedPurchaseService::AnswerPurchase(Answer answer, PurchaseFailureReason failure) {
    if (_waiting.empty() || !_listener) return false;
    Started s = std::move(_waiting.front());
    // Removed before the listener is called, so a callback that answers or starts purchases does
    // not meet this one again.
    _waiting.pop_front();
    Product product;
    if (const Product* known = WithID(s.productId)) {
        product = *known;
    } else {
        // The catalogue may have changed since the purchase began; the listener then gets a bare
        // product with only its identifiers filled in.
        product.definition.id = s.productId;
        product.definition.storeSpecificId = s.productId;
    }
    if (answer == Answer::Success) {
        // Only successes use up a number: success, cancel, success gives scripted-1 and
        // scripted-2.
        PurchaseEvent e{std::move(product), "scripted-" + std::to_string(_nextTransaction++),
                        std::move(s.payload)};
        _lastSuccess = e;
        return DeliverNow(e);
    }
    _listener->OnPurchaseFailed(product,
                                answer == Answer::Cancel ? PurchaseFailureReason::UserCancelled : failure);
    return true;
}

bool ScriptedPurchaseService::DeliverLastAgain() {
    if (!_lastSuccess) return false;
    return DeliverNow(*_lastSuccess);
}

bool ScriptedPurchaseService::Deliver(PurchaseEvent purchase) {
    return DeliverNow(purchase);
}

void ScriptedPurchaseService::AddPendingFromEarlierRun(PurchaseEvent purchase) {
    _earlierRun.push_back(std::move(purchase));
}

bool ScriptedPurchaseService::DeliverNow(const PurchaseEvent& purchase) {
    if (!_listener) return false;
    const PurchaseProcessingResult result = _listener->ProcessPurchase(purchase);
    // Recorded once the listener has returned, so a ProcessPurchase that throws leaves no delivery
    // behind.
    _deliveries.push_back({purchase, result});
    const bool known =
        std::find(_pendingIds.begin(), _pendingIds.end(), purchase.transactionID) != _pendingIds.end();
    // A transaction answered Pending twice is listed once, so a single confirmation clears it.
    if (result == PurchaseProcessingResult::Pending && !known) _pendingIds.push_back(purchase.transactionID);
    if (result == PurchaseProcessingResult::Complete) std::erase(_pendingIds, purchase.transactionID);
    return true;
}

void ScriptedPurchaseService::ConfirmPendingPurchase(const Product& product, std::string_view transactionID) {
    _confirmations.push_back({product.definition.id, std::string(transactionID)});
    // An unknown transaction changes nothing here, though its confirmation is still recorded.
    std::erase(_pendingIds, std::string(transactionID));
}

void ScriptedPurchaseService::RestoreTransactions(std::function<void(bool)> done) {
    ++_restoreCount;
    if (!done) return;
    // Without restore support the answer is false, whatever result was set.
    done(_restoreSupported && _restoreResult);
}

}  // namespace platform
