#include <gtest/gtest.h>

#include "TestWorld.h"
#include <functional>
#include <stdexcept>

#include "engine/Debug.h"

using namespace engine;
using namespace enginetest;

namespace {

// A component whose routines write what they do into a log.
class Runner : public Component {
public:
    CallLog log;
    CallLog* sink = &log;  // where the locals' destructor reports; may outlive the component
    int ticks = 0;
    bool flag = false;

    Routine WaitGame(float s) {
        log.push_back("begin");
        co_await Wait(s);
        log.push_back("end@" + std::to_string(Time::FrameCount()));
    }
    Routine WaitReal(float s) {
        co_await WaitRealtime(s);
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    Routine WaitFlag() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag@" + std::to_string(Time::FrameCount()));
    }
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // A periodic routine that restarts a fresh copy of itself.
    Routine Periodic() {
        co_await Wait(0.1f);
        ++ticks;
        StartCoroutine(Periodic(), "Periodic");
    }
    struct Guard {
        CallLog* log;
        ~Guard() { log->push_back("locals destroyed"); }
    };
    Routine Guarded() {
        Guard g{sink};
        co_await Wait(100.0f);
    }
    // Its locals start routines on the partner when they are destroyed.
    Runner* partner = nullptr;
    struct StartsPartnerOnExit {
        Runner* partner;
        ~StartsPartnerOnExit() {
            for (int i = 0; i < 8; ++i) partner->StartCoroutine(partner->Tick());
        }
    };
    Routine StartsPartnerWhenStopped() {
        StartsPartnerOnExit g{partner};
        co_await Wait(100.0f);
    }
    // Waits for a condition that has a side effect of its own.
    Routine WaitFor(std::function<bool()> condition) {
        co_await WaitUntil(std::move(condition));
        log.push_back("resumed");
    }
    Routine StopsItself() {
        log.push_back("before");
        StopCoroutine("self");
        log.push_back("after stop, same step");
        co_await NextFrame();
        log.push_back("never");
    }
};

struct RoutineFixture : ::testing::Test {
    TestWorld t;
    GameObject* object = GameObject::Create("R");
    Runner* r = object->AddComponent<Runner>();
};

TEST_F(RoutineFixture, RunsAtOnceUpToItsFirstWait) {
    r->StartCoroutine(r->WaitGame(1.0f));
    EXPECT_EQ(r->log, CallLog{"begin"});
}

TEST_F(RoutineFixture, GameWaitResumesAfterItsGameSeconds) {
    r->StartCoroutine(r->WaitGame(1.0f));
    t.Frames(49);
    EXPECT_EQ(r->log.size(), 1u);
    t.Frame();
    EXPECT_EQ(r->log.back(), "end@50");
}

TEST_F(RoutineFixture, GameWaitStandsStillAcrossAPauseAndRealWaitDoesNot) {
    // A pause is real time passing without game frames; the next frame's game delta is capped.
    r->StartCoroutine(r->WaitGame(2.0f));
    r->StartCoroutine(r->WaitReal(2.0f));
    t.world.manualClock()->Advance(5.0);  // the app is away for 5 s
    t.Frame();
    EXPECT_EQ(r->log.back(), "real@1");
    EXPECT_EQ(r->log.size(), 2u) << "the game wait has seen only 1/3 s + 0.02 s";
    // 1/3 s after the pause, 1 2/3 s to go: 84 more frames of 0.02 s.
    t.Frames(83);
    EXPECT_EQ(r->log.size(), 2u);
    t.Frame();
    EXPECT_EQ(r->log.back(), "end@85");
}

TEST_F(RoutineFixture, ConditionWaitIsCheckedFromTheNextFrame) {
    r->flag = true;
    r->StartCoroutine(r->WaitFlag());
    EXPECT_TRUE(r->log.empty()) << "not resumed inside the starting call";
    t.Frame();
    EXPECT_EQ(r->log, CallLog{"flag@1"});

    r->log.clear();
    r->flag = false;
    r->StartCoroutine(r->WaitFlag());
    t.Frames(3);
    EXPECT_TRUE(r->log.empty());
    r->flag = true;
    t.Frame();
    EXPECT_EQ(r->log, CallLog{"flag@5"});
}

TEST_F(RoutineFixture, StopByNameStopsEveryRoutineOfThatNameOnThatComponent) {
    auto* other = GameObject::Create("Other")->AddComponent<Runner>();
    r->StartCoroutine(r->Tick(), "tick");
    r->StartCoroutine(r->Tick(), "tick");
    r->StartCoroutine(r->Tick(), "keep");
    other->StartCoroutine(other->Tick(), "tick");
    EXPECT_EQ(r->ticks, 3);
    r->StopCoroutine("tick");
    t.Frame();
    EXPECT_EQ(r->ticks, 4) << "only the routine named 'keep' goes on";
    EXPECT_EQ(other->ticks, 2) << "another component's routine of that name goes on";
}

TEST_F(RoutineFixture, StopByHandleDestroysTheLocals) {
    auto h = r->StartCoroutine(r->Guarded());
    EXPECT_TRUE(t.world.IsRoutineRunning(h));
    r->StopCoroutine(h);
    EXPECT_EQ(r->log, CallLog{"locals destroyed"});
    EXPECT_FALSE(t.world.IsRoutineRunning(h));
}

TEST_F(RoutineFixture, DeactivationAndDestroyStopRoutines) {
    r->StartCoroutine(r->Guarded());
    object->SetActive(false);
    EXPECT_EQ(r->log, CallLog{"locals destroyed"});
    object->SetActive(true);
    CallLog afterDestroy;
    r->sink = &afterDestroy;
    r->StartCoroutine(r->Guarded());
    GameObject::Destroy(object);
    t.Frame();
    EXPECT_EQ(afterDestroy, CallLog{"locals destroyed"});
    EXPECT_EQ(t.world.RoutineCount(), 0u);
}

TEST_F(RoutineFixture, DisabledComponentsRoutinesGoOn) {
    r->StartCoroutine(r->Tick());
    r->SetEnabled(false);
    t.Frames(3);
    EXPECT_EQ(r->ticks, 4);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    object->SetActive(false);
    LogCapture capture;
    auto h = r->StartCoroutine(r->Tick(), "tick");
    EXPECT_FALSE(h);
    EXPECT_EQ(r->ticks, 0);
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(RoutineFixture, StopFromInsideTakesEffectAtTheNextSuspension) {
    r->StartCoroutine(r->StopsItself(), "self");
    t.Frames(2);
    EXPECT_EQ(r->log, (CallLog{"before", "after stop, same step"}));
    EXPECT_EQ(t.world.RoutineCount(), 0u);
}

TEST_F(RoutineFixture, LocalsThatStartRoutinesWhenStoppedAreSafe) {
    auto* partner = GameObject::Create("Partner")->AddComponent<Runner>();
    r->partner = partner;
    for (int i = 0; i < 4; ++i) r->StartCoroutine(r->StartsPartnerWhenStopped(), "guarded");
    r->StopCoroutine("guarded");
    EXPECT_EQ(partner->ticks, 32);
    for (int i = 0; i < 4; ++i) r->StartCoroutine(r->StartsPartnerWhenStopped());
    r->StopAllCoroutines();
    EXPECT_EQ(partner->ticks, 64);
    EXPECT_EQ(t.world.RoutineCount(), 64u);
}

// A condition that ends its own routine while it is being asked: the routine is not resumed
// and its frame outlives the call.
struct ConditionCase {
    const char* name;
    std::function<bool(Runner&)> condition;
    const char* logged;  // expected in the log, or nullptr
};

class ConditionEndsItsRoutine : public RoutineFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionEndsItsRoutine, IsNotResumed) {
    LogCapture capture;
    r->StartCoroutine(r->WaitFor([this] { return GetParam().condition(*r); }), "cond");
    t.Frames(2);
    EXPECT_TRUE(r->log.empty());
    EXPECT_EQ(t.world.RoutineCount(), 0u);
    if (GetParam().logged) {
        EXPECT_TRUE(capture.Contains(GetParam().logged));
    }
}

const ConditionCase kConditionCases[] = {
    {"DeactivatesItsObject",
     [](Runner& r) {
         r.gameObject()->SetActive(false);
         return true;
     },
     nullptr},
    {"StopsItsRoutineByName",
     [](Runner& r) {
         r.StopCoroutine("cond");
         return true;
     },
     nullptr},
    {"Throws", [](Runner&) -> bool { throw std::runtime_error("no bird"); }, "no bird"},
};

INSTANTIATE_TEST_SUITE_P(Routines, ConditionEndsItsRoutine, ::testing::ValuesIn(kConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineFixture, APeriodicRoutineRestartsAFreshCopyOfItself) {
    r->StartCoroutine(r->Periodic(), "Periodic");
    t.Frames(50);  // one game second
    EXPECT_EQ(r->ticks, 10);
    EXPECT_EQ(t.world.RoutineCount(), 1u) << "finished copies are gone";
    r->StopCoroutine("Periodic");
    t.Frames(20);
    EXPECT_EQ(r->ticks, 10);
}

TEST_F(RoutineFixture, RoutinesResumeInTheOrderTheyStarted) {
    CallLog order;
    struct Ordered : Component {
        CallLog* order;
        Routine Say(std::string what) {
            co_await NextFrame();
            order->push_back(what);
        }
    };
    auto* a = GameObject::Create("A")->AddComponent<Ordered>();
    auto* b = GameObject::Create("B")->AddComponent<Ordered>();
    a->order = b->order = &order;
    b->StartCoroutine(b->Say("b1"));
    a->StartCoroutine(a->Say("a1"));
    b->StartCoroutine(b->Say("b2"));
    t.Frame();
    EXPECT_EQ(order, (CallLog{"b1", "a1", "b2"}));
}

}  // namespace
