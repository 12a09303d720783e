// The demo scene's behaviour: the tap counter and the bar that fills in two seconds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "scene/DemoScene.h"

namespace scene {
namespace {

// Each test gets a newly built scene and its own event system. Taps go straight to the event
// system, and time moves only when the world is stepped.
class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is static and outlives a test, so it is cleared before the scene is built.
        engine::Input::Reset();
        BuildDemoScene(world);
        // This first frame also moves the game time to 1/60 s, which the bar test has to allow
        // for.
        world.Step(1.0 / 60.0);
    }
    engine::GameObject* Find(const char* path) { return world.roots().front()->Find(path); }
    std::string TextOf(const char* path) { return Find(path)->GetComponent<engine::Text>()->text(); }

    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::EventSystem events;
};

// The texts are read without a step after the taps, so the counter has to update its labels during
// the tap itself. One tap and several taps have different wordings, hence the checks at 1 and at
// 3.
TEST_F(DemoSceneTest, EachTapCountsAndRestylesTheButton) {
    engine::GameObject* button = Find("TapButton");
    const engine::Color start = button->GetComponent<engine::Image>()->color;
    EXPECT_EQ(TextOf("CounterPanel/CounterText"), "0");
    events.TapObject(button);
    EXPECT_EQ(TextOf("CounterPanel/CounterText"), "1");
    EXPECT_EQ(TextOf("TapButton/Label"), "Tapped once");
    EXPECT_NE(button->GetComponent<engine::Image>()->color, start);
    events.TapObject(button);
    events.TapObject(button);
    EXPECT_EQ(TextOf("CounterPanel/CounterText"), "3");
    EXPECT_EQ(TextOf("TapButton/Label"), "Tapped 3 times");
    EXPECT_EQ(button->GetComponent<DemoCounter>()->count(), 3);
}

TEST_F(DemoSceneTest, DraggingTheListScrollsItWithoutTapping) {
    engine::GameObject* list = Find("List");
    auto* scroll = list->GetComponent<engine::ScrollView>();
    const engine::Vec2 c = list->transform.Position();
    events.PointerDown(c);
    // Ten moves of 20 units make a drag of 200 upwards, since y grows downwards.
    for (int i = 1; i <= 10; ++i) events.PointerMove({c.x, c.y - 20.0f * i});
    events.PointerUp({c.x, c.y - 200.0f});
    // The position is 1 at the top of the list and falls by the dragged share of the scrollable
    // height: 200 out of 800, for example, would leave 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / scroll->ScrollableHeight(), 1e-4);
    world.Step(1.0 / 60.0);
    // The last row can be brought into view.
    events.Wheel(c, 5000.0f);
    world.Step(1.0 / 60.0);
    const engine::Rect last = Find("List/Content/Row12")->transform.WorldRect();
    const engine::Rect view = list->transform.WorldRect();
    // The two checks together need the whole row inside the view, so scrolling past the end would
    // fail as well.
    EXPECT_LE(last.y + last.h, view.y + view.h);
    EXPECT_GE(last.y, view.y);
}

struct BarCase {
    double seconds;
    float fraction;
    int rounds;
    const char* timeLeft;
};

class DemoBar : public DemoSceneTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(DemoBar, FillsInTwoSecondsThenStartsAgain) {
    // RunFor takes a duration, so the time already spent in SetUp is taken off and the case's
    // seconds count from the start of the scene.
    world.RunFor(GetParam().seconds - world.gameTime(), 1.0 / 60.0);
    auto* bar = Find("ProgressPanel")->GetComponent<DemoProgressBar>();
    // One frame is 1/60 s, or 0.0083 of a two-second bar, so the tolerance lets the run end about
    // one frame early or late.
    EXPECT_NEAR(bar->fraction(), GetParam().fraction, 0.011);
    EXPECT_NEAR(Find("ProgressPanel/Track/Fill")->GetComponent<engine::Image>()->fillAmount, bar->fraction(),
                1e-6);
    EXPECT_EQ(bar->rounds(), GetParam().rounds);
    EXPECT_EQ(TextOf("ProgressPanel/TimeLeft"), GetParam().timeLeft);
}

// At 4.63 s two rounds are done and 0.63 s of the third has passed: 0.63 / 2 = 0.315, with 1.37 s
// left, shown as 1.4. The times are picked so that a frame more or less does not change the shown
// tenth.
INSTANTIATE_TEST_SUITE_P(Times, DemoBar,
                         ::testing::Values(BarCase{0.53, 0.265f, 0, "1.5 s"},
                                           BarCase{1.23, 0.615f, 0, "0.8 s"},
                                           BarCase{2.33, 0.165f, 1, "1.7 s"},
                                           BarCase{4.63, 0.315f, 2, "1.4 s"}));

}  // namespace
}  // namespace scene
