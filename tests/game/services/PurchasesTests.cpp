/*
 * Follows in-app purchases from the store's buttons to the saved grant, against a scripted store.
 * A button starts a purchase, Deliver plays the store handing it over, and the registered listener
 * adds the gems or cash. The answer is Complete once the grant is saved, and Pending while the
 * listener, the loaded save or a successful write is still lacking; such a purchase is confirmed
 * to the store later. The transaction id, kept in the save, is what stops a second grant, so tests
 * that expect a new grant use a new id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/SaveFileStore.h"
#include "tests/game/services/AdRewardsFixture.h"

using namespace game;
using platform::PurchaseProcessingResult;
using servicestest::AdRewardsFixture;

namespace {

struct Purchases : AdRewardsFixture {
    // Opening and the store's answer are separate steps, because some tests need the game open
    // while the store is still silent.
    void OpenReady() {
        Open();
        servicestest::Ready(*store);
    }
    // Positions in SKUS carry meaning here: 0 to 3 are the gem packs, 4 is the offer pack and 5 to
    // 8 are the cash packs. Reordering that list breaks the tables below.
    const std::string& Id(size_t i) const { return purchases->SKUS[i].ID; }
    // Looks at the game data in memory, not at the file on disk; the restart test covers what was
    // really written.
    bool SavedGrant(const std::string& txn) {
        const auto& granted = persist->GameData->GrantedPurchases;
        return std::find(granted.begin(), granted.end(), txn) != granted.end();
    }
};

// ---- success, cancel, failure, an unknown product, "restored" ------------------------------

// Which of the store's two buy operations a pack's button calls.
enum class Page { Gems, Cash };

// The button is the number the store page passes, the product an index into SKUS. They differ by
// one for gems (button 1 is product 0) but are equal for cash (button 5 is product 5), because the
// offer pack sits between them at 4.
struct Bought {
    const char* name;
    Page page;
    int button;
    size_t product;
    int gems;
    double cash;
    const char* event;
    const char* line;
};

class Products : public Purchases, public ::testing::WithParamInterface<Bought> {};

// Gems and balance are compared as differences, since a new game does not start at zero. A grant
// also logs two events, closes the store and restarts the offer's countdown, each of the last two
// exactly once.
TEST_P(Products, EachGrantsItsPackOnce) {
    const Bought& b = GetParam();
    OpenReady();
    const int gems = Gems();
    const double balance = Balance();
    if (b.page == Page::Gems) manager->BuyBundle(b.button);
    else manager->BuyCashBundle(b.button);
    // Stops the test here if nothing was started, as the next line reads the first entry.
    ASSERT_EQ(store->PurchasesStarted().size(), 1u);
    EXPECT_EQ(store->PurchasesStarted()[0].productId, Id(b.product));
    EXPECT_EQ(servicestest::Deliver(*store, Id(b.product), "txn-1"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gems() - gems, b.gems);
    EXPECT_DOUBLE_EQ(Balance() - balance, b.cash);
    EXPECT_TRUE(Logged(b.event));
    EXPECT_TRUE(Logged("inapp_purchased_manual"));
    EXPECT_TRUE(log.Contains(b.line));
    EXPECT_EQ(screen.Count("ResetTimerToShowOffer"), 1);
    EXPECT_EQ(screen.Count("HideStoreAndOverlay"), 1);
    EXPECT_TRUE(SavedGrant("txn-1"));
}

// Event names and log lines are compared as they are spelled, so changing one in the game means
// changing it here as well.
INSTANTIATE_TEST_SUITE_P(
    Table, Products,
    ::testing::Values(Bought{"gems50", Page::Gems, 1, 0, 50, 0, "InApp_50_Gems_sucessful",
                             "InApp 50 Gems Done"},
                      Bought{"gems100", Page::Gems, 2, 1, 100, 0, "InApp_100_Gems_sucessful",
                             "InApp 100 Gems Done"},
                      Bought{"gems500", Page::Gems, 3, 2, 500, 0, "InApp_500_Gems_sucessful",
                             "InApp 500 Gems Done"},
                      Bought{"gems5000", Page::Gems, 4, 3, 5000, 0, "InApp_5000_Gems_sucessful",
                             "InApp 5000 Gems Done"},
                      Bought{"cash500000", Page::Cash, 5, 5, 0, 500000,
                             "InApp_500000_Gems_sucessful", "InApp 500000 cash Done"},
                      Bought{"cash1000000", Page::Cash, 6, 6, 0, 1000000,
                             "InApp_1000000_Gems_sucessful", "InApp 1000000 cash Done"},
                      Bought{"cash50000000", Page::Cash, 7, 7, 0, 50000000,
                             "InApp_50000000_Gems_sucessful", "InApp 50000000 cash Done"},
                      Bought{"cash100000000", Page::Cash, 8, 8, 0, 100000000,
                             "InApp_100000000_Gems_sucessful", "InApp 100000000 cash Done"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tries the numbers just outside each range: gem buttons run from 1 to 4 and cash buttons from 5
// to 8. Button 4 on the cash page must not fall through to a gem pack, nor 5 on the gem page to a
// cash pack.
TEST_F(Purchases, ButtonsOutsideTheirRangeBuyNothing) {
    OpenReady();
    manager->BuyBundle(0);
    manager->BuyBundle(5);
    manager->BuyCashBundle(4);
    manager->BuyCashBundle(9);
    EXPECT_TRUE(store->PurchasesStarted().empty());
}

struct Failure {
    const char* name;
    size_t product;
    platform::PurchaseFailureReason reason;
    const char* event;
    const char* line;  // "" when the product has none
};
class Failures : public Purchases, public ::testing::WithParamInterface<Failure> {};

// Buys by product id instead of by button, so that the offer pack, which neither button range
// covers, can share the table.
TEST_P(Failures, AreToldAndGrantNothing) {
    const Failure& f = GetParam();
    OpenReady();
    const int gems = Gems();
    const double balance = Balance();
    manager->InAppBuy(Id(f.product));
    store->AnswerPurchase(platform::ScriptedPurchaseService::Answer::Fail, f.reason);
    EXPECT_EQ(Gems(), gems);
    EXPECT_DOUBLE_EQ(Balance(), balance);
    // Compares the whole list of events, so an extra event fails the test as surely as a missing
    // one.
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{f.event});
    if (*f.line) {
        EXPECT_TRUE(log.Contains(f.line));
    }
    EXPECT_TRUE(
        log.Contains("OnPurchaseFailed: FAIL. Product: '" + Id(f.product) + "', PurchaseFailureReason: "));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Failures,
    ::testing::Values(Failure{"cancelled", 0, platform::PurchaseFailureReason::UserCancelled,
                              "InApp_50_Gems_Failed", "Inapp 50 Gems Failed"},
                      Failure{"declined", 2, platform::PurchaseFailureReason::PaymentDeclined,
                              "InApp_500_Gems_Fialed", "Inapp 500 Gems Failed"},
                      Failure{"offer_pack", 4, platform::PurchaseFailureReason::Unknown,
                              "InApp_offerPack_failed", "Offer Pack Failed"},
                      Failure{"cash_no_line", 7, platform::PurchaseFailureReason::UserCancelled,
                              "InApp_50000000_Gems_failed", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The store gets Complete although nothing is granted: a product the game does not know will not
// become known by waiting, so the purchase is not held as Pending.
TEST_F(Purchases, AnUnknownProductGrantsNothing) {
    OpenReady();
    const int gems = Gems();
    EXPECT_EQ(servicestest::Deliver(*store, "com.example.free_gems", "txn-x"),
              PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(log.Contains("ProcessPurchase: FAIL. Unrecognized product: 'com.example.free_gems'"));
    // Told directly, it still closes the store and restarts the offer's countdown.
    manager->PurchaseSuccessful("com.example.free_gems");
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(screen.Count("HideStoreAndOverlay"), 1);
    EXPECT_EQ(screen.Count("ResetTimerToShowOffer"), 1);
}

TEST_F(Purchases, RestoringIsNotSupportedHereAndAFailedRestoreIsNoSuccess) {
    OpenReady();
    InAppPurchases::restorePurchases(manager);
    EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = Desktop"));
    const int gems = Gems();
    // A finished restore goes down the same success path as a purchase, with "restored" where the
    // product id would be. It matches no pack, so the gems stay as they are while the store still
    // closes.
    purchases->onRestoreTransactionsFinished(true);
    EXPECT_EQ(Gems(), gems) << "\"restored\" is no product";
    EXPECT_EQ(screen.Count("HideStoreAndOverlay"), 1);
    // Both records are emptied so that the checks below see the failed restore alone; the count of
    // 1 from the successful one would otherwise remain.
    screen.calls.clear();
    log.Clear();
    purchases->onRestoreTransactionsFinished(false);
    EXPECT_FALSE(log.Contains("InAppPurchases::callbackObj.PurchaseSuccessful"));
    EXPECT_TRUE(log.Contains("InAppPurchases::callbackObj.PurchaseFailed"));
    EXPECT_EQ(screen.Count("HideStoreAndOverlay"), 0);
}

// The nine products are registered on opening, before the store has answered. A buy in that gap is
// dropped with a log line and is not queued for later.
TEST_F(Purchases, BeforeTheServiceAnswersNothingIsBought) {
    Open();
    manager->BuyBundle(1);
    EXPECT_TRUE(store->PurchasesStarted().empty());
    EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
    EXPECT_EQ(store->Registered().size(), 9u);
    EXPECT_TRUE(log.Contains("SKU List Size::9"));
}

// ---- grant exactly once ----------------------------------------------------------------------

TEST_F(Purchases, APurchaseDeliveredAgainIsGrantedOnce) {
    // The purchase is started once but handed over three times under one id. Repeats must still be
    // answered Complete, so that the store can close the transaction, while the gems rise by 100
    // and not by 300.
    OpenReady();
    const int gems = Gems();
    manager->BuyBundle(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(servicestest::Deliver(*store, Id(1), "txn-7"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gems() - gems, 100);
    // After a restart the save still knows it.
    const int saved = Gems();
    // Loads the game again from its save, so from here the id can be known only if it was written
    // along with the gems.
    Restart();
    servicestest::Ready(*store);
    EXPECT_EQ(Gems(), saved);
    EXPECT_EQ(servicestest::Deliver(*store, Id(1), "txn-7"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gems(), saved);
    // The same pack under a new id is granted, which shows that the check goes by transaction and
    // not by product.
    EXPECT_EQ(servicestest::Deliver(*store, Id(1), "txn-8"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gems(), saved + 100) << "another purchase of the same pack is a new one";
}

TEST_F(Purchases, APurchaseWaitingFromAnEarlierRunIsGrantedOnceTheListenerIsThere) {
    OpenReady();
    const int gems = Gems();
    purchases->RegisterListener(nullptr);  // as at a start, before the store's controller listens
    // With no listener there is nobody to grant the pack, so the purchase is kept and answered
    // Pending. Handing it over a second time must not queue it twice, or registering the listener
    // would grant 100 gems in place of 50.
    EXPECT_EQ(servicestest::Deliver(*store, Id(0), "txn-old"), PurchaseProcessingResult::Pending);
    EXPECT_EQ(servicestest::Deliver(*store, Id(0), "txn-old"), PurchaseProcessingResult::Pending);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(purchases->WaitingCount(), 1u);
    // Registering is itself the trigger: the waiting purchase is granted inside this call. Deliver
    // has already returned Pending by then, so the store is told through a separate confirmation.
    purchases->RegisterListener(manager);
    EXPECT_EQ(Gems() - gems, 50);
    EXPECT_EQ(servicestest::ConfirmedTransactions(*store), std::vector<std::string>{"txn-old"});
    EXPECT_EQ(purchases->WaitingCount(), 0u);
}

TEST_F(Purchases, AGrantWaitsUntilTheSaveIsLoaded) {
    // Has to be set before Open, so that the game opens with its save not yet loaded.
    activatePersist = false;
    Open();
    servicestest::Ready(*store);
    EXPECT_EQ(servicestest::Deliver(*store, Id(0), "txn-early"), PurchaseProcessingResult::Pending);
    persistObject->SetActive(true);  // the save loads: its gems, then the grant on top
    const int loaded = Gems();
    // The order of load and grant matters. Had the 50 gems been added first, the loaded 40 would
    // have replaced them and a paid pack would be lost.
    EXPECT_EQ(loaded, 40 + 50) << "a new game's 40 gems and the pack";
    EXPECT_EQ(servicestest::ConfirmedTransactions(*store), std::vector<std::string>{"txn-early"});
}

TEST_F(Purchases, AGrantWhoseSaveFailedStaysPendingAndIsSavedAgain) {
    OpenReady();
    const int gems = Gems();
    // Lets any earlier save finish first, so the write that fails below is the one for this grant.
    ASSERT_TRUE(persist->SaveAndWait(std::chrono::seconds(3)));
    // The save's folder is taken away and a file put in its place: no save can be written.
    const auto saves = folder / "userData";
    const auto aside = folder / "userData.aside";
    std::filesystem::rename(saves, aside);
    // The temporary stream closes at the end of this statement, so the file exists and is no
    // longer open when the purchase arrives.
    std::ofstream(saves) << "not a folder";
    // The gems are added in memory at once, but the answer stays Pending: a crash now would lose
    // the grant, and the store must still be able to hand the purchase over again. The second
    // delivery finds the id already granted and adds nothing.
    EXPECT_EQ(servicestest::Deliver(*store, Id(0), "txn-9"), PurchaseProcessingResult::Pending);
    EXPECT_EQ(Gems() - gems, 50);
    EXPECT_EQ(servicestest::Deliver(*store, Id(0), "txn-9"), PurchaseProcessingResult::Pending)
        << "granted, not yet saved";
    EXPECT_EQ(Gems() - gems, 50);
    std::filesystem::remove(saves);
    std::filesystem::rename(aside, saves);
    // Moves the clock past the wait before the next save attempt; the step of zero seconds then
    // gives the game a turn in which to make it. That save succeeds, and the purchase is confirmed
    // without a new delivery.
    world->manualClock()->Advance(5.5);
    world->Step(0.0);
    EXPECT_EQ(servicestest::ConfirmedTransactions(*store), std::vector<std::string>{"txn-9"});
    EXPECT_EQ(servicestest::Deliver(*store, Id(0), "txn-9"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gems() - gems, 50);
}

// Without a usable id a grant could not be remembered, and each further delivery would pay again.
// An empty id and one of 200 characters are therefore left Pending, with no gems given.
TEST_F(Purchases, ATransactionIdThatIsNoneOrTooLongGrantsNothing) {
    OpenReady();
    const int gems = Gems();
    EXPECT_EQ(servicestest::Deliver(*store, Id(0), ""), PurchaseProcessingResult::Pending);
    EXPECT_EQ(servicestest::Deliver(*store, Id(0), std::string(200, 'x')), PurchaseProcessingResult::Pending);
    EXPECT_EQ(Gems(), gems);
}

// ---- the offer pack keeps its contents -------------------------------------------------------

TEST_F(Purchases, TheOfferPackGrantsWhatItHeldAlsoAfterARestart) {
    OpenReady();
    // Sets a draw by hand, with amounts no other test uses, so that the grant after the restart
    // can be traced to this pack.
    manager->_gemsOffer = 77;
    manager->_cashOffer = 123456.5;
    manager->InAppBuy(Id(4));
    ASSERT_EQ(store->PurchasesStarted().size(), 1u);
    // Copied out, because the text has to outlive the restart; it is what the store would hand
    // back with the purchase.
    const std::string payload = store->PurchasesStarted()[0].payload;
    EXPECT_EQ(payload, AdsManager::PackPayload(77, 123456.5));
    // The game ends before the store answers; the next start has drawn nothing yet.
    Restart();
    servicestest::Ready(*store);
    const int gems = Gems();
    const double balance = Balance();
    // Proves that the amounts below cannot come from the current draw: 77 gems and 123456.5 cash
    // are found in the payload alone.
    EXPECT_EQ(manager->_gemsOffer, 0);
    EXPECT_EQ(servicestest::Deliver(*store, Id(4), "txn-pack", payload), PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gems() - gems, 77);
    EXPECT_DOUBLE_EQ(Balance() - balance, 123456.5);
}

struct PackCase {
    const char* name;
    std::string payload;
    int gems;
    double cash;
};
class PackPayloads : public Purchases, public ::testing::WithParamInterface<PackCase> {};

// Delivers the offer pack with a payload of the row's choosing and no purchase started, so the
// amounts granted depend on how that text is read.
TEST_P(PackPayloads, AreRangeCheckedAgainstTheDraws) {
    OpenReady();
    const int gems = Gems();
    const double balance = Balance();
    servicestest::Deliver(*store, Id(4), "txn-p", GetParam().payload);
    EXPECT_EQ(Gems() - gems, GetParam().gems);
    EXPECT_DOUBLE_EQ(Balance() - balance, GetParam().cash);
}

// Gems and cash are limited separately: 99999 gems become 150 while the 6000 cash beside them is
// kept, and -5.00 cash becomes 5000 while the 40 gems stay. A payload that is empty or cannot be
// read still grants a pack, of 30 gems and 5000 cash, so a paying player is not left with nothing.
INSTANTIATE_TEST_SUITE_P(Table, PackPayloads,
                         ::testing::Values(PackCase{"in_range", "gems=150;cash=5000001.00", 150, 5000001},
                                           PackCase{"too_many_gems", "gems=99999;cash=6000.00", 150, 6000},
                                           PackCase{"negative_cash", "gems=40;cash=-5.00", 40, 5000},
                                           PackCase{"unreadable", "gems=lots", 30, 5000},
                                           PackCase{"none", "", 30, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
