/*
 * Builds small scenes in a TestWorld, runs frames and checks which component hooks are called, in
 * what order, and what is left after destruction. In the lifecycle table a Probe writes
 * "object.hook" entries to a CallLog, and the cases push "--" markers between them to show on
 * which side of a step a call fell. The teardown table compares the remaining roots and the
 * component count instead. GameObject::Create is given no world, so a world has to exist before
 * the first object is made. Single tests cover handles, lookups, sibling order, time, throwing
 * hooks and scene loads, and a last table ends several worlds in different orders.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "engine/Debug.h"

using namespace engine;
using namespace enginetest;

namespace {

struct LifecycleCase {
    const char* name;
    // Builds and drives the scene; returns the calls to compare (frames already run).
    std::function<void(TestWorld&, CallLog&)> run;
    CallLog expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsHappenInOrder) {
    CallLog log;  // outlives the world, whose teardown still logs
    TestWorld t;
    GetParam().run(t, log);
    // Compared while the world is still alive, so the calls made by its teardown are not part of
    // the expected list.
    EXPECT_EQ(log, GetParam().expected);
}

const LifecycleCase kLifecycleCases[] = {
    {"CreatedWhileActive",
     [](TestWorld& t, CallLog& log) {
         auto* o = GameObject::Create("A");
         // Awake and OnEnable run inside AddComponent, which is why they come before the marker.
         // Start waits for the first frame and runs ahead of that frame's FixedUpdate.
         o->AddComponent<Probe>(&log);
         log.push_back("--created");
         t.Frame();
     },
     {"A.Awake", "A.OnEnable", "--created", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
    {"CreatedWhileInactiveWaitsForActivation",
     [](TestWorld& t, CallLog& log) {
         auto* o = GameObject::Create("A");
         o->SetActive(false);
         // On an inactive object AddComponent wakes nothing, and the frame below logs nothing
         // either, so the marker is the first entry.
         o->AddComponent<Probe>(&log);
         t.Frame();
         log.push_back("--activate");
         o->SetActive(true);
         t.Frame();
     },
     {"--activate", "A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
    {"ParentActivationWakesAllAwakesBeforeAnyOnEnable",
     [](TestWorld&, CallLog& log) {
         auto* p = GameObject::Create("P");
         p->SetActive(false);
         auto* c = GameObject::Create("C", p);
         p->AddComponent<Probe>(&log);
         c->AddComponent<Probe>(&log);
         // Activation makes two passes over the tree, parent before child in each. A single pass
         // would log P.OnEnable before C.Awake, and an OnEnable could then meet a child that is
         // not awake yet.
         p->SetActive(true);
     },
     {"P.Awake", "C.Awake", "P.OnEnable", "C.OnEnable"}},
    {"InactiveChildStaysAsleepWhenParentActivates",
     [](TestWorld&, CallLog& log) {
         auto* p = GameObject::Create("P");
         p->SetActive(false);
         auto* c = GameObject::Create("C", p);
         c->SetActive(false);
         c->AddComponent<Probe>(&log);
         // The child's own switch is still off, so this logs nothing. Once the parent is active,
         // switching the child on wakes it at once, without a frame.
         p->SetActive(true);
         log.push_back("--child");
         c->SetActive(true);
     },
     {"--child", "C.Awake", "C.OnEnable"}},
    {"DeactivatingParentDisablesChildren",
     [](TestWorld&, CallLog& log) {
         auto* p = GameObject::Create("P");
         auto* c = GameObject::Create("C", p);
         p->AddComponent<Probe>(&log);
         c->AddComponent<Probe>(&log);
         // Drops the Awake and OnEnable calls of the setup. Awake does not return in the expected
         // list, because switching on again repeats only OnEnable.
         log.clear();
         p->SetActive(false);
         p->SetActive(true);
     },
     {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
    {"EnableAndDisableComponent",
     [](TestWorld& t, CallLog& log) {
         auto* o = GameObject::Create("A");
         auto* p = o->AddComponent<Probe>(&log);
         // Keeps the calls of each frame out of the log, while updateCount goes on counting.
         p->logUpdates = false;
         t.Frame();
         p->SetEnabled(false);
         p->SetEnabled(false);  // no second call
         t.Frame();
         p->SetEnabled(true);
         t.Frame();
         // Three frames ran and the second fell while the component was disabled, hence 2. Start
         // was logged once, so enabling again does not repeat it.
         log.push_back(std::to_string(p->updateCount) + " updates");
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable", "2 updates"}},
    // Switched off, it leaves the walks; switched on again, it is back in its creation order.
    {"ReactivatedObjectUpdatesAgainInItsPlace",
     [](TestWorld& t, CallLog& log) {
         auto* a = GameObject::Create("A");
         a->AddComponent<Probe>(&log);
         GameObject::Create("B")->AddComponent<Probe>(&log);
         t.Frame();
         a->SetActive(false);
         t.Frame();
         a->SetActive(true);
         // Drops the switching calls and the frame in which B ran alone. The last frame then shows
         // that each phase visits A and B before the next phase begins, with A ahead of B again.
         log.clear();
         t.Frame();
     },
     {"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
    {"DisabledComponentIsAwokenButNotStarted",
     [](TestWorld& t, CallLog& log) {
         auto* o = GameObject::Create("A");
         o->SetActive(false);
         auto* p = o->AddComponent<Probe>(&log);
         // Awake depends only on the object being active. OnEnable and Start also need the
         // component enabled, so they wait for SetEnabled(true) and the frame after it.
         p->SetEnabled(false);
         o->SetActive(true);
         t.Frame();
         log.push_back("--enable");
         p->logUpdates = false;
         p->SetEnabled(true);
         t.Frame();
     },
     {"A.Awake", "--enable", "A.OnEnable", "A.Start"}},
    {"DestroyDuringUpdateIsDeferredToFrameEnd",
     [](TestWorld& t, CallLog& log) {
         struct Killer : Component {
             // Held as a handle because Update runs again in the frame after the victim is gone;
             // the handle then tests false and Destroy is not called a second time.
             Ref<GameObject> victim;
             bool armed = false;
             void Update() override {
                 if (armed && victim) GameObject::Destroy(victim.Get());
             }
         };
         auto* victim = GameObject::Create("V");
         victim->AddComponent<Probe>(&log);
         auto* killer = GameObject::Create("K")->AddComponent<Killer>();
         killer->victim = victim;
         t.Frame();  // the victim was created first, so it updates before the killer
         killer->armed = true;
         log.clear();
         // V updates, then K destroys it, yet V still gets its LateUpdate before OnDisable and
         // OnDestroy close the frame. The second frame adds no entry, which shows that V has left
         // the walks.
         t.Frame();
         t.Frame();
     },
     {"V.FixedUpdate", "V.Update", "V.LateUpdate", "V.OnDisable", "V.OnDestroy"}},
    {"ObjectCreatedDuringUpdateFirstUpdatesNextFrame",
     [](TestWorld& t, CallLog& log) {
         struct Spawner : Component {
             CallLog* log = nullptr;
             bool done = false;
             void Update() override {
                 if (done) return;
                 // Without this flag a further object would be made in each frame, and the second
                 // frame would log another Awake.
                 done = true;
                 // Awake and OnEnable run inside this call, ahead of the "--spawned" marker. The
                 // new object joins neither the rest of this Update walk nor this frame's
                 // LateUpdate; its Start comes in the next frame.
                 GameObject::Create("New")->AddComponent<Probe>(log)->logUpdates = true;
                 log->push_back("--spawned");
             }
         };
         GameObject::Create("S")->AddComponent<Spawner>()->log = &log;
         t.Frame();
         log.push_back("--next");
         t.Frame();
     },
     {"New.Awake", "New.OnEnable", "--spawned", "--next", "New.Start", "New.FixedUpdate", "New.Update",
      "New.LateUpdate"}},
    {"ApplicationEventsAndQuit",
     [](TestWorld& t, CallLog& log) {
         auto* o = GameObject::Create("A");
         o->AddComponent<Probe>(&log)->logUpdates = false;
         t.Frame();
         log.clear();
         t.world.SendApplicationPause(true);
         t.world.SendApplicationFocus(false);
         t.world.SendApplicationPause(false);
         t.world.SendApplicationFocus(true);
         // Logs A.Quit and then takes the objects down within the call: OnDisable and OnDestroy
         // follow though no further frame is run.
         t.world.Quit();
     },
     {"A.Pause(true)", "A.Focus(false)", "A.Pause(false)", "A.Focus(true)", "A.Quit", "A.OnDisable",
      "A.OnDestroy"}},
    {"DestroyingInactiveObjectCallsOnDestroyOnlyIfAwoken",
     [](TestWorld& t, CallLog& log) {
         auto* woke = GameObject::Create("W");
         woke->AddComponent<Probe>(&log)->logUpdates = false;
         // W has been awake, and its OnDisable is logged here and cleared below. Destroying it
         // later therefore adds OnDestroy alone.
         woke->SetActive(false);
         auto* never = GameObject::Create("N");
         never->SetActive(false);
         // N was switched off before it got its component, so Awake never ran and OnDestroy is
         // left out to match.
         never->AddComponent<Probe>(&log);
         log.clear();
         GameObject::Destroy(woke);
         GameObject::Destroy(never);
         t.Frame();
     },
     {"W.OnDestroy"}},
    {"ChildMovedOutDuringItsParentsDeactivationStaysEnabled",
     [](TestWorld& t, CallLog& log) {
         struct MoveOut : Component {
             Ref<GameObject> child;
             void OnDisable() override {
                 // Runs while P is being switched off and makes C a root in the middle of that
                 // change. C is then no longer under an inactive parent, so it must get no
                 // OnDisable and must update in the next frame.
                 if (GameObject* c = child.Get()) c->SetParent(nullptr);
             }
         };
         auto* p = GameObject::Create("P");
         auto* c = GameObject::Create("C", p);
         p->AddComponent<MoveOut>()->child = c;
         p->AddComponent<Probe>(&log)->logUpdates = false;
         c->AddComponent<Probe>(&log);
         t.Frame();
         log.clear();
         p->SetActive(false);
         t.Frame();
     },
     {"P.OnDisable", "C.FixedUpdate", "C.Update", "C.LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(World, LifecycleOrder, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Teardown hooks that change the tree being torn down, or destroy what is about to go anyway.
struct Plain : Component {};

struct AddsOnDestroy : Component {
    void OnDestroy() override {
        // Grows the object's set of components while that object is being torn down. The eight
        // newcomers have to go with it, since the case expects no components afterwards.
        for (int i = 0; i < 8; ++i) gameObject()->AddComponent<Plain>();
    }
};

struct SpawnsSiblingsOnDestroy : Component {
    void OnDestroy() override {
        for (int i = 0; i < 8; ++i) {
            // The parent is itself being destroyed, so its children increase while they are being
            // taken down. Each new child has to go too, or the component count would not be 0.
            GameObject::Create("Spark", gameObject()->parent())->AddComponent<Plain>();
        }
    }
};

struct DestroysOnDestroy : Component {
    Ref<GameObject> object;
    Ref<Component> component;
    void OnDestroy() override {
        // Each case sets only one of the two handles, so one of these calls is given the null of
        // an empty handle.
        GameObject::Destroy(object.Get());
        GameObject::Destroy(component.Get());
    }
};

struct TeardownCase {
    const char* name;
    std::function<void(TestWorld&)> run;
    std::vector<std::string> roots;  // what is left afterwards
    size_t components;
};

class TeardownChanges : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(TeardownChanges, LeaveNoDanglingEntries) {
    TestWorld t;
    GetParam().run(t);
    // Destruction waits for the end of a frame, so the first frame carries it out. The second
    // walks what is left and would run into an entry that still pointed at something destroyed.
    t.Frames(2);
    std::vector<std::string> roots;
    for (const auto& r : t.world.roots()) roots.push_back(r->name());
    EXPECT_EQ(roots, GetParam().roots);
    EXPECT_EQ(t.world.allComponents().size(), GetParam().components);
}

// A scene load destroys root after root; an OnDestroy of the first destroys part of the second.
void LoadSceneWhoseFirstRootDestroys(TestWorld& t, bool component) {
    auto* keep = GameObject::Create("Keep");
    keep->DontDestroyOnLoad();
    // This is the one component expected at the end; those on First and Part must be gone.
    keep->AddComponent<Plain>();
    auto* first = GameObject::Create("First")->AddComponent<DestroysOnDestroy>();
    auto* second = GameObject::Create("Second");
    auto* part = GameObject::Create("Part", second);
    // The two cases differ only in what First destroys: a component on Part, or Part itself, which
    // is a child of Second and not a root.
    if (component) {
        first->component = part->AddComponent<Plain>();
    } else {
        first->object = part;
    }
    t.world.LoadScene([](World&) { GameObject::Create("New"); });
    t.Frame();
    // These become the four "Later" roots that the cases list after "Keep" and "New".
    for (int i = 0; i < 4; ++i) GameObject::Create("Later");  // may reuse the freed memory
}

const TeardownCase kTeardownCases[] = {
    {"OnDestroyAddsComponentsToItsObject",
     [](TestWorld&) {
         auto* p = GameObject::Create("P");
         p->AddComponent<AddsOnDestroy>();
         GameObject::Destroy(p);
     },
     {},
     0},
    {"OnDestroyCreatesSiblingsUnderTheDyingParent",
     [](TestWorld&) {
         auto* p = GameObject::Create("P");
         GameObject::Create("A", p)->AddComponent<SpawnsSiblingsOnDestroy>();
         GameObject::Create("B", p);
         GameObject::Destroy(p);
     },
     {},
     0},
    {"SceneLoadOnDestroyDestroysAChildOfALaterRoot",
     [](TestWorld& t) { LoadSceneWhoseFirstRootDestroys(t, false); },
     {"Keep", "New", "Later", "Later", "Later", "Later"},
     1},
    {"SceneLoadOnDestroyDestroysAComponentOfALaterRoot",
     [](TestWorld& t) { LoadSceneWhoseFirstRootDestroys(t, true); },
     {"Keep", "New", "Later", "Later", "Later", "Later"},
     1},
};

INSTANTIATE_TEST_SUITE_P(World, TeardownChanges, ::testing::ValuesIn(kTeardownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(World, DestroyedObjectReadsAsMissingThroughItsHandles) {
    CallLog log;  // outlives the world, whose teardown still logs
    TestWorld t;
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    auto* probe = child->AddComponent<Probe>(&log);
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probeRef(probe);
    GameObject::Destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    // The two checks differ between Destroy and the end of the frame: the handle still tests true,
    // but IsAlive() is already false. This holds for the child as well, though only its parent was
    // passed to Destroy.
    EXPECT_FALSE(childRef.IsAlive());
    t.Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // A new object in the freed slot is not mistaken for the old one.
    auto* fresh = GameObject::Create("Fresh");
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

TEST(World, FindsByPathNameAndTag) {
    TestWorld t;
    auto* root = GameObject::Create("Business");
    auto* panel = GameObject::Create("PurchasePanel", root);
    auto* button = GameObject::Create("BuyBusinessButton", panel);
    auto* label = GameObject::Create("StoreNameText", button);
    label->SetTag("Label");
    auto* hidden = GameObject::Create("Hidden", root);
    hidden->SetTag("Label");
    hidden->SetActive(false);

    EXPECT_EQ(root->Find("PurchasePanel/BuyBusinessButton/StoreNameText"), label);
    // A missing step in the middle ends the search with null; a later name in the path is not
    // looked for elsewhere.
    EXPECT_EQ(root->Find("PurchasePanel/Missing/StoreNameText"), nullptr);
    EXPECT_EQ(root->Find("Hidden"), hidden) << "paths find inactive children";
    EXPECT_EQ(GameObject::FindByName("StoreNameText"), label);
    EXPECT_EQ(GameObject::FindByName("Hidden"), nullptr) << "name lookups see active objects only";
    // hidden carries the same tag but is inactive, so tag lookups leave it out as name lookups do.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Label"), std::vector<GameObject*>{label});
}

TEST(World, SiblingOrderCanBeChanged) {
    TestWorld t;
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("A", p);
    auto* b = GameObject::Create("B", p);
    auto* c = GameObject::Create("C", p);
    // The order starts as A, B, C. This call makes it C, A, B, and moving A last makes it C, B, A,
    // which leaves B at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // An index past the end is limited to the last place, giving C, A, B.
    b->SetSiblingIndex(99);
    EXPECT_EQ(p->GetChild(2), b);
}

TEST(World, ReparentingUnderInactiveParentDisables) {
    CallLog log;  // outlives the world, whose teardown still logs
    TestWorld t;
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* o = GameObject::Create("O");
    o->AddComponent<Probe>(&log)->logUpdates = false;
    log.clear();
    // Both moves take effect at once, without a frame. Coming back out calls OnEnable but not
    // Awake, which has already run.
    o->SetParent(off);
    EXPECT_FALSE(o->activeInHierarchy());
    o->SetParent(nullptr);
    EXPECT_EQ(log, (CallLog{"O.OnDisable", "O.OnEnable"}));
}

TEST(World, FixedStepsFollowGameTimeAndAreCapped) {
    struct Case {
        double frame;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {0.02, 50, 50},        // one step a frame
        {1.0 / 60.0, 60, 50},  // a second of 60 Hz frames
        {0.01, 10, 5},         // two frames a step
        {5.0, 1, 16},          // a long frame is capped at 1/3 s: at most 16 steps
        {5.0, 3, 50},          // capped frames in a row keep up with game time: 1 s
        {1.0 / 3.0, 30, 500},  // ten seconds at three frames a second
    };
    // Each case gets a new world, so no game time left over from one case can add a step to the
    // next.
    for (const auto& c : cases) {
        CallLog log;
        TestWorld t;
        auto* p = GameObject::Create("A")->AddComponent<Probe>(&log);
        p->logUpdates = false;
        // A frame of no length gets Start out of the way without a fixed step, so fixedCount is
        // still 0 when the measured frames begin.
        t.Frame(0.0);  // Start
        // Time that does not fill a 0.02 s step is carried over. One capped frame of 1/3 s gives
        // 16 steps (0.32 s) and leaves about 0.013 s; three such frames make 1 s and so 50 steps,
        // where dropping the rest would give 48.
        t.Frames(c.frames, c.frame);
        EXPECT_EQ(p->fixedCount, c.expectedSteps) << "frame " << c.frame << " x" << c.frames;
    }
}

TEST(World, GameTimeIsCappedPerFrameAndRealTimeIsNot) {
    TestWorld t;
    t.Frame(10.0);
    // Only game time is cut to 1/3 s. Real time and the unscaled delta below keep the full 10 s of
    // the frame.
    EXPECT_NEAR(t.world.gameTime(), 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(t.world.realTime(), 10.0, 1e-9);
    EXPECT_NEAR(t.world.unscaledDeltaTime(), 10.0, 1e-5);
}

TEST(World, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    CallLog log;  // outlives the world, whose teardown still logs
    TestWorld t;
    // Created before A, so it updates first; an exception that escaped the hook would keep A's
    // Update from running.
    GameObject::Create("T")->AddComponent<Thrower>();
    auto* p = GameObject::Create("A")->AddComponent<Probe>(&log);
    p->logUpdates = false;
    // Has to exist before the frames run, so that the message logged for the exception is
    // captured.
    engine::LogCapture capture;
    t.Frames(2);
    EXPECT_EQ(p->updateCount, 2);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST(World, LoadSceneKeepsObjectsMarkedToSurvive) {
    CallLog log;  // outlives the world, whose teardown still logs
    TestWorld t;
    auto* keep = GameObject::Create("Keep");
    keep->DontDestroyOnLoad();
    GameObject::Create("Drop")->AddComponent<Probe>(&log)->logUpdates = false;
    t.world.LoadScene([](World&) { GameObject::Create("NewScene"); });
    t.Frame();
    EXPECT_NE(GameObject::FindByName("Keep"), nullptr);
    EXPECT_EQ(GameObject::FindByName("Drop"), nullptr);
    EXPECT_NE(GameObject::FindByName("NewScene"), nullptr);
    // Drop woke when its Probe was added, so the log has entries and back() is valid even if the
    // load destroyed nothing.
    EXPECT_EQ(log.back(), "Drop.OnDestroy");
}

}  // namespace

// Worlds that end in any order never leave a dead one current.
struct WorldEndCase {
    const char* name;
    std::vector<int> endOrder;          // of worlds 0, 1, 2 made in that order
    std::vector<int> currentAfterEach;  // -1: none
};
// Ending a world that is not current changes nothing: in MiddleFirst, ending 1 leaves 2 current.
// Ending 2 then has to pass over the dead 1 and fall back to 0.
const WorldEndCase kWorldEndCases[] = {
    {"NewestFirst", {2, 1, 0}, {1, 0, -1}},
    {"OldestFirst", {0, 1, 2}, {2, 2, -1}},
    {"MiddleFirst", {1, 2, 0}, {2, 0, -1}},
    {"ReplacedThenEnded", {0, 2, 1}, {2, 1, -1}},
};

class WorldEnd : public ::testing::TestWithParam<WorldEndCase> {};

TEST_P(WorldEnd, LeavesTheNewestLiveWorldCurrent) {
    const auto& k = GetParam();
    std::vector<std::unique_ptr<engine::World>> worlds;
    for (int i = 0; i < 3; ++i)
        worlds.push_back(std::make_unique<engine::World>(std::make_unique<engine::ManualClock>()));
    // reset() empties the owning pointers, so the addresses are noted first. They are only
    // compared, and the expected index names a world that is still alive.
    std::vector<engine::World*> raw;
    for (auto& w : worlds) raw.push_back(w.get());
    for (size_t i = 0; i < k.endOrder.size(); ++i) {
        worlds[static_cast<size_t>(k.endOrder[i])].reset();
        const int expected = k.currentAfterEach[i];
        EXPECT_EQ(engine::World::Current(), expected < 0 ? nullptr : raw[static_cast<size_t>(expected)])
            << "after ending world " << k.endOrder[i];
    }
}
INSTANTIATE_TEST_SUITE_P(World, WorldEnd, ::testing::ValuesIn(kWorldEndCases),
                         [](const auto& info) { return std::string(info.param.name); });
