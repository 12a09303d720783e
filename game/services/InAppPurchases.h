#pragma once
// The game's controller over the purchase service: registers the store's products once, gives
// the store labels their prices, starts purchases for a listener and tells it how each ended.
// It is the service's store listener.
//
// Grant exactly once: a purchase is granted only once the save is loaded and AdsManager
// listens; until then it waits (answered Pending). Each granted purchase's transaction id goes
// into the save with the grant, in one write; a purchase whose id the save already holds is
// answered Complete and grants nothing. A grant whose save did not reach the disk stays
// Pending and is saved again, so a crash between the grant and the store's receipt neither
// loses nor doubles it.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Services.h"
#include "game/services/SKU.h"
#include "platform/PurchaseService.h"

namespace game {

class InAppPurchasesCallBacks;

class InAppPurchases : public engine::Component, public platform::StoreListener {
public:
    static constexpr engine::ServiceName<InAppPurchases> instance{};

    // How long a grant waits for its save at most, and the most purchases kept waiting.
    static constexpr std::chrono::milliseconds kGrantSaveLimit{3000};
    static constexpr std::size_t kMostWaiting = 32;
    static constexpr std::size_t kMaxTransactionIdBytes = 128;
    static constexpr std::size_t kMaxPayloadBytes = 256;

    std::vector<SKU> SKUS;

    // The listener is told through InAppPurchasesCallBacks; an object that is not one
    // registers none. `payload` goes with the purchase and comes back with it (what an offer
    // pack holds).
    static void PurchaseItem(const std::string& sku, engine::Object* listener, std::string payload = {});
    static void BuyProductID(const std::string& productId, std::string payload = {});
    static void restorePurchases(engine::Object* listener);
    static void log(std::string_view msg);

    // The product's price data for the store labels; none before the service is ready, for an
    // identifier the catalogue lacks, or when what the service says is not a price.
    std::optional<platform::ProductMetadata> getProductMetaData(std::string_view sku);
    bool IsInitialized() const;
    // Once per run: a second call (a label refresh before the service answered) does nothing.
    void InitializePurchasing();
    platform::StoreController* get() const;
    void onRestoreTransactionsFinished(bool success);

    // AdsManager listens from its start: purchases waiting from an earlier run are granted then.
    void RegisterListener(engine::Object* listener);
    // Raised when the service has told the products (their prices can be shown).
    engine::Event<> OnProductsReady;

    // What is waiting, for the log and tests.
    size_t WaitingCount() const { return _waiting.size() + _unsaved.size(); }
    // The products with the catalogue's prices, as the desktop test store sells them.
    std::vector<platform::Product> CatalogueProducts() const;

    // StoreListener
    void OnInitialized(platform::StoreController& controller,
                       platform::ExtensionProvider& extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    const SKU* Find(std::string_view id) const;
    InAppPurchasesCallBacks* Listener() const;
    bool SaveLoaded() const;
    bool AlreadyGranted(const std::string& transactionID) const;
    // Grants what waits, now that the save is loaded and the listener is there.
    void GrantWaiting();
    platform::PurchaseProcessingResult Grant(const platform::PurchaseEvent& purchase);
    void Confirm(const platform::PurchaseEvent& purchase);
    engine::Routine SaveUnsaved();

    platform::StoreController* m_StoreController = nullptr;
    platform::ExtensionProvider* m_StoreExtensionProvider = nullptr;
    engine::Ref<engine::Object> callbackObj;
    bool _initStarted = false;
    // Delivered before the grant could be made (no save yet, no listener).
    std::vector<platform::PurchaseEvent> _waiting;
    // Granted, but the save that holds the grant is not on the disk yet.
    std::vector<platform::PurchaseEvent> _unsaved;
    engine::ScopedConnection _loaded;
};

}  // namespace game
