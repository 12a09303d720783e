// The small effect components: the random flourish, the blink, the pop-up trigger, the star
// reveal and its selector, and the self-hiding control.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/widgets/Animation.h"
#include "game/effects/DeactivateGameObject.h"
#include "game/effects/EnableRandomAnimation.h"
#include "game/effects/GeneralAnimationChange.h"
#include "game/effects/ScaleUpDown.h"
#include "game/effects/starFxController.h"
#include "game/effects/vfxController.h"

using engine::GameObject;
using engine::Vec2;
using namespace game;

namespace {

// The base for the component tests. Random numbers and input state are global, not part of the
// world, so a fixed seed makes each test's picks repeatable, and input is reset both before and
// after so that a key left down cannot reach the next test. A derived fixture with its own SetUp
// has to call this one, as Selector does.
struct Effect : ::testing::Test {
    engine::World world{std::make_unique<engine::ManualClock>()};
    void SetUp() override {
        engine::Random::InitState(11);
        engine::Input::Reset();
    }
    void TearDown() override { engine::Input::Reset(); }
    // Game time moves only by the dt given here, so frame counts translate directly into seconds:
    // at the default 0.02, 50 frames are one second.
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

// ---- random flourish ----

struct Flourish : Effect {
    GameObject* holder = nullptr;
    EnableRandomAnimation* random = nullptr;
    std::vector<GameObject*> entries;

    // The holder is hidden before the component goes on, because the pick is made as the holder is
    // shown. The entries must be in the list by then, and hidden themselves, or Shown() would
    // count more than the picked one.
    void Make(int count) {
        holder = GameObject::Create("Flourish");
        holder->SetActive(false);
        random = holder->AddComponent<EnableRandomAnimation>();
        for (int i = 0; i < count; ++i) {
            auto* e = GameObject::Create("Entry" + std::to_string(i), holder);
            e->SetActive(false);
            entries.push_back(e);
            random->_animaitons.emplace_back(e);
        }
    }
    // Counts each entry's own flag, not whether its holder is visible. Hiding the holder alone
    // therefore does not bring this to 0; the component has to switch the entry off.
    int Shown() const {
        int n = 0;
        for (auto* e : entries) n += e->activeSelf();
        return n;
    }
};

// The checks sit on both sides of each limit: the entry is still up at 0.98 s and gone at 1.02 s,
// while the holder outlasts it and is gone by 1.12 s. The pick is read straight after SetActive,
// with no step between, so it must be made during activation.
TEST_F(Flourish, ShowsOneEntryForASecondThenHidesItselfATenthLater) {
    Make(4);
    holder->SetActive(true);
    ASSERT_GE(random->randomNumber, 0);
    ASSERT_LT(random->randomNumber, 4);
    GameObject* chosen = entries[static_cast<size_t>(random->randomNumber)];
    EXPECT_TRUE(chosen->activeSelf());
    EXPECT_EQ(Shown(), 1);
    Frames(49);  // 0.98 s
    EXPECT_TRUE(chosen->activeSelf());
    Frames(2);  // 1.02 s
    EXPECT_FALSE(chosen->activeSelf());
    EXPECT_TRUE(holder->activeSelf());
    Frames(5);  // 1.12 s
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(random->randomNumber, -1);
}

// Sixty frames are 1.2 s, past the 1.1 s a showing lasts, so every round starts from a hidden
// holder. The last check needs at least two different picks among the twelve; the fixed seed keeps
// that from depending on chance.
TEST_F(Flourish, ShownAgainItPicksAfreshAndThePreviousStaysHidden) {
    Make(5);
    std::vector<int> picks;
    for (int round = 0; round < 12; ++round) {
        holder->SetActive(true);
        picks.push_back(random->randomNumber);
        EXPECT_EQ(Shown(), 1) << "round " << round;
        EXPECT_TRUE(entries[static_cast<size_t>(random->randomNumber)]->activeSelf());
        Frames(60);
        EXPECT_FALSE(holder->activeSelf());
        EXPECT_EQ(Shown(), 0);
    }
    EXPECT_GT(std::set<int>(picks.begin(), picks.end()).size(), 1u) << "the pick is drawn each time";
}

// By the last check 55 frames, 1.1 s, have passed since the first showing but only 0.9 s since the
// second. A routine left over from the first would have hidden the entry at 1.0 s, so the entry
// still being up shows that hiding the holder stopped it.
TEST_F(Flourish, HiddenMidWayItHidesItsEntryAndForgetsIt) {
    Make(3);
    holder->SetActive(true);
    Frames(10);
    holder->SetActive(false);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(random->randomNumber, -1);
    holder->SetActive(true);
    Frames(45);  // 0.9 s after the second showing: the first routine is gone
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(holder->activeSelf());
}

// With an empty list no index is valid, so randomNumber has to keep -1, the value that stands for
// no pick. The capture opens before anything is built so that it catches the message whenever it
// is logged.
TEST_F(Flourish, WithoutEntriesItSaysSoAndStaysUp) {
    engine::LogCapture log;
    Make(0);
    holder->SetActive(true);
    Frames(100);
    EXPECT_TRUE(log.Contains("no animations to choose from"));
    EXPECT_EQ(random->randomNumber, -1);
}

// ---- blink ----

struct BlinkCase {
    long long frame;
    float scale;  // negative: left as it is
};

struct BlinkFrames : ::testing::TestWithParam<BlinkCase> {};

// ScaleAt is called on a component that belongs to no object, so it may use only the frame number
// and the two sizes. Exact comparison is fine because the sizes are handed back without
// arithmetic.
TEST_P(BlinkFrames, TheFrameCounterPicksTheSize) {
    ScaleUpDown blink;
    blink.minSize = 0.5f;
    blink.maxSize = 2.0f;
    EXPECT_EQ(blink.ScaleAt(GetParam().frame), GetParam().scale);
}

// Multiples of ten give the large size and other multiples of fifteen the small one. Frame 0
// divides by both and so is large, like 30 and 60, while 1 and 16 divide by neither and give -1.
// The frame number also makes the test name, so it must not repeat or be negative.
INSTANTIATE_TEST_SUITE_P(ScaleUpDown, BlinkFrames,
                         ::testing::Values(BlinkCase{10, 2.0f}, BlinkCase{15, 0.5f}, BlinkCase{20, 2.0f},
                                           BlinkCase{30, 2.0f},  // a tenth and a fifteenth: large wins
                                           BlinkCase{45, 0.5f}, BlinkCase{60, 2.0f}, BlinkCase{1, -1.0f},
                                           BlinkCase{16, -1.0f}, BlinkCase{0, 2.0f}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.frame); });

// The first 30 frames bring the counter to a multiple of thirty, where the size is large. In the
// next thirty, frame 45 makes the dot small and frame 50 makes it large again, so it is small on
// 45 to 49: five frames.
TEST_F(Effect, TheBlinkIsSmallForFiveFramesInThirty) {
    auto* o = GameObject::Create("Dot");
    auto* blink = o->AddComponent<ScaleUpDown>();
    blink->minSize = 0.5f;
    blink->maxSize = 2.0f;
    Frames(30);
    ASSERT_EQ(world.frameCount(), 30);
    int small = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // The size persists between changes, so frames 46 to 49 count too, although ScaleAt asks
        // for no change there. The comparison adds 1 when true.
        small += o->transform.localScale == Vec2(0.5f, 0.5f);
        if (world.frameCount() == 60) {
            EXPECT_EQ(o->transform.localScale, Vec2(2, 2));
        }
    }
    EXPECT_EQ(small, 5);
}

// ---- pop-up trigger ----

TEST_F(Effect, ShownItPlaysTheDefaultClipAndPopsUpOnRequest) {
    auto* o = GameObject::Create("Dialog");
    // Hidden while it is put together, so that both clips and the default clip's name are in place
    // at the moment of showing, which is what starts the default clip.
    o->SetActive(false);
    auto* anim = o->AddComponent<engine::Animation>();
    anim->AddClip("GeneralOpen", 0.3f);
    anim->AddClip("PopingUp", 0.4f);
    anim->_defaultClip = "GeneralOpen";
    auto* change = o->AddComponent<GeneralAnimationChange>();
    o->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("GeneralOpen"));
    // No frame has passed, so the opening clip is still playing; the request has to replace it
    // rather than wait for its end.
    change->PoppingUp();
    EXPECT_TRUE(anim->IsPlaying("PopingUp"));
}

// The object carries no Animation, so PoppingUp has nothing to play and must return after logging
// instead of using a missing component.
TEST_F(Effect, APopUpWithoutAnimationIsLogged) {
    engine::LogCapture log;
    auto* change = GameObject::Create("Dialog")->AddComponent<GeneralAnimationChange>();
    change->PoppingUp();
    EXPECT_TRUE(log.Contains("no animation"));
}

// ---- self-hiding control ----

TEST_F(Effect, TheCloseControlHidesItsOwnObject) {
    auto* o = GameObject::Create("Close");
    o->AddComponent<DeactivateGameObject>()->DisableCurrentGO();
    EXPECT_FALSE(o->activeSelf());
}

// Closing the dialogs goes through the main screen, and this world has none. The call has to
// report that and return.
TEST_F(Effect, ClosingTheDialogsWithoutAMainScreenIsLogged) {
    engine::LogCapture log;
    GameObject::Create("Close")->AddComponent<DeactivateGameObject>()->DisablingGameObject();
    EXPECT_TRUE(log.Contains("no main screen"));
}

// ---- star reveal ----

struct Reveal : Effect {
    starFxController* stars = nullptr;
    // Grows with every Make and is not emptied, so after a second Make Shown() would count the
    // stars of both controllers, whereas stars points at the newest one.
    std::vector<GameObject*> starObjects;

    // The controller is added to an active object before its count, delay and stars are set. That
    // works because the reveal starts on the first step, so everything must be filled in before
    // the world is stepped.
    void Make(int32_t ea, float delay, GameObject* parent = nullptr) {
        auto* o = GameObject::Create("StarFx", parent);
        stars = o->AddComponent<starFxController>();
        stars->ea = ea;
        stars->delay = delay;
        for (int i = 0; i < starFxController::kStars; ++i) {
            auto* s = GameObject::Create("Star" + std::to_string(i), o);
            starObjects.push_back(s);
            stars->starFX[static_cast<size_t>(i)] = s;
        }
    }
    int Shown() const {
        int n = 0;
        for (auto* s : starObjects) n += s->activeSelf();
        return n;
    }
    // The game time of each change of the count of shown stars and of the end, from the start.
    struct Timeline {
        std::vector<double> shown;
        // Negative means the end was not seen. Watch also relies on it to keep only the first time
        // isEnd is found true.
        double end = -1;
    };
    // A step of zero seconds starts the reveal without using up any delay, so the times are
    // measured from its true beginning. At most one entry is added per step, even if two stars
    // appeared together, so as many entries as stars also proves that they came separately.
    Timeline Watch(double seconds) {
        Timeline t;
        world.Step(0.0);  // starts it
        const double start = world.gameTime();
        int last = Shown();
        EXPECT_EQ(last, 0) << "the stars start hidden";
        while (world.gameTime() - start < seconds) {
            world.Step(0.02);
            const double at = world.gameTime() - start;
            if (Shown() != last) t.shown.push_back(at);
            last = Shown();
            if (stars->isEnd && t.end < 0) t.end = at;
        }
        return t;
    }
};

struct RevealCase {
    int32_t ea;
};

struct RevealCount : Reveal, ::testing::WithParamInterface<RevealCase> {};

// Each star a delay after the one before; the end one delay after the last.
TEST_P(RevealCount, StarsComeOneDelayApartAndTheRevealEndsOneDelayLater) {
    const int32_t ea = GetParam().ea;
    const float delay = 0.2f;
    Make(ea, delay);
    const Timeline t = Watch(2.0);
    ASSERT_EQ(t.shown.size(), static_cast<size_t>(ea));
    // Each wait is the delay rounded up to whole fixed steps.
    std::vector<double> events = t.shown;
    // The end is treated as one more event, so ea stars give ea + 1 waits; with no stars the
    // single wait runs from the start to the end. An end that was not seen is -1 and fails the
    // lower bound.
    events.push_back(t.end);
    double before = 0.0;
    for (size_t i = 0; i < events.size(); ++i) {
        // With a delay of 0.2 each gap may be 0.2 to 0.22 s, since a wait can finish only on a
        // 0.02 s step. The extra 1e-4 absorbs rounding, as delay is a float and the times are
        // doubles.
        EXPECT_GE(events[i] - before, delay - 1e-4) << "event " << i;
        EXPECT_LE(events[i] - before, delay + 0.02 + 1e-4) << "event " << i;
        before = events[i];
    }
    EXPECT_EQ(Shown(), ea);
    EXPECT_EQ(stars->currentEa, 0) << "the count is cleared at the end";
}

INSTANTIATE_TEST_SUITE_P(starFxController, RevealCount,
                         ::testing::Values(RevealCase{0}, RevealCase{1}, RevealCase{2}, RevealCase{3}),
                         [](const auto& info) { return "Stars" + std::to_string(info.param.ea); });

// Seven are asked for but only three can be shown: they come at about 0.1, 0.2 and 0.3 s and the
// end follows at 0.4 s, not at 0.8 s. The tolerance is one step and a little.
TEST_F(Reveal, MoreThanThreeStarsEndAfterTheThird) {
    Make(7, 0.1f);
    const Timeline t = Watch(1.0);
    EXPECT_EQ(Shown(), 3);
    EXPECT_NEAR(t.end, 0.4, 0.021);
}

TEST_F(Reveal, TheDownArrowStartsTheRevealAgain) {
    Make(2, 0.1f);
    Watch(0.6);
    ASSERT_TRUE(stars->isEnd);
    ASSERT_EQ(Shown(), 2);
    // EndFrame closes this frame's input before more steps are run. If the press were still seen
    // as new on each later frame, the reveal would restart every time and never reach its end.
    engine::Input::KeyDown(engine::KeyCode::DownArrow);
    world.Step(0.02);
    engine::Input::EndFrame();
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(stars->isEnd);
    EXPECT_EQ(stars->currentEa, 0);
    Frames(30);
    EXPECT_EQ(Shown(), 2) << "revealed again";
    EXPECT_TRUE(stars->isEnd);
}

// One star at 0.1 s and the end at 0.2 s are both over within the 0.4 s watched, so a restart
// caused by the key would show as a hidden star and a cleared isEnd.
TEST_F(Reveal, OtherKeysLeaveTheRevealAlone) {
    Make(1, 0.1f);
    Watch(0.4);
    engine::Input::KeyDown(engine::KeyCode::Space);
    world.Step(0.02);
    engine::Input::EndFrame();
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(stars->isEnd);
}

// Registration happens as the component is added, before any step. Destroying the registered
// controller leaves null, not the first one, although that is still alive; users of the pointer
// must therefore check it.
TEST_F(Reveal, TheNewestControllerIsTheRegisteredOne) {
    Make(1, 0.1f);
    starFxController* first = stars;
    EXPECT_EQ(starFxController::myStarFxController, first);
    Make(1, 0.1f);
    EXPECT_EQ(starFxController::myStarFxController, stars);
    GameObject::Destroy(stars->gameObject());
    world.Step(0.02);
    EXPECT_EQ(starFxController::myStarFxController, nullptr);
}

// ---- star effect selector ----

struct Selector : Effect {
    GameObject* root = nullptr;
    vfxController* vfx = nullptr;
    std::vector<std::string> made;  // the templates built, in order

    // Builds a stand-alone template that notes its name when it is called, so made records what
    // was really built and in what order. The tag matters: the selector finds the effects to clear
    // by it, and Tagged() counts by it.
    engine::Template Named(std::string name, bool withStars) {
        return [this, name, withStars](GameObject* parent) {
            made.push_back(name);
            auto* o = GameObject::Create(name, parent);
            o->SetTag(std::string(vfxController::kEffectsTag));
            if (withStars) o->AddComponent<starFxController>()->delay = 0.1f;
            return o;
        };
    }
    // Only star pictures 0, 1 and 4 get templates here, which leaves the third and fourth lists
    // empty. The zero step lets the selector start without time passing, and no template has been
    // called by then.
    void SetUp() override {
        Effect::SetUp();
        root = GameObject::Create("Selector");
        vfx = root->AddComponent<vfxController>();
        vfx->bgFxPrefabs = {Named("Bg0", false), Named("Bg1", false), Named("Bg2", false)};
        vfx->starFx01Prefabs = {Named("Gold0", true), Named("Gold1", true)};
        vfx->starFx02Prefabs = {Named("Silver0", true)};
        vfx->starFx05Prefabs = {Named("Rose0", true)};
        world.Step(0.0);
    }
    size_t Tagged() const { return GameObject::FindGameObjectsWithTag(vfxController::kEffectsTag).size(); }
};

// The background index 1 picks the entry Bg1, because 0 stands for no background. PlayStarFX
// builds the background before the stars and passes the level, 3, on as the new controller's ea.
TEST_F(Selector, StartsOnTheFirstStarsWithThreeStarsAndTheFirstBackground) {
    EXPECT_EQ(vfx->currentStarImage, 0);
    EXPECT_EQ(vfx->currentStarFx, 0);
    EXPECT_EQ(vfx->currentLevel, 3);
    EXPECT_EQ(vfx->currentBgFx, 1);
    vfx->PlayStarFX();
    EXPECT_EQ(made, (std::vector<std::string>{"Bg1", "Gold0"}));
    ASSERT_NE(starFxController::myStarFxController, nullptr);
    EXPECT_EQ(starFxController::myStarFxController->ea, 3);
}

// A plain function rather than a member pointer: GCC's vptr check takes a member pointer's
// code address for an object.
using Change = void (*)(vfxController&, int);
// Lambdas without captures convert to plain function pointers, so these can be constants and be
// stored in the case table.
constexpr Change BgFx = [](vfxController& v, int i) { v.ChangedBgFx(i); };
constexpr Change StarImage = [](vfxController& v, int i) { v.ChangedStarImage(i); };
constexpr Change StarFX = [](vfxController& v, int i) { v.ChangedStarFX(i); };

struct ChangeCase {
    std::string name;
    Change change;
    int value;
    std::vector<std::string> made;
};

struct SelectorChange : Selector, ::testing::WithParamInterface<ChangeCase> {};

// Each case gets a fresh selector on its defaults, so made holds exactly what the one change
// built. An extra replay would show up as additional names.
TEST_P(SelectorChange, EachChoicePlaysAgainWithIt) {
    GetParam().change(*vfx, GetParam().value);
    EXPECT_EQ(made, GetParam().made);
}

// Star pictures count from 0, so 1 uses the second list and 4 the fifth. Background 0 builds none
// even though Bg0 exists, and 3 is past the last of three. An index out of range drops only its
// own part: star picture 5 or -1 still builds Bg1, and background 3 still builds Gold0.
INSTANTIATE_TEST_SUITE_P(vfxController, SelectorChange,
                         ::testing::Values(ChangeCase{"NoBackground", BgFx, 0, {"Gold0"}},
                                           ChangeCase{"SecondBackground", BgFx, 2, {"Bg2", "Gold0"}},
                                           ChangeCase{"SecondStarPicture", StarImage, 1, {"Bg1", "Silver0"}},
                                           ChangeCase{"FifthStarPicture", StarImage, 4, {"Bg1", "Rose0"}},
                                           ChangeCase{"NoSuchStarPicture", StarImage, 5, {"Bg1"}},
                                           ChangeCase{"NegativeStarPicture", StarImage, -1, {"Bg1"}},
                                           ChangeCase{"SecondStarEffect", StarFX, 1, {"Bg1", "Gold1"}},
                                           ChangeCase{"NoSuchStarEffect", StarFX, 9, {"Bg1"}},
                                           ChangeCase{"NoSuchBackground", BgFx, 3, {"Gold0"}}),
                         [](const auto& info) { return info.param.name; });

// One star after 0.1 s and the end after 0.2 s fit well within the 0.8 s run here. The controller
// has no star objects assigned, and the reveal must still reach its end.
TEST_F(Selector, TheLevelIsHandedToTheNewStars) {
    vfx->ChangedLevel(1);
    ASSERT_NE(starFxController::myStarFxController, nullptr);
    EXPECT_EQ(starFxController::myStarFxController->ea, 1);
    Frames(40);
    EXPECT_TRUE(starFxController::myStarFxController->isEnd);
}

// The stray was not built by the selector, so it can be found only by its tag. Each count is taken
// after a step, when destroyed objects have gone. DesStarFxObjs must be started anew on each play,
// or it would hold four after the second.
TEST_F(Selector, PlayingAgainClearsTheEffectsBeforeIt) {
    auto* stray = GameObject::Create("Stray");
    stray->SetTag(std::string(vfxController::kEffectsTag));
    vfx->PlayStarFX();
    world.Step(0.02);
    EXPECT_EQ(Tagged(), 2u) << "the stray effect went; the new background and stars stay";
    vfx->PlayStarFX();
    world.Step(0.02);
    EXPECT_EQ(Tagged(), 2u);
    EXPECT_EQ(vfx->DesStarFxObjs.size(), 2u);
}

// The level is changed to 1 directly, so the earlier controller still has ea 3. As the plain
// effect registers no controller, writing the level through the registered pointer without
// checking whose it is would turn that 3 into 1.
TEST_F(Selector, AStarEffectWithoutControllerSetsNoOtherOne) {
    engine::LogCapture log;
    vfx->PlayStarFX();
    starFxController* old = starFxController::myStarFxController;
    vfx->starFx03Prefabs = {Named("Plain", false)};
    vfx->currentLevel = 1;
    vfx->ChangedStarImage(2);
    EXPECT_TRUE(log.Contains("has no star controller"));
    EXPECT_EQ(old->ea, 3);
}

}  // namespace
