/*
 * Checks a registry that holds one service per type and finds it by that type alone. The tests
 * register services as shared pointers, as objects built in place and as references to objects the
 * test itself owns, then read them back and take them out by type, by address or all at once. Each
 * test opens a ServiceScope first, so that what it registers is undone before the next test looks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Services.h"

using engine::Services;
using engine::ServiceScope;

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Greet() const { return "hello"; }
};
struct LoudGreeter : Greeter {
    std::string Greet() const override { return "HELLO"; }
};
struct Counter {
    int value = 0;
};

TEST(Services, AServiceIsFoundByItsTypeUntilReset) {
    ServiceScope scope;
    EXPECT_EQ(Services::Get<Greeter>(), nullptr);
    Services::Set<Greeter>(std::make_shared<LoudGreeter>());
    ASSERT_NE(Services::Get<Greeter>(), nullptr);
    EXPECT_EQ(Services::Get<Greeter>()->Greet(), "HELLO");
    EXPECT_EQ(Services::Get<Counter>(), nullptr) << "each type has its own place";
    Services::Reset<Greeter>();
    EXPECT_EQ(Services::Get<Greeter>(), nullptr);
}

TEST(Services, AScopeBringsBackWhatWasThereBefore) {
    ServiceScope outer;
    Services::Emplace<Counter>().value = 1;
    {
        ServiceScope inner;
        Services::Emplace<Counter>().value = 2;
        // The outer scope had no Greeter, so leaving the inner one has to empty this place again,
        // while Counter goes back from 2 to 1.
        Services::Emplace<Greeter>();
        EXPECT_EQ(Services::Get<Counter>()->value, 2);
    }
    EXPECT_EQ(Services::Get<Counter>()->value, 1);
    EXPECT_EQ(Services::Get<Greeter>(), nullptr);
}

TEST(Services, AReferredServiceLeavesOnlyWhenItIsStillTheOne) {
    ServiceScope scope;
    Counter first, second;
    Services::Refer(first);
    Services::Refer(second);
    Services::ResetIf(&first);  // the first left after the second took over: no effect
    EXPECT_EQ(Services::Get<Counter>(), &second);
    Services::ResetIf(&second);
    EXPECT_EQ(Services::Get<Counter>(), nullptr);
}

// A screen is one object behind several services, each at its own place inside it.
struct Screen : Counter, Greeter {};

TEST(Services, OneObjectMayBeSeveralServices) {
    ServiceScope scope;
    Screen screen;
    Services::Refer<Counter>(screen);
    Services::Refer<Greeter>(screen);
    // Greeter is the second base of Screen, so its address can differ from that of the whole
    // object; the registry has to hand out the converted pointer.
    EXPECT_EQ(Services::Get<Greeter>(), static_cast<Greeter*>(&screen));
    Services::ResetIf<Greeter>(&screen);
    EXPECT_EQ(Services::Get<Greeter>(), nullptr);
    EXPECT_EQ(Services::Get<Counter>(), static_cast<Counter*>(&screen));
}

TEST(Services, ASharedServiceOutlivesItsReset) {
    ServiceScope scope;
    Services::Emplace<Counter>().value = 7;
    // Taken before the reset, this is a second owner: ResetAll drops only the registry's share.
    std::shared_ptr<Counter> held = Services::Share<Counter>();
    Services::ResetAll();
    EXPECT_EQ(Services::Get<Counter>(), nullptr);
    EXPECT_EQ(held->value, 7) << "a thread still using it keeps it alive";
}

}  // namespace
