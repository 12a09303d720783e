#pragma once
// The purchase service of the desktop game: a test store that charges nothing. A purchase opens
// the game's payment sheet (the PaymentSheetPresenter on engine::Services); a confirmed one is
// written as a pending receipt to receipts.json in the data folder before the game hears of
// it, and marked completed once the game answers that it has granted it. A receipt still
// pending (the game answered Pending, or it was killed before answering) is delivered again at
// the next start. Restoring purchases is not supported here.
//
// What the store sells comes from the game's designer data: SetCatalogue, else the
// StoreCatalogue on engine::Services when the start is answered. Everything happens on the main
// thread; every answer arrives on a later main-thread turn.
#include "platform/PurchaseService.h"
#include "platform/ReceiptsFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DesktopTestStore : public PurchaseService, public StoreController, public ExtensionProvider {
public:
    static constexpr std::size_t kMaxProducts = 64;
    // Purchases paid and not yet granted: more wait for the game first.
    static constexpr std::size_t kMaxPending = 32;
    // Completed receipts kept for a look; older ones are dropped.
    static constexpr std::size_t kKeptCompleted = 200;

    explicit DesktopTestStore(const std::filesystem::path& dataFolder);
    ~DesktopTestStore() override;
    DesktopTestStore(const DesktopTestStore&) = delete;
    DesktopTestStore& operator=(const DesktopTestStore&) = delete;

    // The products on sale with their prices. An entry whose identifier is not one the receipts
    // can hold, or one listed twice, is left out with a log line.
    void SetCatalogue(std::vector<Product> products);
    bool HasCatalogue() const { return _catalogueSet; }
    const std::vector<Receipt>& Receipts() const { return _receipts; }
    const std::filesystem::path& ReceiptsPath() const { return _file.Path(); }

    // PurchaseService
    void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
    void Detach(StoreListener& listener) override;
    // StoreController
    const std::vector<Product>& all() const override { return _products; }
    const Product* WithID(std::string_view id) const override;
    void InitiatePurchase(const Product& product, std::string payload = {}) override;
    void ConfirmPendingPurchase(const Product& product, std::string_view transactionID) override;
    // ExtensionProvider
    bool CanRestoreTransactions() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override;

private:
    void FinishInitialize(uint64_t run);
    bool SheetOpen() const;
    void Answered(PaymentAnswer answer, const Product& product, const std::string& payload);
    void Deliver(const Receipt& receipt);
    void Fail(const Product& product, PurchaseFailureReason reason);
    void MarkCompleted(const std::string& transactionID);
    void Write();
    std::string NewTransactionID() const;

    ReceiptsFile _file;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    StoreListener* _listener = nullptr;
    uint64_t _run = 0;  // one per Initialize: an answer of an older one is dropped
    bool _initialized = false;
    bool _sheetOpen = false;
    const PaymentSheetPresenter* _sheet = nullptr;  // the one showing the open sheet
    uint64_t _sheetId = 0;                          // one per sheet shown
    std::vector<Product> _catalogue;
    bool _catalogueSet = false;
    std::vector<ProductDefinition> _registered;
    std::vector<Product> _products;
    std::vector<Receipt> _receipts;
};

}  // namespace platform
