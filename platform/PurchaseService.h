#pragma once
// The purchase service: the game registers its products by identifier and type, the service
// answers later with their prices, runs purchases and delivers each paid purchase until the
// game says it is processed. Everything it hands over is untrusted: identifiers and prices are
// checked by the game against its own catalogue.
//
// The desktop service is a test store (a payment sheet that charges nothing, receipts kept in
// the data folder); a scripted one lets a test decide every answer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;  // the store's own name for it; the id when it has none
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    double localizedPrice = 0.0;
    std::string localizedPriceString;  // "0.99", as the store shows it
    std::string isoCurrencyCode;       // "USD"
    std::string localizedTitle;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
};

// A paid purchase. `payload` is what the game handed over when it started the purchase (what an
// offer pack held), kept with the receipt.
struct PurchaseEvent {
    Product product;
    std::string transactionID;
    std::string payload;
};

enum class PurchaseProcessingResult {
    Complete,  // granted: the service never delivers it again
    Pending,   // not yet: delivered again later (ConfirmPendingPurchase, or the next start)
};
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);

class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const std::vector<Product>& all() const = 0;
    virtual const Product* WithID(std::string_view id) const = 0;
    virtual void InitiatePurchase(const Product& product, std::string payload = {}) = 0;
    // A purchase answered Pending is processed now.
    virtual void ConfirmPendingPurchase(const Product& product, std::string_view transactionID) = 0;
};

class ExtensionProvider {
public:
    virtual ~ExtensionProvider() = default;
    // Restoring earlier purchases: only some platforms have it.
    virtual bool CanRestoreTransactions() const = 0;
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    // Registers the products; the listener hears the outcome later, on the main thread, and
    // from then on every purchase. A purchase paid in an earlier run and never processed is
    // delivered again after the start.
    virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
    // The listener goes away: nothing more is delivered to it.
    virtual void Detach(StoreListener& listener) = 0;
};

// Shows the test store's payment sheet over the game, reached on engine::Services. `answered`
// is called once, on the main thread.
enum class PaymentAnswer { Confirm, Cancel, Fail };
class PaymentSheetPresenter {
public:
    virtual ~PaymentSheetPresenter() = default;
    virtual bool Present(const Product& product, std::function<void(PaymentAnswer)> answered) = 0;
};

}  // namespace platform
