/*
 * Checks the event type through what its listeners see: a listener list that changes during a
 * raise, connections that end with their holder, and a variant only its owner may raise. Each test
 * builds its own event, lets listeners record their calls in locals captured by reference, and
 * compares those records after one or more raises.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Event.h"

using engine::Event;

TEST(Event, ListenersMayChangeTheListWhileItIsRaised) {
    Event<> e;
    std::vector<int> calls;
    // Captured by reference, because the first listener is added before either token has its
    // value; both are set by the time Invoke runs.
    Event<>::Token second = 0, third = 0;
    e.Add([&] {
        calls.push_back(1);
        e.Remove(second);                    // removed before its turn: not called
        e.Add([&] { calls.push_back(9); });  // added during the raise: from the next raise
    });
    second = e.Add([&] { calls.push_back(2); });
    third = e.Add([&] {
        calls.push_back(3);
        e.Remove(third);  // removing itself is safe
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    // Listener 1 runs again, removes a token that is already gone and adds another 9. That new 9
    // waits too, so one 9 is recorded, not two.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 9})) << "the listener added in this raise waits for the next";
}

TEST(Event, ClearDuringRaiseStopsTheRest) {
    Event<> e;
    int calls = 0;
    e.Add([&] {
        ++calls;
        e.Clear();
    });
    e.Add([&] { ++calls; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Event, CarriesArguments) {
    Event<int, const char*> e;
    int sum = 0;
    e.Add([&](int v, const char*) { sum += v; });
    e.Invoke(4, "x");
    e.Invoke(5, "y");
    EXPECT_EQ(sum, 9);
}

TEST(ScopedConnection, EndsWithItsHolder) {
    Event<int> e;
    int sum = 0;
    {
        engine::ScopedConnection c = e.Connect([&](int v) { sum += v; });
        e.Invoke(1);
        EXPECT_TRUE(c.Connected());
        engine::ScopedConnection moved = std::move(c);
        EXPECT_FALSE(c.Connected());
        e.Invoke(2);
    }
    // Both holders have ended, so the 4 is not added and the sum stays at 1 + 2 = 3.
    e.Invoke(4);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(ScopedConnection, AssigningANewOneEndsTheOld) {
    Event<> e;
    int first = 0, second = 0;
    engine::ScopedConnection c = e.Connect([&] { ++first; });
    c = e.Connect([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(ScopedConnection, MayOutliveItsEvent) {
    engine::ScopedConnection c;
    {
        Event<> e;
        c = e.Connect([] {});
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();  // nothing left to remove: no crash
}

TEST(ScopedConnection, EndedDuringARaiseIsNotCalledAfterwards) {
    Event<> e;
    std::vector<int> calls;
    engine::ScopedConnection second;
    engine::ScopedConnection first = e.Connect([&] {
        calls.push_back(1);
        second.Disconnect();
    });
    second = e.Connect([&] { calls.push_back(2); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(ScopedConnection, AListenerMayEndItsOwnEvent) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    engine::ScopedConnection c = e->Connect([&] {
        ++calls;
        e.reset();
    });
    // The listener resets e in the middle of Invoke, so the call goes through a raw pointer.
    // Nothing may use raw after it returns.
    auto* raw = e.get();
    raw->Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.Connected());
}

namespace {
class Shop {
public:
    engine::OwnedEvent<Shop, int> sold;
    void Sell(int n) { sold.Invoke(n); }
};
// Satisfied when code outside the class can call Invoke(1). Event<int> serves as the positive case
// below, so the refusal of OwnedEvent cannot come from a badly formed expression.
template <class E>
concept RaisableFromOutside = requires(E& e) {
    e.Invoke(1);
};
}  // namespace

TEST(OwnedEvent, OnlyItsOwnerRaisesIt) {
    static_assert(!RaisableFromOutside<engine::OwnedEvent<Shop, int>>);
    static_assert(RaisableFromOutside<Event<int>>);
    Shop shop;
    int total = 0;
    auto c = shop.sold.Connect([&](int n) { total += n; });
    shop.Sell(3);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(shop.sold.ListenerCount(), 1u);
}
