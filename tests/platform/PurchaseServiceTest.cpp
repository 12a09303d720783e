/*
 * Checks that ToString gives the listed values of both failure enums different names, by
 * collecting the names in sets, where two equal ones would fall into one. The initialization names
 * are compared as a whole, the purchase names by their number and two samples.
 */
#include "platform/PurchaseService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

// The log lines name the reasons: every one has a name of its own.
TEST(PurchaseReasons, EachHasItsOwnName) {
    std::set<std::string> init;
    for (auto r :
         {InitializationFailureReason::PurchasingUnavailable,
          InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown})
        init.emplace(ToString(r));
    EXPECT_EQ(init, (std::set<std::string>{"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"}));

    using R = PurchaseFailureReason;
    std::set<std::string> purchase;
    for (auto r :
         {R::PurchasingUnavailable, R::ExistingPurchasePending, R::ProductUnavailable, R::SignatureInvalid,
          R::UserCancelled, R::PaymentDeclined, R::DuplicateTransaction, R::Unknown})
        purchase.emplace(ToString(r));
    // Eight values went in, so one shared name would leave seven.
    EXPECT_EQ(purchase.size(), 8u);
    EXPECT_EQ(ToString(R::UserCancelled), "UserCancelled");
    EXPECT_EQ(ToString(R::PaymentDeclined), "PaymentDeclined");
}

}  // namespace
}  // namespace platform
