/*
 * Checks the short motions of the interface: a pulse, a pop-in, a fade, a press and a number that
 * counts up. The tests play or show an effect, step the world by hand and look at the scale,
 * colour or text it leaves behind. What they share is that an effect must end exactly on the
 * object's own resting value, even when frames are long or the object is hidden or disabled
 * half-way. Effects that begin on showing are set up on a hidden object first, so that they see
 * its final values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/core/MoneyFormat.h"
#include "game/effects/FadeIn.h"
#include "game/effects/PopIn.h"
#include "game/effects/PressScale.h"
#include "game/effects/ScalePulse.h"
#include "game/effects/TickUpText.h"

using engine::GameObject;
using engine::Vec2;
using namespace game;

namespace {

struct Effects : ::testing::Test {
    engine::World world{std::make_unique<engine::ManualClock>()};
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Reads x alone, which is enough while an effect is running; the checks for the resting state
    // compare both axes.
    float Scale(const GameObject* o) const { return o->transform.localScale.x; }
};

// ---- pulse ----

TEST_F(Effects, APulseSwellsAndEndsExactlyAtRest) {
    auto* badge = GameObject::Create("Badge");
    // A resting scale other than 1 shows that the peak is relative: the badge must swell to 2 *
    // Peak and return to 2, not to 1.
    badge->transform.localScale = {2, 2};
    auto* pulse = badge->AddComponent<ScalePulse>();
    pulse->Play();
    float peak = 0.0f;
    // Fifteen frames, 0.3 s, span the whole pulse. The scale is sampled after every step because
    // the top lasts only briefly, and one sample must fall on it or very near it.
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        peak = std::max(peak, Scale(badge));
    }
    EXPECT_NEAR(peak, 2 * pulse->Peak, 1e-4f);
    EXPECT_EQ(badge->transform.localScale, Vec2(2, 2));
    EXPECT_FALSE(pulse->moving());
}

// Each Play arrives while the last pulse is still running. If it took the swollen scale as the
// resting one, the badge would grow with every call; the limit of Peak and the single active tween
// rule that out.
TEST_F(Effects, APulsePlayedEveryFrameRestartsInsteadOfStacking) {
    auto* badge = GameObject::Create("Badge");
    auto* pulse = badge->AddComponent<ScalePulse>();
    for (int i = 0; i < 40; ++i) {
        pulse->Play();
        Frames(1);
        EXPECT_LE(Scale(badge), pulse->Peak + 1e-5f) << "frame " << i;
        EXPECT_EQ(world.tweens().ActiveCount(), 1u) << "frame " << i;
    }
    Frames(15);
    EXPECT_EQ(badge->transform.localScale, Vec2(1, 1)) << "back at rest, not at a stacked scale";
}

// Two frames leave the pulse unfinished. The tween belongs to the world and not to the badge, so
// it has to end with the object or it would go on working on one that is gone.
TEST_F(Effects, AnObjectDestroyedMidPulseEndsItsTween) {
    auto* badge = GameObject::Create("Badge");
    badge->AddComponent<ScalePulse>()->Play();
    Frames(2);
    GameObject::Destroy(badge);
    Frames(20);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

// ---- pop-in ----

struct PopCase {
    const char* name;
    // The length of one step in seconds. The long one is greater than the whole motion, so a
    // single step overshoots its end.
    double frame;
};
class PopInFrames : public Effects, public ::testing::WithParamInterface<PopCase> {};

// The small scale is checked before any step, since otherwise the card could be drawn at full size
// for one frame. The number of frames covers 0.18 s: at 0.016 it is 11 + 2 = 13, and at 0.5 it is
// 0 + 2 = 2.
TEST_P(PopInFrames, StartsSmallAndEndsAtExactlyFullSize) {
    auto* card = GameObject::Create("Card");
    card->SetActive(false);
    card->AddComponent<PopIn>();
    card->SetActive(true);
    EXPECT_FLOAT_EQ(Scale(card), 0.85f) << "small as soon as it shows";
    Frames(static_cast<int>(0.18 / GetParam().frame) + 2, GetParam().frame);
    EXPECT_EQ(card->transform.localScale, Vec2(1, 1));
}
INSTANTIATE_TEST_SUITE_P(Effects, PopInFrames,
                         ::testing::Values(PopCase{"Smooth", 0.016}, PopCase{"LongFrame", 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hiding must put the scale back to full at once. A card left part-way could take that smaller
// scale as its full size at the next showing and shrink a little every time it was closed early.
TEST_F(Effects, ADialogClosedMidPopInIsFullSizeWhenItOpensAgain) {
    auto* card = GameObject::Create("Card");
    card->AddComponent<PopIn>();
    Frames(3);
    card->SetActive(true);
    card->SetActive(false);
    card->SetActive(true);
    Frames(2);
    card->SetActive(false);
    EXPECT_EQ(card->transform.localScale, Vec2(1, 1));
    Frames(20);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
    card->SetActive(true);
    Frames(20);
    EXPECT_EQ(card->transform.localScale, Vec2(1, 1));
}

struct FadeCase {
    const char* name;
    double frame;
    bool hiddenMidWay;
};
class OverlayFade : public Effects, public ::testing::WithParamInterface<FadeCase> {};

// The overlay's own opacity is 150, not 255, so the fade has to remember it before setting 0.
// Hiding half-way restores 150 for the same reason: the next showing would otherwise take a
// partial value as the goal. Comparing the whole colour shows that red, green and blue are
// untouched.
TEST_P(OverlayFade, EndsAtTheOverlaysOwnOpacity) {
    auto* overlay = GameObject::Create("Overlay");
    overlay->SetActive(false);
    auto* image = overlay->AddComponent<engine::Image>();
    image->color = engine::Color(20, 30, 10, 150);
    overlay->AddComponent<FadeIn>();
    overlay->SetActive(true);
    EXPECT_EQ(image->color.a, 0);
    Frames(2, GetParam().frame);
    if (GetParam().hiddenMidWay) {
        overlay->SetActive(false);
        EXPECT_EQ(image->color.a, 150);
        overlay->SetActive(true);
    }
    Frames(20, GetParam().frame);
    EXPECT_EQ(image->color, engine::Color(20, 30, 10, 150));
}
INSTANTIATE_TEST_SUITE_P(Effects, OverlayFade,
                         ::testing::Values(FadeCase{"Smooth", 0.016, false},
                                           FadeCase{"LongFrame", 0.5, false},
                                           FadeCase{"HiddenMidWay", 0.016, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Effects, AnOverlayHiddenAndShownInOneFrameDoesNotBlink) {
    // The main screen hides every panel, then shows the next dialog's, in the same frame.
    auto* overlay = GameObject::Create("Overlay");
    auto* image = overlay->AddComponent<engine::Image>();
    image->color.a = 150;
    overlay->AddComponent<FadeIn>();
    // Lets the opening fade finish first. The opacity is then checked both right after the showing
    // and one step later, to catch a fade that starts from 0 at either moment.
    Frames(20);
    overlay->SetActive(false);
    overlay->SetActive(true);
    EXPECT_EQ(image->color.a, 150);
    Frames(1);
    EXPECT_EQ(image->color.a, 150);
}

// ---- press ----

struct PressFixture : Effects {
    engine::EventSystem events;
    GameObject* object = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    // Declared after clicks, so it is destroyed first and the handler is disconnected while the
    // counter it writes to still exists.
    engine::ScopedConnection clicked;
    void SetUp() override {
        object = GameObject::Create("Button");
        object->transform.localPosition = {200, 100};
        object->transform.size = {200, 80};
        button = object->AddComponent<engine::Button>();
        object->AddComponent<PressScale>();
        clicked = button->onClick.Connect([this] { ++clicks; });
    }
};

// Ten frames, 0.2 s, are enough for either direction. The check one frame after the release tells
// a motion from a jump, and the last one asks for exactly 1, not nearly 1.
TEST_F(PressFixture, AHeldButtonShrinksAndComesBackToExactlyOne) {
    const Vec2 at{200, 100};
    events.PointerDown(at);
    Frames(10);
    EXPECT_NEAR(Scale(object), 0.95f, 1e-5f);
    EXPECT_TRUE(button->pressed()) << "shrinking does not let the button go";
    events.PointerUp(at);
    Frames(1);
    EXPECT_LT(Scale(object), 1.0f) << "it grows back, it does not jump";
    Frames(10);
    EXPECT_EQ(object->transform.localScale, Vec2(1, 1));
    EXPECT_EQ(clicks, 1);
}

// The button is 200 wide around x = 200, so at full size it reaches 300 and at 0.95 only 295. The
// pointer at 298 is inside when pressed and outside the drawn shape when released, so the hit test
// must not follow the shrunken scale.
TEST_F(PressFixture, APressNearTheEdgeStillClicksAfterTheButtonShrank) {
    const Vec2 edge{200 + 98, 100};  // inside at full size, outside at 0.95
    events.PointerDown(edge);
    Frames(10);
    events.PointerUp(edge);
    EXPECT_EQ(clicks, 1);
    Frames(1);
    EXPECT_LT(Scale(object), 1.0f) << "drawn where it was, then grows back";
}

// No PointerUp is sent, so the return to full size must come from the button being disabled.
TEST_F(PressFixture, AButtonDisabledWhileHeldComesBack) {
    events.PointerDown({200, 100});
    Frames(5);
    button->SetInteractable(false);
    Frames(15);
    EXPECT_EQ(object->transform.localScale, Vec2(1, 1));
}

// ---- tick-up ----

struct TickFixture : Effects {
    GameObject* object = nullptr;
    engine::Text* text = nullptr;
    TickUpText* tick = nullptr;
    // Enabled is shared by all TickUpText objects, so it is switched on for these tests and off
    // again in TearDown; left on, it would make texts in later tests count up too.
    void SetUp() override {
        TickUpText::Enabled = true;
        object = GameObject::Create("Balance");
        text = object->AddComponent<engine::Text>();
        tick = object->AddComponent<TickUpText>();
    }
    void TearDown() override { TickUpText::Enabled = false; }
};

// The first value has nothing to count from and appears at once. The second counts from 100 to
// 1100, so after one frame the text is neither; thirteen frames, 0.26 s, complete it.
TEST_F(TickFixture, CountsUpAndEndsOnTheExactText) {
    tick->Show(100);
    EXPECT_EQ(text->text(), MoneyFormat::Default(100));
    tick->Show(1100);
    Frames(1);
    EXPECT_NE(text->text(), MoneyFormat::Default(1100)) << "mid-way";
    EXPECT_NE(text->text(), MoneyFormat::Default(100));
    for (int i = 0; i < 20; ++i) tick->Show(1100);  // shown again each frame: no restart
    Frames(12);
    EXPECT_EQ(text->text(), MoneyFormat::Default(1100));
    EXPECT_FALSE(tick->ticking());
}

// No frame is stepped here, so every value has to be written within Show itself, whether it is
// lower than the last or counting is switched off.
TEST_F(TickFixture, ALowerValueAndAHeadlessRunShowAtOnce) {
    tick->Show(1000);
    tick->Show(40);
    EXPECT_EQ(text->text(), MoneyFormat::Default(40)) << "spending shows at once";
    TickUpText::Enabled = false;
    tick->Show(5000);
    EXPECT_EQ(text->text(), MoneyFormat::Default(5000));
}

// Two frames, 0.04 s, leave the count between 10 and 90. Hiding must write 90, or the text would
// keep an amount that was never the real one.
TEST_F(TickFixture, ATextHiddenMidTickShowsTheEndValue) {
    tick->Show(10);
    tick->Show(90);
    Frames(2);
    object->SetActive(false);
    EXPECT_EQ(text->text(), MoneyFormat::Default(90));
}

}  // namespace
