#pragma once
// A purchase service driven by a test. The test sets the store's catalogue, ends the start-up
// with a success or a failure, answers each purchase, and can deliver a purchase twice or one
// left pending from an earlier run. Everything the game answers is recorded. All calls into the
// listener happen in the test's call, on its thread.
#include "platform/PurchaseService.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ScriptedPurchaseService : public PurchaseService, public StoreController, public ExtensionProvider {
public:
    // --- The script ---
    // What the store knows, prices and availability included, handed over as it stands (it may
    // hold products the game never registered). Without one the store offers every registered
    // product, available, without a price.
    void SetCatalogue(std::vector<Product> products);
    // Ends the start-up: the listener's OnInitialized, then every purchase left pending from an
    // earlier run is delivered. False when no listener waits.
    bool SucceedInitialization();
    bool FailInitialization(InitializationFailureReason reason);
    // Initialize ends at once with a success.
    void InitializeAtOnce(bool atOnce) { _initializeAtOnce = atOnce; }

    enum class Answer { Success, Cancel, Fail };
    // Answers the oldest purchase still waiting: Success delivers it (ProcessPurchase), Cancel
    // reports UserCancelled, Fail the given reason. False when none waits or no listener is there.
    bool AnswerPurchase(Answer answer,
                        PurchaseFailureReason failure = PurchaseFailureReason::PaymentDeclined);
    // Every later purchase is answered at once this way (nothing: they wait for AnswerPurchase).
    void AnswerPurchasesWith(std::optional<Answer> answer) { _autoAnswer = answer; }
    // Delivers the last successful purchase again, same transaction (a store reporting it twice).
    bool DeliverLastAgain();
    // Delivers any purchase now, as the store would (untrusted: any product, any transaction).
    bool Deliver(PurchaseEvent purchase);
    // A purchase paid in an earlier run: delivered after the next successful start-up.
    void AddPendingFromEarlierRun(PurchaseEvent purchase);
    void SetRestoreSupported(bool supported) { _restoreSupported = supported; }
    // What RestoreTransactions answers (at once).
    void SetRestoreResult(bool success) { _restoreResult = success; }

    // --- What was asked and answered ---
    struct Started {
        std::string productId;
        std::string payload;
    };
    struct Delivery {
        PurchaseEvent purchase;
        PurchaseProcessingResult result;
    };
    struct Confirmation {
        std::string productId;
        std::string transactionID;
    };
    int InitializeCount() const { return _initializeCount; }
    const std::vector<ProductDefinition>& Registered() const { return _registered; }
    const std::vector<Started>& PurchasesStarted() const { return _started; }
    const std::vector<Delivery>& Deliveries() const { return _deliveries; }
    const std::vector<Confirmation>& Confirmations() const { return _confirmations; }
    // Transactions answered Pending and not confirmed since.
    std::vector<std::string> PendingTransactions() const { return _pendingIds; }
    int WaitingPurchases() const { return static_cast<int>(_waiting.size()); }
    int RestoreCount() const { return _restoreCount; }
    bool Attached() const { return _listener != nullptr; }

    // PurchaseService
    void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
    void Detach(StoreListener& listener) override;
    // StoreController
    const std::vector<Product>& all() const override { return _products; }
    const Product* WithID(std::string_view id) const override;
    void InitiatePurchase(const Product& product, std::string payload = {}) override;
    void ConfirmPendingPurchase(const Product& product, std::string_view transactionID) override;
    // ExtensionProvider
    bool CanRestoreTransactions() const override { return _restoreSupported; }
    void RestoreTransactions(std::function<void(bool)> done) override;

private:
    void BuildProducts();
    bool DeliverNow(const PurchaseEvent& purchase);

    StoreListener* _listener = nullptr;
    bool _initialized = false;
    bool _initializeAtOnce = false;
    std::optional<std::vector<Product>> _catalogue;
    std::vector<Product> _products;
    std::vector<ProductDefinition> _registered;
    std::deque<Started> _waiting;
    std::optional<Answer> _autoAnswer;
    std::optional<PurchaseEvent> _lastSuccess;
    std::vector<PurchaseEvent> _earlierRun;
    std::vector<Started> _started;
    std::vector<Delivery> _deliveries;
    std::vector<Confirmation> _confirmations;
    std::vector<std::string> _pendingIds;
    int _initializeCount = 0;
    int _restoreCount = 0;
    int _nextTransaction = 1;
    bool _restoreSupported = false;
    bool _restoreResult = true;
};

}  // namespace platform
