#include "game/core/GameHandler.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace game {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A balance, an amount paid in, and the balance after.
struct Payment {
    const char* name;
    double balance;
    double amount;
    double after;
};

void PrintTo(const Payment& p, std::ostream* out) {
    *out << p.name;
}

class LedgerPayment : public ::testing::TestWithParam<Payment> {
protected:
    engine::World world{std::make_unique<engine::ManualClock>()};
    GameHandler* ledger = engine::GameObject::Create("GameHandler")->AddComponent<GameHandler>();
};

// Amounts that overflow or are not numbers come from values that are each in range (a huge
// profit times the time away); the balance must stay a number the next save can hold.
TEST_P(LedgerPayment, KeepsTheBalanceAFiniteNumber) {
    const Payment& p = GetParam();
    ledger->SetBalance(p.balance);
    ledger->AddToBalance(p.amount);
    EXPECT_EQ(ledger->CurrentBalance(), p.after);
}

const Payment kPayments[] = {
    {"Ordinary", 5.0, 2.5, 7.5},
    {"PaymentOut", 7.5, -7.5, 0.0},
    {"SumPastTheLargest", DBL_MAX, DBL_MAX, DBL_MAX},
    {"InfiniteAmount", 5.0, kInf, DBL_MAX},
    {"InfiniteAmountOnTheLargest", DBL_MAX, kInf, DBL_MAX},
    {"NotANumber", 5.0, kNaN, 5.0},
};

INSTANTIATE_TEST_SUITE_P(Table, LedgerPayment, ::testing::ValuesIn(kPayments),
                         [](const ::testing::TestParamInfo<Payment>& info) { return info.param.name; });

// A price that is not a number (0 times an overflowed power) is never affordable: it would buy for
// nothing.
TEST(LedgerCanBuy, APriceThatIsNotANumberIsNotAffordable) {
    engine::World world{std::make_unique<engine::ManualClock>()};
    auto* ledger = engine::GameObject::Create("GameHandler")->AddComponent<GameHandler>();
    ledger->SetBalance(100.0);
    EXPECT_TRUE(ledger->CanBuy(100.0));
    EXPECT_FALSE(ledger->CanBuy(100.5));
    EXPECT_FALSE(ledger->CanBuy(kNaN));
    EXPECT_FALSE(ledger->CanBuy(kInf));
}

}  // namespace
}  // namespace game
