/*
 * Starts coroutine routines on components in a TestWorld, steps it frame by frame and checks when
 * each one begins, resumes and is destroyed. The routines append to a log, often with the frame
 * count, and the tests compare that log with the expected order. A normal frame is 0.02 s of game
 * time, so the waits translate into exact frame numbers. The first half covers single routines and
 * the ways of stopping them. The second covers WaitForAll, WaitForAny and Timeout, where one
 * routine waits on others and owns their end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "TestWorld.h"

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
        // The lambda reads the member at each check, so a test can set flag while the routine is
        // waiting.
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag@" + std::to_string(Time::FrameCount()));
    }
    Routine Tick() {
        for (;;) {
            // Counts once inside the starting call and then once a frame, so a routine left
            // running for n frames adds n + 1.
            ++ticks;
            co_await NextFrame();
        }
    }
    // A periodic routine that restarts a fresh copy of itself.
    Routine Periodic() {
        co_await Wait(0.1f);
        ++ticks;
        // The new copy takes the same name, so stopping "Periodic" reaches whichever copy is
        // waiting at the time. This copy then runs off its end.
        StartCoroutine(Periodic(), "Periodic");
    }
    struct Guard {
        CallLog* log;
        // Runs when the coroutine frame is destroyed, so it shows that a stopped routine releases
        // its locals.
        ~Guard() { log->push_back("locals destroyed"); }
    };
    Routine Guarded() {
        Guard g{sink};
        // Equals 5000 frames, far more than the tests step, so the routine ends only by being
        // stopped.
        co_await Wait(100.0f);
    }
    // Its locals start routines on the partner when they are destroyed.
    Runner* partner = nullptr;
    struct StartsPartnerOnExit {
        Runner* partner;
        ~StartsPartnerOnExit() {
            // Each Tick counts at once, so one destroyed guard adds 8 to the partner's ticks and 8
            // running routines, all while the stop that destroyed it is still under way.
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
        // Matches the name the test starts this routine under. The stop does not cut off the
        // running code, which goes on until the next co_await.
        StopCoroutine("self");
        log.push_back("after stop, same step");
        co_await NextFrame();
        log.push_back("never");
    }
};

struct RoutineFixture : ::testing::Test {
    // Declared first so that the world is built before Create runs for the object.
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
    // 49 frames make 0.98 s, just short of the wait. The 50th completes the second.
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
    // The 83 frames add 1.66 s to the 1/3 s, about 1.993 s in all. This one passes 2 s, and its
    // number is 1 + 84 = 85.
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
    // Frame 1 was used above and frames 2 to 4 found the flag false, so the count is 5 here.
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
    // Three ticks came from the starting calls, and one more comes from the routine that is left.
    EXPECT_EQ(r->ticks, 4) << "only the routine named 'keep' goes on";
    EXPECT_EQ(other->ticks, 2) << "another component's routine of that name goes on";
}

TEST_F(RoutineFixture, StopByHandleDestroysTheLocals) {
    auto h = r->StartCoroutine(r->Guarded());
    EXPECT_TRUE(t.world.IsRoutineRunning(h));
    r->StopCoroutine(h);
    // No frame is stepped in between: the locals must be gone by the time StopCoroutine returns.
    EXPECT_EQ(r->log, CallLog{"locals destroyed"});
    EXPECT_FALSE(t.world.IsRoutineRunning(h));
}

TEST_F(RoutineFixture, DeactivationAndDestroyStopRoutines) {
    r->StartCoroutine(r->Guarded());
    object->SetActive(false);
    EXPECT_EQ(r->log, CallLog{"locals destroyed"});
    object->SetActive(true);
    CallLog afterDestroy;
    // The component's own log goes away with it, so the second guard reports to a log held by the
    // test.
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
    // Tick would count during the starting call, so zero shows that its body never began.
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
    // 4 stopped routines times 8 starts each, counted without stepping a frame. The second round,
    // through StopAllCoroutines, doubles it.
    EXPECT_EQ(partner->ticks, 32);
    for (int i = 0; i < 4; ++i) r->StartCoroutine(r->StartsPartnerWhenStopped());
    r->StopAllCoroutines();
    EXPECT_EQ(partner->ticks, 64);
    // Only the partner's routines remain, as stopping r's routines by name or all together leaves
    // those of other components alone.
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
    // The name lets a condition stop this very routine through StopCoroutine("cond").
    r->StartCoroutine(r->WaitFor([this] { return GetParam().condition(*r); }), "cond");
    // The condition is first asked on frame 1. The second frame would expose a routine that was
    // kept and resumed late.
    t.Frames(2);
    EXPECT_TRUE(r->log.empty());
    EXPECT_EQ(t.world.RoutineCount(), 0u);
    if (GetParam().logged) {
        EXPECT_TRUE(capture.Contains(GetParam().logged));
    }
}

// The first two conditions return true after ending the routine, so a world that looked only at
// the answer would resume it and log "resumed". In the third, the exception must stop at the
// world, which ends the routine and logs the message instead of letting it out of Frame.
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
    // Each copy waits 0.1 s, or 5 frames, so 50 frames give 10 ticks. A copy that failed to stop
    // would add 4 more in the 20 frames below.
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
        // The string is a value because the routine uses it after a wait. A reference to the
        // caller's temporary would dangle by then.
        Routine Say(std::string what) {
            co_await NextFrame();
            order->push_back(what);
        }
    };
    auto* a = GameObject::Create("A")->AddComponent<Ordered>();
    auto* b = GameObject::Create("B")->AddComponent<Ordered>();
    a->order = b->order = &order;
    // Started in an order that differs from the order of creation and interleaves the two
    // components, so grouping by object or component would give a different log.
    b->StartCoroutine(b->Say("b1"));
    a->StartCoroutine(a->Say("a1"));
    b->StartCoroutine(b->Say("b2"));
    t.Frame();
    EXPECT_EQ(order, (CallLog{"b1", "a1", "b2"}));
}

// ---- waiting on other routines ----------------------------------------------------

// Routines that wait on others and log when each part ends.
class Composer : public Component {
public:
    CallLog log;
    CallLog* sink = &log;  // may outlive the component
    // Starts at a value that is neither 0 nor 1, so an index that was never assigned cannot pass
    // for a result.
    size_t any = 99;
    bool inTime = false;

    struct Guard {
        CallLog* log;
        std::string name;
        ~Guard() { log->push_back(name + " gone"); }
    };
    // A part that finishes logs "name@frame" and then "name gone". One that is stopped logs only
    // "name gone", which is how the tests tell the two apart.
    Routine Part(std::string name, float seconds) {
        // Copies the sink when the body begins, so a test that redirects the sink has to do so
        // before starting the routine.
        Guard g{sink, name};
        co_await Wait(seconds);
        sink->push_back(name + "@" + std::to_string(Time::FrameCount()));
    }
    Routine Instant(std::string name) {
        log.push_back(name);
        // Makes this a coroutine although it never waits, so it can be passed wherever a Routine
        // is expected.
        co_return;
    }
    Routine All() {
        co_await WaitForAll(Part("a", 0.1f), Part("b", 0.3f));
        log.push_back("all@" + std::to_string(Time::FrameCount()));
    }
    Routine Any(float a, float b) {
        any = co_await WaitForAny(Part("a", a), Part("b", b));
        log.push_back("any@" + std::to_string(Time::FrameCount()));
    }
    Routine InTime(float work, float limit) {
        inTime = co_await Timeout(Part("work", work), limit);
        log.push_back("timeout over@" + std::to_string(Time::FrameCount()));
    }
    Routine Nested() {
        // Await wraps the inner WaitForAny so that it can stand in the list next to a Part. This
        // gives two levels of children, and their waits of 10 s and more outlast the test.
        co_await WaitForAll(Part("outer", 10.0f),
                            Await(WaitForAny(Part("inner", 10.0f), Part("other", 20.0f))));
    }
    Routine Empty() {
        co_await WaitForAll(std::vector<Routine>{});
        any = co_await WaitForAny(std::vector<Routine>{});
        log.push_back("empty done@" + std::to_string(Time::FrameCount()));
    }
    Routine AllInstant() {
        co_await WaitForAll(Instant("x"), Instant("y"));
        log.push_back("instant done@" + std::to_string(Time::FrameCount()));
    }
};

struct ComposeFixture : ::testing::Test {
    TestWorld t;
    Composer* c = GameObject::Create("C")->AddComponent<Composer>();
};

TEST_F(ComposeFixture, WaitForAllEndsWithTheLastOfItsRoutines) {
    c->StartCoroutine(c->All());
    t.Frames(20);
    // The waits of 0.1 s and 0.3 s end on frames 5 and 15, and the waiting routine goes on in the
    // same frame as the last part.
    EXPECT_EQ(c->log, (CallLog{"a@5", "a gone", "b@15", "b gone", "all@15"}));
}

TEST_F(ComposeFixture, WaitForAnyGivesTheFirstAndStopsTheOthers) {
    c->StartCoroutine(c->Any(0.3f, 0.1f));
    t.Frames(20);
    EXPECT_EQ(c->any, 1u);
    // The second part wins, so the index is 1. The loser logs no "a@" entry, and it is destroyed
    // before the waiting routine resumes.
    EXPECT_EQ(c->log, (CallLog{"b@5", "b gone", "a gone", "any@5"}));
}

TEST_F(ComposeFixture, WaitForAnyOfTwoEndingTogetherGivesTheFirstInTheList) {
    c->StartCoroutine(c->Any(0.1f, 0.1f));
    t.Frames(10);
    EXPECT_EQ(c->any, 0u);
    // Both parts are due on frame 5 and both run to their end. The lower index is reported, and b
    // is not cut short.
    EXPECT_EQ(c->log, (CallLog{"a@5", "a gone", "b@5", "b gone", "any@5"}));
}

TEST_F(ComposeFixture, RoutinesThatNeverWaitLetTheCombinatorGoOnAtOnce) {
    c->StartCoroutine(c->Empty());
    c->StartCoroutine(c->AllInstant());
    // Everything happens inside the two starting calls, hence frame 0. An empty list has no
    // winner, so WaitForAny gives kNoRoutine.
    EXPECT_EQ(c->log, (CallLog{"empty done@0", "x", "y", "instant done@0"}));
    EXPECT_EQ(c->any, kNoRoutine);
}

struct TimeoutCase {
    const char* name;
    float work, limit;
    bool inTime;
    CallLog log;
};
// Work and limit turn into frames at 0.02 s each: 0.1 s is 5, 0.2 s is 10. When both fall on the
// same frame the work counts as in time. A limit of zero still lets one frame pass, enough for
// work of 0.02 s.
const TimeoutCase kTimeoutCases[] = {
    {"WorkEndsFirst", 0.1f, 0.3f, true, {"work@5", "work gone", "timeout over@5"}},
    {"TimeRunsOutFirst", 0.3f, 0.1f, false, {"work gone", "timeout over@5"}},
    {"BothOnTheSameFrame", 0.2f, 0.2f, true, {"work@10", "work gone", "timeout over@10"}},
    {"NoTimeAtAllStillGivesAFrame", 0.02f, 0.0f, true, {"work@1", "work gone", "timeout over@1"}},
};

class TimeoutOfARoutine : public ComposeFixture, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(TimeoutOfARoutine, EndsWithTheWorkOrTheTime) {
    const auto& k = GetParam();
    c->StartCoroutine(c->InTime(k.work, k.limit));
    // 30 frames are 0.6 s, twice the longest time in the table, so work that survived its timeout
    // would still show up in the log.
    t.Frames(30);
    EXPECT_EQ(c->inTime, k.inTime);
    EXPECT_EQ(c->log, k.log);
}
INSTANTIATE_TEST_SUITE_P(Routines, TimeoutOfARoutine, ::testing::ValuesIn(kTimeoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    std::function<void(Composer&, RoutineHandle)> stop;
};
// The handle is needed only by the first case. The other two end the routine through its object.
const StopCase kStopCases[] = {
    {"ByHandle", [](Composer& c, RoutineHandle h) { c.StopCoroutine(h); }},
    {"ByDeactivation", [](Composer& c, RoutineHandle) { c.gameObject()->SetActive(false); }},
    {"ByDestroy", [](Composer& c, RoutineHandle) { GameObject::Destroy(c.gameObject()); }},
};

class StoppedWhileWaiting : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedWhileWaiting, DestroysEveryChildAndGrandchild) {
    TestWorld t;
    auto* c = GameObject::Create("C")->AddComponent<Composer>();
    CallLog log;
    // Set before the start, since the parts copy the sink as they begin. The log belongs to the
    // test because ByDestroy removes the component before the log is read.
    c->sink = &log;
    const RoutineHandle h = c->StartCoroutine(c->Nested());
    t.Frames(3);
    EXPECT_TRUE(log.empty());
    GetParam().stop(*c, h);
    // Gives the destroy case frames in which to take effect, and would reveal a child that kept
    // running.
    t.Frames(3);
    // Children go in list order, with the nested pair following the outer part. No "@" entries
    // appear, so none of them finished.
    EXPECT_EQ(log, (CallLog{"outer gone", "inner gone", "other gone"}));
    EXPECT_EQ(t.world.RoutineCount(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Routines, StoppedWhileWaiting, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
