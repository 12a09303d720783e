/*
 * Drives DesktopTestStore through whole purchases, with a fake payment sheet on one side and a
 * recording listener on the other. A typical test starts a store on the fixture's scratch folder,
 * begins a purchase, answers through the callback the sheet kept, and compares the listener's
 * records with receipts.json. The start is reported through MainThreadQueue, so a test has to
 * drain it before it looks for OnInitialized. Stores made in one test share the folder, and the
 * receipts file there is what carries a purchase from one start to the next. Tables cover the
 * sheet's answers and the damaged receipts files.
 */
#include "platform/DesktopTestStore.h"

#include "engine/Debug.h"
#include "engine/FileReader.h"
#include "engine/Services.h"
#include "platform/MainThreadQueue.h"
#include "platform/ReceiptsFile.h"
#include "platform/StoreCatalogue.h"
#include "tests/engine/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using engine::testing::ScratchFolder;

// The price goes in twice, as a number and as display text. The tests compare the text, so no
// floating-point comparison is needed.
Product Sold(std::string id, double price, std::string text) {
    Product p;
    p.definition = {std::move(id), "", ProductType::Consumable};
    p.metadata = {price, std::move(text), "USD", "A pack"};
    p.availableToPurchase = true;
    return p;
}

const std::vector<Product> kCatalogue = {Sold("gems_small", 0.99, "0.99"), Sold("cash_big", 4.99, "4.99")};
// The third product has no entry in kCatalogue, so a started store lists three products, of which
// two can be bought.
const std::vector<ProductDefinition> kRegistered = {{"gems_small", "gems_small", ProductType::Consumable},
                                                    {"cash_big", "cash_big", ProductType::Consumable},
                                                    {"not_sold", "not_sold", ProductType::Consumable}};

// Never answers by itself: it keeps the callback, and the test chooses when to call it and with
// what. The ids pile up over several purchases, while only the latest callback is held.
class FakeSheet : public PaymentSheetPresenter {
public:
    bool Present(const Product& product, std::function<void(PaymentAnswer)> answered) override {
        shown.push_back(product.definition.id);
        // Calling it here would answer inside InitiatePurchase, and then no test could have a
        // sheet that is still open or one that answers late.
        answer = std::move(answered);
        return true;
    }
    std::vector<std::string> shown;
    std::function<void(PaymentAnswer)> answer;
};

// The game's side: records what arrives and answers as told.
class Listener : public StoreListener {
public:
    void OnInitialized(StoreController& c, ExtensionProvider& e) override {
        // These point into the store's side and are good only while that store lives. The tests
        // declare the listener before the store, so the store goes first at the end of a scope and
        // never outlives its listener.
        controller = &c;
        extensions = &e;
        ++initialized;
    }
    void OnInitializeFailed(InitializationFailureReason reason) override { initFailure = reason; }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) override {
        // Recorded before the hook runs and as a copy, so the hook finds the purchase in the list
        // and the test can read it after the call.
        purchases.push_back(purchase);
        if (onPurchase) onPurchase(purchase);
        // This decides the receipt's state: Complete turns it to Completed, while Pending leaves
        // it to be delivered again at the next start.
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        failures.emplace_back(product.definition.id, reason);
    }

    StoreController* controller = nullptr;
    ExtensionProvider* extensions = nullptr;
    // A count and not a flag, so a start reported twice fails the checks for 1.
    int initialized = 0;
    std::optional<InitializationFailureReason> initFailure;
    std::vector<PurchaseEvent> purchases;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    // May stay empty. It runs before ProcessPurchase returns, which lets a test look at the disk
    // while the store still waits for the game's answer.
    std::function<void(const PurchaseEvent&)> onPurchase;
};

class TestStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process. Work left by an earlier test would otherwise
        // run in this test's first drain.
        MainThreadQueue::Drain();
        // The store finds its sheet through the locator, not through its constructor, so a test
        // can swap or remove the sheet while a store is running.
        engine::Services::Refer<PaymentSheetPresenter>(sheet);
    }

    // A store as a start of the game makes it, ready.
    std::unique_ptr<DesktopTestStore> Start(Listener& l) {
        // The same folder each time: a second call in one test plays a restart of the game and
        // reads the receipts the first store left.
        auto store = std::make_unique<DesktopTestStore>(folder.Path());
        // Must be there for the start: with neither this nor a StoreCatalogue on the locator, the
        // start fails with NoProductsAvailable.
        store->SetCatalogue(kCatalogue);
        store->Initialize(l, kRegistered);
        // After this drain the listener has heard of the start and also of any purchase an earlier
        // store left pending.
        MainThreadQueue::Drain();
        return store;
    }

    // Plays one purchase from the request to the delivered result. The id has to be a registered
    // one, since WithID gives null for others and the result is dereferenced here.
    void Buy(DesktopTestStore& store, const std::string& id, PaymentAnswer answer, std::string payload = {}) {
        store.InitiatePurchase(*store.WithID(id), std::move(payload));
        // A failed ASSERT leaves only Buy, not the calling test, and it compiles only in a
        // function that returns void.
        ASSERT_TRUE(sheet.answer) << "no sheet for " << id;
        // Taken out before the call, so that the check above sees a sheet opened by its own
        // purchase and never a callback left from the last one.
        auto answered = std::exchange(sheet.answer, nullptr);
        answered(answer);
        MainThreadQueue::Drain();
    }

    // Reads the file anew through its own ReceiptsFile, so it shows what was really written and
    // not what the store holds in memory.
    std::vector<Receipt> OnDisk() const { return ReceiptsFile(folder / "receipts.json").Load().receipts; }

    // Finds files by prefix: rfind from position 0 matches only at the start of the name, so
    // "receipts.json.damaged-1" counts and "receipts.json" does not.
    std::vector<std::filesystem::path> KeptAside() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
            if (e.path().filename().string().rfind("receipts.json.damaged-", 0) == 0) out.push_back(e.path());
        return out;
    }

    engine::ServiceScope scope;
    ScratchFolder folder;
    FakeSheet sheet;
};

TEST_F(TestStore, AnswersTheStartOnTheNextTurnWithThePricesOfWhatItSells) {
    Listener l;
    DesktopTestStore store(folder.Path());
    store.SetCatalogue(kCatalogue);
    store.Initialize(l, kRegistered);
    // Nothing may arrive inside Initialize itself; the listener is called only once the queue is
    // drained.
    EXPECT_EQ(l.initialized, 0);
    MainThreadQueue::Drain();
    ASSERT_EQ(l.initialized, 1);
    // All three registered products are listed, the unsold one too, marked as unavailable. Only an
    // id that was never registered gives null.
    ASSERT_EQ(l.controller->all().size(), 3u);
    const Product* gems = l.controller->WithID("gems_small");
    ASSERT_TRUE(gems);
    EXPECT_TRUE(gems->availableToPurchase);
    EXPECT_EQ(gems->metadata.localizedPriceString, "0.99");
    EXPECT_EQ(gems->metadata.isoCurrencyCode, "USD");
    EXPECT_FALSE(l.controller->WithID("not_sold")->availableToPurchase);
    EXPECT_EQ(l.controller->WithID("elsewhere"), nullptr);
    EXPECT_FALSE(l.extensions->CanRestoreTransactions());
}

TEST_F(TestStore, WithoutACatalogueHandedOverItSellsTheOneOnTheLocator) {
    engine::Services::Set<StoreCatalogue>(std::make_shared<StoreCatalogue>(StoreCatalogue{kCatalogue}));
    Listener l;
    DesktopTestStore store(folder.Path());
    store.Initialize(l, kRegistered);
    MainThreadQueue::Drain();
    ASSERT_EQ(l.initialized, 1);
    EXPECT_EQ(store.WithID("cash_big")->metadata.localizedPriceString, "4.99");
}

TEST_F(TestStore, AStoreThatSellsNothingFailsItsStart) {
    Listener l;
    DesktopTestStore store(folder.Path());
    // The products are registered but no catalogue gives them a price, so the start ends in
    // OnInitializeFailed and OnInitialized is not called.
    store.Initialize(l, kRegistered);
    MainThreadQueue::Drain();
    EXPECT_EQ(l.initialized, 0);
    EXPECT_EQ(l.initFailure, InitializationFailureReason::NoProductsAvailable);
}

TEST_F(TestStore, ACatalogueEntryWithABadIdentifierIsNotSold) {
    Listener l;
    DesktopTestStore store(folder.Path());
    // Two rules in one list: the id with a blank is refused, and of the two entries for gems_small
    // the first wins, so the price text is "0.99" and not "5". The refused id is still registered,
    // so WithID finds it, but it cannot be bought.
    store.SetCatalogue(
        {Sold("gems small", 1, "1.00"), Sold("gems_small", 0.99, "0.99"), Sold("gems_small", 5, "5")});
    store.Initialize(
        l, {{"gems small", "", ProductType::Consumable}, {"gems_small", "", ProductType::Consumable}});
    MainThreadQueue::Drain();
    EXPECT_FALSE(store.WithID("gems small")->availableToPurchase);
    EXPECT_EQ(store.WithID("gems_small")->metadata.localizedPriceString, "0.99");
}

struct AnswerCase {
    // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    PaymentAnswer answer;
    std::optional<PurchaseFailureReason> failure;  // none: delivered
};

// TestStore already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TestStoreAnswer : public TestStore, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TestStoreAnswer, TheSheetsAnswerDecides) {
    Listener l;
    auto store = Start(l);
    Buy(*store, "cash_big", GetParam().answer, R"({"gems":10})");
    EXPECT_EQ(sheet.shown, std::vector<std::string>{"cash_big"});
    if (GetParam().failure) {
        EXPECT_TRUE(l.purchases.empty());
        ASSERT_EQ(l.failures.size(), 1u);
        EXPECT_EQ(l.failures[0].first, "cash_big");
        EXPECT_EQ(l.failures[0].second, *GetParam().failure);
        // An unpaid purchase leaves no receipt, so a later start has nothing to deliver.
        EXPECT_TRUE(OnDisk().empty());
        return;
    }
    EXPECT_TRUE(l.failures.empty());
    ASSERT_EQ(l.purchases.size(), 1u);
    const PurchaseEvent& e = l.purchases[0];
    EXPECT_EQ(e.product.definition.id, "cash_big");
    EXPECT_EQ(e.product.metadata.localizedPriceString, "4.99");
    EXPECT_EQ(e.payload, R"({"gems":10})");
    // A receipt with an invalid id makes the whole file count as damaged (see BadIdentifier
    // below), so an id the store makes itself has to pass the same check.
    EXPECT_TRUE(ReceiptsFile::ValidId(e.transactionID)) << e.transactionID;
    const auto receipts = OnDisk();
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].transactionID, e.transactionID);
    // The listener answers Complete by default. The finished receipt stays in the file and is not
    // removed.
    EXPECT_EQ(receipts[0].state, Receipt::State::Completed);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TestStoreAnswer,
    ::testing::Values(AnswerCase{"Confirm", PaymentAnswer::Confirm, std::nullopt},
                      AnswerCase{"Cancel", PaymentAnswer::Cancel, PurchaseFailureReason::UserCancelled},
                      AnswerCase{"Fail", PaymentAnswer::Fail, PurchaseFailureReason::PaymentDeclined}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestStore, APurchaseThatCannotStartFails) {
    // Both stores report to this one listener, so its failures hold the early store's entry first
    // and then those of the second.
    Listener l;
    DesktopTestStore early(folder.Path());
    early.SetCatalogue(kCatalogue);
    early.Initialize(l, kRegistered);
    early.InitiatePurchase(kCatalogue[0]);  // before the start has finished
    MainThreadQueue::Drain();
    auto store = Start(l);
    store->InitiatePurchase(*store->WithID("not_sold"));
    // One byte over the limit. It is refused before a sheet opens, or the next purchase would find
    // one in the way.
    store->InitiatePurchase(kCatalogue[0], std::string(ReceiptsFile::kMaxPayloadBytes + 1, 'x'));
    // Opens the sheet and leaves it open until the Cancel below.
    store->InitiatePurchase(*store->WithID("gems_small"));
    store->InitiatePurchase(*store->WithID("cash_big"));  // the sheet is still open
    // Only new purchases need the locator: the callback already kept still works, so gems_small
    // ends as UserCancelled, and the purchase after it finds no sheet.
    engine::Services::Reset<PaymentSheetPresenter>();
    sheet.answer(PaymentAnswer::Cancel);
    store->InitiatePurchase(*store->WithID("cash_big"));  // no sheet to show
    MainThreadQueue::Drain();
    using R = PurchaseFailureReason;
    // In the order the results come, not the order of the requests: the refusal of cash_big stands
    // before the cancel of gems_small, whose sheet was opened earlier.
    const std::vector<std::pair<std::string, R>> expected = {{"gems_small", R::PurchasingUnavailable},
                                                             {"not_sold", R::ProductUnavailable},
                                                             {"gems_small", R::Unknown},
                                                             {"cash_big", R::ExistingPurchasePending},
                                                             {"gems_small", R::UserCancelled},
                                                             {"cash_big", R::PurchasingUnavailable}};
    EXPECT_EQ(l.failures, expected);
    EXPECT_TRUE(l.purchases.empty());
}

TEST_F(TestStore, TheReceiptIsOnTheDiskBeforeTheGameHearsOfIt) {
    Listener l;
    auto store = Start(l);
    std::vector<Receipt> seen;
    // Runs inside ProcessPurchase, before the game has answered, so the receipt must already be
    // there and still be Pending. Written later, it would be lost if the game stopped while
    // granting the purchase.
    l.onPurchase = [&](const PurchaseEvent&) { seen = OnDisk(); };
    Buy(*store, "gems_small", PaymentAnswer::Confirm);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].state, Receipt::State::Pending);
    EXPECT_EQ(seen[0].productID, "gems_small");
}

TEST_F(TestStore, APendingPurchaseIsDeliveredAgainAtTheNextStartUntilItIsComplete) {
    // Each block below is one run of the game on the same folder. The id is kept outside them
    // because the listener and the store go away with their block.
    std::string transaction;
    {
        Listener l;
        l.answer = PurchaseProcessingResult::Pending;
        auto store = Start(l);
        Buy(*store, "gems_small", PaymentAnswer::Confirm, "pack");
        ASSERT_EQ(l.purchases.size(), 1u);
        transaction = l.purchases[0].transactionID;
        EXPECT_EQ(OnDisk()[0].state, Receipt::State::Pending);
    }
    {
        Listener l;  // still not granted: a game that answers Pending again
        l.answer = PurchaseProcessingResult::Pending;
        auto store = Start(l);
        // Nothing was bought in this run: the purchase comes from the receipts file, with the same
        // transaction id, payload and price text as before.
        ASSERT_EQ(l.purchases.size(), 1u);
        EXPECT_EQ(l.purchases[0].transactionID, transaction);
        EXPECT_EQ(l.purchases[0].payload, "pack");
        EXPECT_EQ(l.purchases[0].product.metadata.localizedPriceString, "0.99");
    }
    {
        Listener l;
        // This listener answers Complete, which ends the repeats; the fourth start below delivers
        // nothing.
        auto store = Start(l);
        ASSERT_EQ(l.purchases.size(), 1u);
        EXPECT_EQ(OnDisk()[0].state, Receipt::State::Completed);
    }
    Listener l;
    auto store = Start(l);
    EXPECT_TRUE(l.purchases.empty());
}

TEST_F(TestStore, AConfirmedPendingPurchaseIsNotDeliveredAgain) {
    Listener l;
    l.answer = PurchaseProcessingResult::Pending;
    auto store = Start(l);
    Buy(*store, "gems_small", PaymentAnswer::Confirm);
    const Product gems = *store->WithID("gems_small");
    // Product and transaction have to belong together: the id of a gems_small purchase given with
    // cash_big changes nothing.
    store->ConfirmPendingPurchase(*store->WithID("cash_big"),
                                  l.purchases[0].transactionID);  // not its product
    EXPECT_EQ(OnDisk()[0].state, Receipt::State::Pending);
    store->ConfirmPendingPurchase(gems, l.purchases[0].transactionID);
    EXPECT_EQ(OnDisk()[0].state, Receipt::State::Completed);
    Listener next;
    // The Completed state is read from the disk by a second store, though the first one still
    // exists.
    auto again = Start(next);
    EXPECT_TRUE(next.purchases.empty());
}

TEST_F(TestStore, APurchaseAnsweredAfterTheGameLeftWaitsForTheNextStart) {
    Listener l;
    auto store = Start(l);
    store->InitiatePurchase(*store->WithID("gems_small"));
    store->Detach(l);
    // The player has paid but no listener is left to tell. The receipt has to be written all the
    // same, as the next start can deliver only what is in the file.
    sheet.answer(PaymentAnswer::Confirm);
    EXPECT_TRUE(l.purchases.empty());
    Listener next;
    auto again = Start(next);
    EXPECT_EQ(next.purchases.size(), 1u);
}

TEST_F(TestStore, ASheetThatWentAwayWithoutAnAnswerHoldsNothingUp) {
    Listener l;
    auto store = Start(l);
    store->InitiatePurchase(*store->WithID("gems_small"));
    auto oldAnswer = std::exchange(sheet.answer, nullptr);
    FakeSheet next;
    engine::Services::Refer<PaymentSheetPresenter>(next);
    // The first purchase is still unanswered, but another sheet is registered now, so this one is
    // shown. With the same sheet still in place it would fail with ExistingPurchasePending, as in
    // APurchaseThatCannotStartFails.
    store->InitiatePurchase(*store->WithID("cash_big"));
    ASSERT_TRUE(next.answer);
    oldAnswer(PaymentAnswer::Confirm);  // the old sheet's late answer buys nothing
    MainThreadQueue::Drain();
    EXPECT_TRUE(l.purchases.empty());
    EXPECT_TRUE(OnDisk().empty());
    next.answer(PaymentAnswer::Confirm);
    ASSERT_EQ(l.purchases.size(), 1u);
    EXPECT_EQ(l.purchases[0].product.definition.id, "cash_big");
}

TEST_F(TestStore, RestoringIsNotSupported) {
    Listener l;
    auto store = Start(l);
    // An optional tells a callback that was never called from one called with false; an empty one
    // does not equal false and fails the check.
    std::optional<bool> restored;
    l.extensions->RestoreTransactions([&](bool ok) { restored = ok; });
    MainThreadQueue::Drain();
    EXPECT_EQ(restored, false);
}

// A receipts file that must grant nothing.
struct DamageCase {
    const char* name;
    // Gets the text of a good file and returns what is written in its place. Cases that build
    // their own receipts ignore the argument.
    std::function<std::string(const std::string& good)> make;
};

class TestStoreDamagedReceipts : public TestStore, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(TestStoreDamagedReceipts, AreKeptAsideAndGrantNothing) {
    // Pending on purpose: if the store accepted this receipt, Start would deliver it, so an empty
    // purchase list proves the refusal.
    const Receipt pending{"desktop-1-2", "gems_small", "", Receipt::State::Pending, 1'700'000'000};
    const std::string good = ReceiptsFile::Encode({pending});
    // The undamaged text has to be readable, or the cases would be refused for some other reason
    // than their damage.
    ASSERT_TRUE(ReceiptsFile::Decode(good).error.empty());
    {
        // Binary mode keeps the bytes as they were made, without line-end changes. The block
        // closes the stream, so the file is complete before the store reads it.
        std::ofstream out(folder / "receipts.json", std::ios::binary);
        out << GetParam().make(good);
    }
    engine::LogCapture log;
    Listener l;
    auto store = Start(l);
    // Damaged receipts do not fail the start. The file is moved to another name, so the old name
    // is free for the next receipt.
    EXPECT_EQ(l.initialized, 1);
    EXPECT_TRUE(l.purchases.empty());
    EXPECT_EQ(KeptAside().size(), 1u);
    EXPECT_TRUE(log.Contains("grants nothing"));
    EXPECT_FALSE(std::filesystem::exists(folder / "receipts.json"));
    // The store goes on with a fresh file.
    Buy(*store, "cash_big", PaymentAnswer::Confirm);
    // Only the new purchase is there; nothing from the damaged file came back.
    EXPECT_EQ(OnDisk().size(), 1u);
}

// Changes the first match only. A missing match fails the test, so a change of the file's format
// cannot quietly turn a damage case into an undamaged file. EXPECT is used because ASSERT cannot
// stand in a function that returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The first six cases spoil the text, the last four encode receipts that break a rule.
// EditedProduct swaps one sold id for another, so its fields all look right and the checksum has
// to catch it. TooLarge adds only blanks, which JSON allows at the end, but kMaxBytes of them on
// top of the good text pass the limit.
INSTANTIATE_TEST_SUITE_P(
    Files, TestStoreDamagedReceipts,
    ::testing::Values(
        DamageCase{"Truncated", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
        DamageCase{"NotJson", [](const std::string&) { return std::string("\x01\x02 receipts"); }},
        DamageCase{"EditedProduct",
                   [](const std::string& g) { return Replaced(g, "gems_small", "cash_big"); }},
        DamageCase{"NewerVersion",
                   [](const std::string& g) { return Replaced(g, "\"version\": 1", "\"version\": 2"); }},
        DamageCase{"NoChecksum", [](const std::string& g) { return Replaced(g, "\"checksum\"", "\"sum\""); }},
        DamageCase{"TooLarge",
                   [](const std::string& g) { return g + std::string(ReceiptsFile::kMaxBytes, ' '); }},
        // Well formed with a matching checksum, but a field out of its range.
        DamageCase{"BadIdentifier",
                   [](const std::string&) {
                       return ReceiptsFile::Encode({{"a b", "gems_small", "", Receipt::State::Pending, 1}});
                   }},
        DamageCase{"NegativeTime",
                   [](const std::string&) {
                       return ReceiptsFile::Encode({{"t1", "gems_small", "", Receipt::State::Pending, -5}});
                   }},
        DamageCase{"LongPayload",
                   [](const std::string&) {
                       // One byte over the limit, with every other field in range, so only the
                       // payload's length can be the reason.
                       return ReceiptsFile::Encode(
                           {{"t1", "gems_small", std::string(ReceiptsFile::kMaxPayloadBytes + 1, 'p'),
                             Receipt::State::Pending, 1}});
                   }},
        DamageCase{"TransactionTwice",
                   [](const std::string&) {
                       // Each copy is good by itself; accepted together, they could grant one
                       // payment twice.
                       const Receipt r{"t1", "gems_small", "", Receipt::State::Pending, 1};
                       return ReceiptsFile::Encode({r, r});
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestStore, AFolderThatCannotBeWrittenDoesNotStopAPurchase) {
    Listener l;
    // Neither nested folder exists, so the receipt cannot be saved. The purchase is still
    // delivered, and the log tells of the failed write.
    auto store = std::make_unique<DesktopTestStore>(folder / "missing" / "folder");
    store->SetCatalogue(kCatalogue);
    store->Initialize(l, kRegistered);
    MainThreadQueue::Drain();
    engine::LogCapture log;
    Buy(*store, "gems_small", PaymentAnswer::Confirm);
    EXPECT_EQ(l.purchases.size(), 1u);
    EXPECT_TRUE(log.Contains("cannot be written"));
}

TEST(ReceiptsFile, KeepsWhatItWrites) {
    // The first payload is JSON with quotes, a backslash and a letter outside ASCII, all of which
    // must survive being put inside the file's own JSON. The second covers an empty payload and
    // the other state.
    const std::vector<Receipt> receipts = {
        {"t-1", "gems_small", R"({"gems":5,"note":"é\"x"})", Receipt::State::Pending, 10},
        {"t-2", "cash_big", "", Receipt::State::Completed, 20}};
    const auto decoded = ReceiptsFile::Decode(ReceiptsFile::Encode(receipts));
    EXPECT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.receipts, receipts);
}

}  // namespace
}  // namespace platform
