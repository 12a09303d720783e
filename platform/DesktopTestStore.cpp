/*
 * Runs a shop in which no money is charged: a purchase opens a payment sheet, a confirmed one
 * becomes a receipt in a file, and the listener is told. Initialize posts FinishInitialize, which
 * matches the registered products with the catalogue, loads the receipts and delivers the pending
 * ones again. InitiatePurchase leads through the sheet's answer to Answered, Write and Deliver. A
 * receipt stays pending until ProcessPurchase returns Complete or ConfirmPendingPurchase names it.
 * The counters _run and _sheetId turn away callbacks of an earlier start or sheet, and _alive
 * those that outlast the store.
 */
#include "platform/DesktopTestStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>
#include <utility>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/MainThreadQueue.h"
#include "platform/StoreCatalogue.h"

namespace platform {
namespace {

constexpr std::string_view kLog = "Test store: ";

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

DesktopTestStore::DesktopTestStore(const std::filesystem::path& dataFolder)
    : _file(dataFolder / ReceiptsFile::kFileName) {}

DesktopTestStore::~DesktopTestStore() = default;

// Replaces the catalogue, keeping the products that pass the checks in their given order. The flag
// is set even for an empty list, so FinishInitialize does not put the StoreCatalogue in its place.
void DesktopTestStore::SetCatalogue(std::vector<Product> products) {
    _catalogueSet = true;
    _catalogue.clear();
    for (Product& p : products) {
        // Refers into p, so it must not be read after p is moved into the catalogue below.
        const std::string& id = p.definition.id;
        // Counts the products accepted so far; refused and repeated ones do not use up the limit.
        if (_catalogue.size() >= kMaxProducts) {
            engine::Debug::LogWarning("{}more than {} products: {} and the rest are not sold", kLog,
                                      kMaxProducts, id.substr(0, ReceiptsFile::kMaxIdBytes));
            break;
        }
        if (!ReceiptsFile::ValidId(id)) {
            engine::Debug::LogWarning(
                "{}the product '{}' is not sold: its identifier is not 1 to {} letters, "
                "digits, '.', '_' or '-'",
                kLog, id.substr(0, ReceiptsFile::kMaxIdBytes), ReceiptsFile::kMaxIdBytes);
            continue;
        }
        if (std::any_of(_catalogue.begin(), _catalogue.end(),
                        [&](const Product& q) { return q.definition.id == id; })) {
            engine::Debug::LogWarning("{}the product {} is listed twice; the first one is sold", kLog, id);
            continue;
        }
        if (p.definition.storeSpecificId.empty()) p.definition.storeSpecificId = id;
        _catalogue.push_back(std::move(p));
    }
}

// Answers on a later main-thread turn, failures included. The listener is kept as a plain pointer,
// so it must live until it is detached or replaced. When called twice before that turn, the runs
// are 1 and 2: the first post finds _run at 2 and returns, and the second one answers.
void DesktopTestStore::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
    _listener = &listener;
    _registered = std::move(products);
    _sheetOpen = false;  // a sheet of an earlier start answers nothing any more
    const uint64_t run = ++_run;
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue::Post([this, alive, run] {
        if (!alive.expired()) FinishInitialize(run);
    });
}

void DesktopTestStore::Detach(StoreListener& listener) {
    // A listener that has already been replaced must not cut off its successor.
    if (_listener == &listener) _listener = nullptr;
}

void DesktopTestStore::FinishInitialize(uint64_t run) {
    if (run != _run || !_listener) return;
    if (!_catalogueSet) {
        if (const auto designed = engine::Services::Share<StoreCatalogue>()) SetCatalogue(designed->products);
    }
    _products.clear();
    // Each registered product is kept, sold or not. One that is not sold stays unavailable, so
    // WithID still finds it and a purchase fails as ProductUnavailable.
    for (const ProductDefinition& d : _registered) {
        Product p;
        p.definition = d;
        if (p.definition.storeSpecificId.empty()) p.definition.storeSpecificId = d.id;
        const auto sold = std::find_if(_catalogue.begin(), _catalogue.end(),
                                       [&](const Product& c) { return c.definition.id == d.id; });
        // A subscription is not sold here even when the catalogue lists it.
        if (sold != _catalogue.end() && d.type != ProductType::Subscription) {
            p.definition.storeSpecificId = sold->definition.storeSpecificId;
            p.metadata = sold->metadata;
            p.availableToPurchase = true;
        } else {
            engine::Debug::LogWarning("{}the product {} is not sold here", kLog,
                                      d.id.substr(0, ReceiptsFile::kMaxIdBytes));
        }
        _products.push_back(std::move(p));
    }
    // none_of is true for an empty list, so a start with no registered products fails here as
    // well.
    if (std::none_of(_products.begin(), _products.end(),
                     [](const Product& p) { return p.availableToPurchase; })) {
        _initialized = false;
        engine::Debug::LogWarning("{}none of the {} products registered is sold", kLog, _products.size());
        _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    // Set before OnInitialized, so the listener can start a purchase from inside that call.
    _initialized = true;
    // Read at every start: what is still pending is delivered again. A refused file was moved aside
    // and the receipts start over.
    _receipts = _file.Load().receipts;
    engine::Debug::Log("{}ready with {} products; {} receipts, {} of them pending", kLog, _products.size(),
                       _receipts.size(),
                       std::count_if(_receipts.begin(), _receipts.end(),
                                     [](const Receipt& r) { return r.state == Receipt::State::Pending; }));
    _listener->OnInitialized(*this, *this);
    // A copy, because delivering can complete a receipt, and Write may then erase elements of
    // _receipts under a running loop. It is made after OnInitialized, so what the listener
    // confirmed there is not delivered again.
    std::vector<Receipt> pending;
    for (const Receipt& r : _receipts)
        if (r.state == Receipt::State::Pending) pending.push_back(r);
    for (const Receipt& r : pending) {
        // Each delivery runs the listener's code, which may detach itself or start the store anew.
        if (run != _run || !_listener) break;
        Deliver(r);
    }
}

// The pointer goes stale when FinishInitialize rebuilds _products, so keep a copy for anything
// that lasts beyond the current call.
const Product* DesktopTestStore::WithID(std::string_view id) const {
    for (const Product& p : _products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

// Reports a failure on a later turn, so InitiatePurchase returns before the listener hears of it.
// The product is captured by value, as the caller's may be gone by then; the listener is looked up
// when the turn comes.
void DesktopTestStore::Fail(const Product& product, PurchaseFailureReason reason) {
    engine::Debug::Log("{}the purchase of {} failed: {}", kLog,
                       product.definition.id.substr(0, ReceiptsFile::kMaxIdBytes), ToString(reason));
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue::Post([this, alive, product, reason] {
        if (!alive.expired() && _listener) _listener->OnPurchaseFailed(product, reason);
    });
}

// Each refusal ends in Fail. Past the first checks the store goes on with its own entry, not the
// caller's product, so the caller's fields other than the identifier have no effect.
void DesktopTestStore::InitiatePurchase(const Product& product, std::string payload) {
    if (!_initialized) return Fail(product, PurchaseFailureReason::PurchasingUnavailable);
    const Product* known = WithID(product.definition.id);
    if (!known || !known->availableToPurchase)
        return Fail(product, PurchaseFailureReason::ProductUnavailable);
    if (payload.size() > ReceiptsFile::kMaxPayloadBytes) {
        engine::Debug::LogWarning("{}a purchase's payload of {} bytes is over {}", kLog, payload.size(),
                                  ReceiptsFile::kMaxPayloadBytes);
        return Fail(*known, PurchaseFailureReason::Unknown);
    }
    // Write does not drop pending receipts, so this limit is what keeps their number from growing
    // without end.
    const auto pending = std::count_if(_receipts.begin(), _receipts.end(),
                                       [](const Receipt& r) { return r.state == Receipt::State::Pending; });
    if (SheetOpen() || static_cast<std::size_t>(pending) >= kMaxPending)
        return Fail(*known, PurchaseFailureReason::ExistingPurchasePending);
    PaymentSheetPresenter* sheet = engine::Services::Get<PaymentSheetPresenter>();
    if (!sheet) {
        engine::Debug::LogWarning("{}no payment sheet can be shown", kLog);
        return Fail(*known, PurchaseFailureReason::PurchasingUnavailable);
    }
    // A copy for the callback, since a new start may rebuild _products while the sheet is open.
    const Product shown = *known;
    _sheetOpen = true;
    _sheet = sheet;
    // Numbers the sheets: if sheet 4 went away and sheet 5 was opened, a late answer from 4 no
    // longer equals _sheetId and is dropped.
    const uint64_t id = ++_sheetId;
    std::weak_ptr<int> alive = _alive;
    // Shared between this call and the callback with its copies, so a second answer, or one after
    // a failed Present, does nothing.
    auto once = std::make_shared<bool>(false);
    const uint64_t run = _run;
    const bool open =
        sheet->Present(shown, [this, alive, once, run, id, shown, payload](PaymentAnswer answer) {
            if (alive.expired() || *once) return;
            *once = true;
            // A sheet given up (another start, or a newer sheet after it went away) answers nothing.
            if (run != _run || id != _sheetId) return;
            // Cleared before the answer is handled, so the listener can begin the next purchase
            // from ProcessPurchase without meeting ExistingPurchasePending.
            _sheetOpen = false;
            Answered(answer, shown, payload);
        });
    if (!open) {
        *once = true;
        _sheetOpen = false;
        return Fail(shown, PurchaseFailureReason::PurchasingUnavailable);
    }
    engine::Debug::Log("{}the payment sheet for {} is open", kLog, shown.definition.id);
}

bool DesktopTestStore::SheetOpen() const {
    // A sheet that went away without an answer (a scene left) holds nothing up any more.
    return _sheetOpen && engine::Services::Get<PaymentSheetPresenter>() == _sheet;
}

// Cancel and Fail leave no trace in the receipts; Confirm stores a pending receipt and delivers
// it.
void DesktopTestStore::Answered(PaymentAnswer answer, const Product& product, const std::string& payload) {
    switch (answer) {
        case PaymentAnswer::Cancel:
            return Fail(product, PurchaseFailureReason::UserCancelled);
        case PaymentAnswer::Fail:
            return Fail(product, PurchaseFailureReason::PaymentDeclined);
        case PaymentAnswer::Confirm:
            break;
    }
    Receipt receipt{NewTransactionID(), product.definition.id, payload, Receipt::State::Pending,
                    NowSeconds()};
    _receipts.push_back(receipt);
    // On the disk before the game hears of it: a kill from here on delivers it again at the next start.
    Write();
    engine::Debug::Log("{}{} paid (no money is charged), transaction {}", kLog, product.definition.id,
                       receipt.transactionID);
    // Passes the local receipt and not the element in _receipts, which the listener's calls back
    // into the store may move or erase.
    Deliver(receipt);
}

// Hands one receipt to the listener, which may see the same transaction again after a later start
// if it did not complete it.
void DesktopTestStore::Deliver(const Receipt& receipt) {
    if (!_listener) return;
    PurchaseEvent event;
    if (const Product* p = WithID(receipt.productID)) {
        event.product = *p;
    } else {
        // A receipt from an earlier run may name a product that is no longer registered; it is
        // still delivered, with its identifier for both ids and as a consumable.
        event.product.definition = {receipt.productID, receipt.productID, ProductType::Consumable};
    }
    event.transactionID = receipt.transactionID;
    event.payload = receipt.payload;
    PurchaseProcessingResult result = PurchaseProcessingResult::Pending;
    try {
        result = _listener->ProcessPurchase(event);
    } catch (const std::exception& e) {
        engine::Debug::LogError("{}processing {} failed ({}); it stays pending", kLog, receipt.transactionID,
                                e.what());
        // The receipt was not marked, so the next successful start delivers it again.
        return;
    }
    if (result == PurchaseProcessingResult::Complete) MarkCompleted(receipt.transactionID);
}

// Looks the receipt up by its identifier because positions may have changed during
// ProcessPurchase. One already completed is left alone, so a listener that confirms inside
// ProcessPurchase and then returns Complete causes one write, not two.
void DesktopTestStore::MarkCompleted(const std::string& transactionID) {
    const auto it = std::find_if(_receipts.begin(), _receipts.end(),
                                 [&](const Receipt& r) { return r.transactionID == transactionID; });
    if (it == _receipts.end() || it->state == Receipt::State::Completed) return;
    it->state = Receipt::State::Completed;
    Write();
}

// Transaction and product must both match a pending receipt; a second confirmation finds none and
// just logs a warning.
void DesktopTestStore::ConfirmPendingPurchase(const Product& product, std::string_view transactionID) {
    const auto it = std::find_if(_receipts.begin(), _receipts.end(), [&](const Receipt& r) {
        return r.transactionID == transactionID && r.productID == product.definition.id &&
               r.state == Receipt::State::Pending;
    });
    if (it == _receipts.end()) {
        engine::Debug::LogWarning("{}no pending purchase of {} with transaction {}", kLog,
                                  product.definition.id.substr(0, ReceiptsFile::kMaxIdBytes),
                                  transactionID.substr(0, ReceiptsFile::kMaxIdBytes));
        return;
    }
    // The argument refers into _receipts; this holds because MarkCompleted does not read it again
    // after Write, which may erase elements.
    MarkCompleted(it->transactionID);
}

// Reports false on a later turn, and an empty done is accepted.
void DesktopTestStore::RestoreTransactions(std::function<void(bool)> done) {
    engine::Debug::Log("{}restoring purchases is not supported here", kLog);
    if (!done) return;
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue::Post([alive, done = std::move(done)] {
        if (!alive.expired()) done(false);
    });
}

void DesktopTestStore::Write() {
    // The oldest completed receipts go first; pending ones are never dropped.
    std::size_t completed = 0;
    // Adds 1 for each completed receipt, as a true comparison counts as 1.
    for (const Receipt& r : _receipts) completed += r.state == Receipt::State::Completed;
    while (completed > kKeptCompleted || _receipts.size() > ReceiptsFile::kMaxReceipts) {
        // New receipts are appended at the end, so the first completed one found is taken as the
        // oldest.
        const auto oldest = std::find_if(_receipts.begin(), _receipts.end(), [](const Receipt& r) {
            return r.state == Receipt::State::Completed;
        });
        // With nothing but pending receipts left the list may stay over the limit; without this
        // exit, erasing end() would be undefined.
        if (oldest == _receipts.end()) break;
        _receipts.erase(oldest);
        --completed;
    }
    _file.Save(_receipts);
}

std::string DesktopTestStore::NewTransactionID() const {
    // Unique across runs without touching the game's seeded generator.
    static std::random_device device;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // Milliseconds in hexadecimal, then a random number padded to eight digits: 1000 and 255 give
    // desktop-3e8-000000ff.
    return fmt::format("desktop-{:x}-{:08x}", ms, device());
}

}  // namespace platform
