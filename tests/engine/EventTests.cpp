#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"

using engine::Event;

TEST(Event, ListenersMayChangeTheListWhileItIsRaised) {
    Event<> e;
    std::vector<int> calls;
    Event<>::Token second = 0, third = 0;
    e.Add([&] {
        calls.push_back(1);
        e.Remove(second);              // removed before its turn: not called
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
