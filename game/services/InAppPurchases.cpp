/*
 * Sells the products in SKUS through the platform's purchase service and records each granted
 * transaction in the save, so that a repeated delivery is not paid again. Start sets up the store,
 * OnInitialized brings its controller, and purchases begun by BuyProductID come back to
 * ProcessPurchase. One that cannot be granted yet waits in _waiting for a loaded save and a
 * listener; one granted but not yet on the disk waits in _unsaved. Both are answered Pending and
 * closed later through Confirm.
 */
#include "game/services/InAppPurchases.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/core/PersistData.h"
#include "game/core/RecordFields.h"
#include "game/services/AdsManager.h"
#include "game/services/CustomAnalytics.h"
#include "platform/StoreCatalogue.h"

namespace game {

namespace {

platform::PurchaseService* Service() {
    return engine::Services::Get<platform::PurchaseService>();
}

// What a service hands over is checked before the game keeps it or shows it.
bool PlainText(std::string_view text, std::size_t most) {
    // The limit is in bytes and inclusive. Control characters are refused, but bytes of 0x80 and
    // above pass, so a price with a euro sign is accepted.
    if (text.empty() || text.size() > most) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xE2 is negative and would fail the test
        // against 0x20 without this cast.
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b != 0x7f;
    });
}

// Checks the form only: "USD" passes, "usd" and "US" do not, and three capitals that name no
// currency would pass.
bool CurrencyCode(std::string_view code) {
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

void InAppPurchases::log(std::string_view msg) {
    engine::Debug::Log(msg);
}

void InAppPurchases::Awake() {
    // The first object becomes the instance; a later one destroys its own game object.
    if (!instance) {
        engine::Services::Refer(*this);
    } else if (instance != this) {
        engine::GameObject::Destroy(gameObject());
    }
    if (!gameObject()->parent()) gameObject()->DontDestroyOnLoad();
}

void InAppPurchases::OnEnable() {
    // The store can deliver a purchase before the save is loaded; this grants those that waited
    // for it.
    _loaded = PersistData::OnloadDataComplete.Connect([this] { GrantWaiting(); });
}

void InAppPurchases::Start() {
    // Kept as the phone does it; the desktop front-end decides what a window at rest does.
    engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
    if (!m_StoreController) {
        log("Initin IAP");
        InitializePurchasing();
        log("Init IAP Done");
    }
}

void InAppPurchases::OnDestroy() {
    // A duplicate destroyed by Awake ends here, so it cannot detach the store from the real
    // instance.
    if (instance != this) return;
    // The service was given a reference to this object in Initialize and must let go of it before
    // the object is gone.
    if (platform::PurchaseService* service = Service(); service && _initStarted) service->Detach(*this);
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    engine::Services::ResetIf(this);
}

// OnInitialized sets both together: buying needs the controller, restoring the extensions.
bool InAppPurchases::IsInitialized() const {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

platform::StoreController* InAppPurchases::get() const {
    return m_StoreController;
}

void InAppPurchases::InitializePurchasing() {
    // _initStarted covers the time between the request and the store's answer, when the pointers
    // are still null and a second request must not go out.
    if (IsInitialized() || _initStarted) return;
    platform::PurchaseService* service = Service();
    // _initStarted is still false here, so a later call, such as one from getProductMetaData,
    // tries again.
    if (!service) {
        log("InAppPurchases: no purchase service; the store has no prices");
        return;
    }
    std::vector<platform::ProductDefinition> products;
    for (const SKU& sku : SKUS) {
        // CatalogueProducts leaves subscriptions out in the same way, so the test store offers the
        // same products that are asked for here.
        if (sku.productType == platform::ProductType::Subscription) continue;
        products.push_back({sku.ID, sku.ID, sku.productType});
    }
    // Set before Initialize, in case the service answers within that call. The catalogue is also
    // put in place first, so that a store reading it during Initialize finds it.
    _initStarted = true;
    // The desktop test store sells what the designer data prices, unless it was given a
    // catalogue of its own.
    if (!engine::Services::Get<platform::StoreCatalogue>())
        engine::Services::Set<platform::StoreCatalogue>(
            std::make_shared<platform::StoreCatalogue>(platform::StoreCatalogue{CatalogueProducts()}));
    service->Initialize(*this, std::move(products));
    log(fmt::format("SKU List Size::{}", SKUS.size()));
}

std::vector<platform::Product> InAppPurchases::CatalogueProducts() const {
    std::vector<platform::Product> out;
    for (const SKU& sku : SKUS) {
        if (sku.productType == platform::ProductType::Subscription) continue;
        platform::Product p;
        p.definition = {sku.ID, sku.ID, sku.productType};
        p.metadata.localizedPrice = sku.price;
        p.metadata.localizedPriceString = sku.localizedPriceString;
        p.metadata.isoCurrencyCode = sku.isoCurrencyCode;
        // BuyProductID refuses a product without this flag, and getProductMetaData gives no prices
        // when no product has it.
        p.availableToPurchase = true;
        out.push_back(std::move(p));
    }
    return out;
}

// The result points into SKUS and holds only while that list is unchanged. Null means the game
// does not sell the product; of two entries with one ID the first is found.
const SKU* InAppPurchases::Find(std::string_view id) const {
    for (const SKU& sku : SKUS)
        if (sku.ID == id) return &sku;
    return nullptr;
}

// The listener is kept as a plain engine object, so its interface is looked up at each use. Null
// means nobody can receive goods, and a purchase then waits.
InAppPurchasesCallBacks* InAppPurchases::Listener() const {
    return dynamic_cast<InAppPurchasesCallBacks*>(callbackObj.Get());
}

void InAppPurchases::RegisterListener(engine::Object* listener) {
    // An object without the callback interface clears the earlier listener instead of leaving it
    // in place.
    callbackObj = dynamic_cast<InAppPurchasesCallBacks*>(listener) ? listener : nullptr;
    GrantWaiting();
}

// ---- purchases ----------------------------------------------------------------------------

void InAppPurchases::PurchaseItem(const std::string& sku, engine::Object* listener, std::string payload) {
    if (!listener) return;
    InAppPurchases* self = instance;
    if (!self) {
        log("BuyProductID FAIL. Not initialized.");
        return;
    }
    // Set before the purchase starts, because the goods go to the listener registered when the
    // delivery arrives, not to one remembered with the purchase.
    self->callbackObj = dynamic_cast<InAppPurchasesCallBacks*>(listener) ? listener : nullptr;
    BuyProductID(sku, std::move(payload));
}

void InAppPurchases::BuyProductID(const std::string& productId, std::string payload) {
    InAppPurchases* self = instance;
    if (!self || !self->IsInitialized()) {
        log("BuyProductID FAIL. Not initialized.");
        return;
    }
    const platform::Product* product = self->m_StoreController->WithID(productId);
    // The product must be known to the store, on sale now, and listed in SKUS. The last matters
    // because ProcessPurchase grants nothing for an unlisted product, even when it has been paid
    // for.
    if (!product || !product->availableToPurchase || !self->Find(productId)) {
        log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        return;
    }
    // A payload over the limit is dropped whole, not cut, and the purchase goes on without it.
    if (payload.size() > kMaxPayloadBytes) payload.clear();
    log(fmt::format("Purchasing product asychronously: '{}'", product->definition.id));
    self->m_StoreController->InitiatePurchase(*product, std::move(payload));
}

bool InAppPurchases::SaveLoaded() const {
    const PersistData* persist = PersistData::instance;
    // A save without a world, or one PersistData refuses to write, counts as not loaded, because a
    // grant made into it could not be kept.
    return persist && persist->GameData && HoldsWorld(*persist->GameData) && !persist->SaveRefusal();
}

bool InAppPurchases::AlreadyGranted(const std::string& transactionID) const {
    // Without a save the answer is false, which means unknown, not new. ProcessPurchase therefore
    // tests SaveLoaded before it grants.
    const PersistData* persist = PersistData::instance;
    if (!persist || !persist->GameData) return false;
    const auto& granted = persist->GameData->GrantedPurchases;
    return std::find(granted.begin(), granted.end(), transactionID) != granted.end();
}

// Complete lets the store close the transaction; Pending keeps it open until Confirm. The checks
// run from refusing to granting, so Grant is reached only by a known product with a usable, new
// transaction id, a loaded save and a listener.
platform::PurchaseProcessingResult InAppPurchases::ProcessPurchase(const platform::PurchaseEvent& purchase) {
    using Result = platform::PurchaseProcessingResult;
    const std::string& id = purchase.product.definition.id;
    if (!Find(id)) {
        // Nothing the game sells: nothing is granted, and the store may forget it.
        log(fmt::format("ProcessPurchase: FAIL. Unrecognized product: '{}'", id.substr(0, 64)));
        return Result::Complete;
    }
    // The transaction id is what tells a repeat from a new purchase, so nothing is granted without
    // one.
    if (!PlainText(purchase.transactionID, kMaxTransactionIdBytes)) {
        engine::Debug::LogError(
            "InAppPurchases: a purchase of {} without a usable transaction id is kept waiting", id);
        return Result::Pending;
    }
    // Already being saved: it is granted, and Complete once the save is on the disk.
    for (const auto& u : _unsaved)
        if (u.transactionID == purchase.transactionID) return Result::Pending;
    // Has to follow the test on _unsaved: Grant lists the id in memory before the save is written,
    // so asking here first would answer Complete for a grant not yet on the disk.
    if (AlreadyGranted(purchase.transactionID)) {
        log(fmt::format("InAppPurchases: {} ({}) was granted before; nothing more is paid", id,
                        purchase.transactionID));
        return Result::Complete;
    }
    if (!SaveLoaded() || !Listener()) {
        const bool known = std::any_of(
            _waiting.begin(), _waiting.end(),
            [&](const platform::PurchaseEvent& w) { return w.transactionID == purchase.transactionID; });
        // A repeat is not queued twice. When the queue is full the purchase is not kept here, but
        // the Pending answer still leaves it open with the store.
        if (!known && _waiting.size() < kMostWaiting) _waiting.push_back(purchase);
        log(fmt::format("InAppPurchases: {} waits for the {} before it is granted", id,
                        SaveLoaded() ? "store" : "save to load"));
        return Result::Pending;
    }
    return Grant(purchase);
}

// The caller must have ruled out a repeat, as nothing here checks for one. The goods are delivered
// and the id recorded before the save, so that one save holds both.
platform::PurchaseProcessingResult InAppPurchases::Grant(const platform::PurchaseEvent& purchase) {
    using Result = platform::PurchaseProcessingResult;
    const std::string& id = purchase.product.definition.id;
    InAppPurchasesCallBacks* listener = Listener();
    PersistData* persist = PersistData::instance;
    if (!listener || !persist || !persist->GameData) return Result::Pending;
    // Checked again because this payload comes from the store and need not be the one BuyProductID
    // passed.
    const std::string payload =
        purchase.payload.size() <= kMaxPayloadBytes ? purchase.payload : std::string();
    listener->PurchaseDelivered(id, payload);
    log("InAppPurchases::callbackObj.PurchaseSuccessful");
    try {
        const auto& m = purchase.product.metadata;
        CustomAnalytics::logInAppPurchase(id, m.localizedPrice, m.isoCurrencyCode);
    } catch (...) {
        // The grant is made; a report that fails changes nothing.
    }
    auto& granted = persist->GameData->GrantedPurchases;
    granted.push_back(purchase.transactionID);
    // The oldest ids go first: with a limit of 3, the list a, b, c, d becomes b, c, d.
    if (granted.size() > kMostGrantedPurchases)
        granted.erase(granted.begin(), granted.end() - static_cast<std::ptrdiff_t>(kMostGrantedPurchases));
    // Complete is answered only after the save has succeeded. If the game ends earlier, the
    // transaction is still open with the store.
    if (persist->SaveAndWait(kGrantSaveLimit)) return Result::Complete;
    engine::Debug::LogWarning("InAppPurchases: the grant of {} is not on the disk yet; it is saved again",
                              id);
    _unsaved.push_back(purchase);
    // The first entry starts the routine; later ones are picked up by its loop, so they need none
    // of their own.
    if (gameObject()->activeInHierarchy() && _unsaved.size() == 1)
        StartCoroutine(SaveUnsaved(), "SaveUnsaved");
    return Result::Pending;
}

engine::Routine InAppPurchases::SaveUnsaved() {
    while (!_unsaved.empty()) {
        // Waits first, since a save has just failed, and in real time, so a stopped game clock
        // does not hold it up.
        co_await engine::WaitRealtime(5.0f);
        PersistData* persist = PersistData::instance;
        // The list stays as it is after a failure, and the next attempt follows 5 seconds later,
        // with no limit on their number.
        if (!persist || !persist->SaveAndWait(kGrantSaveLimit)) continue;
        // Taken out before confirming, because the store may deliver another purchase during
        // Confirm and so change _unsaved. One save covers all entries, as their ids lie in the
        // same game data.
        auto saved = std::move(_unsaved);
        // A moved-from vector has no guaranteed content; clearing it makes sure the loop condition
        // sees it empty.
        _unsaved.clear();
        for (const auto& p : saved) Confirm(p);
    }
}

void InAppPurchases::Confirm(const platform::PurchaseEvent& purchase) {
    // Without a controller the transaction stays open with the store; if it is delivered again,
    // AlreadyGranted keeps it from being paid twice.
    if (m_StoreController)
        m_StoreController->ConfirmPendingPurchase(purchase.product, purchase.transactionID);
}

void InAppPurchases::GrantWaiting() {
    // Called both when the save has loaded and when a listener registers; whichever comes last
    // finds both conditions met and does the work.
    if (_waiting.empty() || !SaveLoaded() || !Listener()) return;
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (const auto& p : waiting) {
        // Asked again because the save may not have been loaded when the purchase arrived, so its
        // list of granted ids could not be read then.
        if (AlreadyGranted(p.transactionID)) {
            Confirm(p);
            continue;
        }
        // When the save is late, Grant has put the purchase in _unsaved, and SaveUnsaved confirms
        // it instead.
        if (Grant(p) == platform::PurchaseProcessingResult::Complete) Confirm(p);
    }
}

void InAppPurchases::OnPurchaseFailed(const platform::Product& product,
                                      platform::PurchaseFailureReason reason) {
    if (InAppPurchasesCallBacks* listener = Listener()) listener->PurchaseFailed(product.definition.id);
    log(fmt::format("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                    product.definition.storeSpecificId.substr(0, 64), platform::ToString(reason)));
}

// ---- the service's answers ----------------------------------------------------------------

void InAppPurchases::OnInitialized(platform::StoreController& controller,
                                   platform::ExtensionProvider& extensions) {
    log("OnInitialized: PASS");
    // Both pointers are borrowed from the service, and are set before OnProductsReady so that its
    // handlers can already ask for prices.
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
    OnProductsReady.Invoke();
}

void InAppPurchases::OnInitializeFailed(platform::InitializationFailureReason reason) {
    log(fmt::format("OnInitializeFailed InitializationFailureReason:{}", platform::ToString(reason)));
}

std::optional<platform::ProductMetadata> InAppPurchases::getProductMetaData(std::string_view sku) {
    if (!m_StoreController) {
        // Asking for a price too early starts the setup and gives none; OnProductsReady tells when
        // to ask again.
        InitializePurchasing();
        return std::nullopt;
    }
    if (!Find(sku)) return std::nullopt;
    const auto& all = m_StoreController->all();
    // With nothing on sale in the whole catalogue, no price is given, even for a product the store
    // knows.
    if (std::none_of(all.begin(), all.end(),
                     [](const platform::Product& p) { return p.availableToPurchase; }))
        return std::nullopt;
    const platform::Product* product = m_StoreController->WithID(sku);
    if (!product) return std::nullopt;
    const platform::ProductMetadata& m = product->metadata;
    // A code of "USD", a text of "$4.99" and a price of 4.99 pass, and so does a price of 0. NaN
    // needs the isfinite test because it is not less than 0 either. The 16 counts bytes, not
    // characters.
    if (!CurrencyCode(m.isoCurrencyCode) || !PlainText(m.localizedPriceString, 16) ||
        !std::isfinite(m.localizedPrice) || m.localizedPrice < 0.0) {
        log(fmt::format("InAppPurchases: the store's price of {} is not one; no price is shown", sku));
        return std::nullopt;
    }
    return m;
}

// ---- restoring ----------------------------------------------------------------------------

void InAppPurchases::restorePurchases(engine::Object* listener) {
    if (!listener) return;
    InAppPurchases* self = instance;
    if (!self) return;
    self->callbackObj = dynamic_cast<InAppPurchasesCallBacks*>(listener) ? listener : nullptr;
    if (!self->IsInitialized()) {
        log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    if (self->m_StoreExtensionProvider->CanRestoreTransactions()) {
        log("RestorePurchases started ...");
        self->m_StoreExtensionProvider->RestoreTransactions([](bool result) {
            log(fmt::format(
                "RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
                result ? "true" : "false"));
            // The instance is looked up again because this object may have been destroyed before
            // the restore ends.
            if (InAppPurchases* again = instance) again->onRestoreTransactionsFinished(result);
        });
        return;
    }
    log(fmt::format("RestorePurchases FAIL. Not supported on this platform. Current = {}",
                    engine::Application::platformName()));
}

// Reports only how the restore ended, with the word "restored" where a product id would stand;
// restored goods themselves are granted through ProcessPurchase.
void InAppPurchases::onRestoreTransactionsFinished(bool success) {
    InAppPurchasesCallBacks* listener = Listener();
    if (!listener) return;
    if (!success) {
        // A restore that failed restored nothing: it is told as a failure.
        listener->PurchaseFailed("restored");
        log("InAppPurchases::callbackObj.PurchaseFailed");
        return;
    }
    listener->PurchaseSuccessful("restored");
    log("InAppPurchases::callbackObj.PurchaseSuccessful");
}

}  // namespace game
