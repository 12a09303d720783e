/*
 * Sends pointer, wheel and key input into small scenes and checks who answers it. A scene builds
 * its objects in a TestWorld, a script or table row sends input at world points, and click
 * counters or scroll positions give the result. Positions are centres and y grows downwards. Input
 * and the pointer capture are static and outlive a scene, so the scenes' destructors reset Input,
 * and whoever captures the pointer must release it before the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "TestWorld.h"
#include "engine/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"

using namespace engine;
using namespace enginetest;

namespace {

// A button inside a scroll view's viewport inside a dialog, both clipping:
//   Dialog    x 0..400, y 0..150 (RectMask)
//   Viewport  x 0..300, y 0..200 (RectMask, ScrollView)
//   Button    x 50..150, y 90..190
// so that (100, 120) is on the button and (100, 175) is on it but outside the dialog.
struct PointerScene {
    TestWorld t;
    EventSystem events;
    GameObject* button = nullptr;
    int presses = 0, releases = 0, clicks = 0;

    // Positions are centres: the dialog at (200, 75) with size 400 by 150 covers y 0..150, and the
    // button at (100, 140) with size 100 covers y 90..190. The later objects are placed with
    // SetPosition in world coordinates, so their numbers do not depend on the parent.
    PointerScene() {
        auto* dialog = GameObject::Create("Dialog");
        dialog->transform.localPosition = {200, 75};
        dialog->transform.size = {400, 150};
        dialog->AddComponent<RectMask>();
        auto* viewport = GameObject::Create("Viewport", dialog);
        viewport->transform.SetPosition({150, 100});
        viewport->transform.size = {300, 200};
        viewport->AddComponent<RectMask>();
        auto* scroll = viewport->AddComponent<ScrollView>();
        auto* content = GameObject::Create("Content", viewport);
        scroll->content = content;
        // As high as the viewport, so there is nothing to scroll; the drag case still has to lose
        // its click.
        scroll->contentHeight = 200;
        button = GameObject::Create("Button", content);
        button->transform.SetPosition({100, 140});
        button->transform.size = {100, 100};
        button->AddComponent<Image>();
        auto* b = button->AddComponent<Button>();
        // The handlers keep a pointer to this scene and count here, not in the button, so the
        // counts can still be read after the button is destroyed. The scene must not be copied or
        // moved.
        b->onPress.Add([this] { ++presses; });
        b->onRelease.Add([this] { ++releases; });
        b->onClick.Add([this] { ++clicks; });
    }
    // A press left open by a script would otherwise be seen by the next test.
    ~PointerScene() { Input::Reset(); }
};

struct PointerCase {
    const char* name;
    std::function<void(PointerScene&)> script;
    // Expected counts once the script has run.
    int presses, releases, clicks;
};

class PointerScript : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerScript, PressesReleasesAndClicks) {
    PointerScene s;
    GetParam().script(s);
    EXPECT_EQ(s.presses, GetParam().presses);
    EXPECT_EQ(s.releases, GetParam().releases);
    EXPECT_EQ(s.clicks, GetParam().clicks);
}

const PointerCase kPointerCases[] = {
    {"Tap",
     [](PointerScene& s) {
         s.events.Tap({100, 120});
     },
     1, 1, 1},
    {"ReleaseOutsideDoesNotClick",
     [](PointerScene& s) {
         s.events.PointerDown({100, 120});
         // x 350 is past the viewport's edge at 300. The pressed button still hears of the
         // release, but it is no click.
         s.events.PointerUp({350, 120});
     },
     1, 1, 0},
    {"DeactivatedBeforeTheReleaseIsReleasedWithoutAClick",
     [](PointerScene& s) {
         s.events.PointerDown({100, 120});
         // The release is counted once, whether the button is told at the deactivation or at the
         // pointer's release.
         s.button->SetActive(false);
         s.events.PointerUp({100, 120});
     },
     1, 1, 0},
    {"DestroyedBeforeTheReleaseIsForgotten",
     [](PointerScene& s) {
         s.events.PointerDown({100, 120});
         GameObject::Destroy(s.button);
         // Runs a frame so that the destruction is complete before the pointer goes up; the button
         // then gets no release.
         s.t.Frame();
         s.events.PointerUp({100, 120});
     },
     1, 0, 0},
    {"PressWhoseReleaseNeverCameIsReleasedByTheNextPress",
     [](PointerScene& s) {
         s.events.PointerDown({100, 120});
         // This point is on the dialog but not on the button. The second press ends the first one
         // with a release and no click, and the tap at the end adds one of each, which makes 2, 2
         // and 1.
         s.events.PointerDown({350, 20});
         s.events.PointerUp({350, 20});
         s.events.Tap({100, 120});
     },
     2, 2, 1},
    {"DragInTheScrollViewReleasesWithoutAClick",
     [](PointerScene& s) {
         s.events.PointerDown({100, 100});
         s.events.PointerMove({100, 100 + EventSystem::kDragThreshold + 1});
         // The pointer is back where it started when it goes up. Having passed the threshold once
         // is enough to lose the click.
         s.events.PointerUp({100, 100});
     },
     1, 1, 0},
    {"OutsideTheOuterOfTwoMasksIsNotHit",
     [](PointerScene& s) {
         // The viewport reaches down to 200 and would let this point through; the dialog's mask
         // ends at 150. Testing the nearest mask alone would count a press.
         s.events.Tap({100, 175});
     },
     0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(EventSystem, PointerScript, ::testing::ValuesIn(kPointerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A list as the game builds them, over a dialog card that takes taps:
//   Card       x 0..400, y 0..400 (Image)
//   Viewport   x 0..300, y 0..200 (RectMask, ScrollView; its content 600 high)
//     Row      a picture that takes no taps, with a Label (Text) and a BuyButton on it
//     Inner    a scroll view of its own inside the content
//   Overlay    x 0..400, y 0..400, drawn last and shown only when a case asks
struct ListScene {
    TestWorld t;
    EventSystem events;
    ScrollView* outer = nullptr;
    ScrollView* inner = nullptr;
    GameObject* overlay = nullptr;
    GameObject* root = nullptr;
    int clicks = 0;

    // Takes the centre in world coordinates, also for a nested object. A null parent makes a root
    // object.
    static GameObject* Box(std::string_view name, GameObject* parent, Vec2 centre, Vec2 size) {
        auto* o = GameObject::Create(std::string(name), parent);
        o->transform.SetPosition(centre);
        o->transform.size = size;
        return o;
    }
    // Turns a placed box into a clipping scroll view with content of its own width. The box needs
    // its position and size first, because the content is laid out from its world rectangle. For
    // the outer list, y 0..200 with 600 of content puts the content's centre at 300, so it covers
    // 0..600 and can travel 600 - 200 = 400 pixels.
    static ScrollView* Scroll(GameObject* viewport, float contentHeight) {
        viewport->AddComponent<RectMask>();
        auto* scroll = viewport->AddComponent<ScrollView>();
        const Rect r = viewport->transform.WorldRect();
        // Laid out from the top, as the scroll view keeps it at its start.
        scroll->content =
            Box("Content", viewport, {r.x + r.w * 0.5f, r.y + contentHeight * 0.5f}, {r.w, contentHeight});
        scroll->contentHeight = contentHeight;
        return scroll;
    }

    ListScene() {
        root = Box("Card", nullptr, {200, 200}, {400, 400});
        root->AddComponent<Image>();
        outer = Scroll(Box("Viewport", root, {150, 100}, {300, 200}), 600);
        GameObject* content = outer->content.Get();
        auto* row = Box("Row", content, {150, 50}, {300, 100});
        // The picture lets the pointer through, yet a drag that starts on it has to scroll the
        // list.
        row->AddComponent<Image>()->raycastTarget = false;
        Box("Label", row, {60, 50}, {100, 40})->AddComponent<Text>()->SetText("Row");
        auto* buy = Box("BuyButton", row, {250, 50}, {100, 80});
        buy->AddComponent<Image>();
        buy->AddComponent<Button>()->onClick.Add([this] { ++clicks; });
        // Lies at y 100..200, just below the row. Its 400 of content in a height of 100 leaves 300
        // pixels of travel.
        inner = Scroll(Box("Inner", content, {50, 150}, {100, 100}), 400);
        Box("Label", inner->content.Get(), {50, 150}, {80, 40})->AddComponent<Text>()->SetText("Inner");
        // Created after the card and without a parent, so that it lies above the whole list once a
        // case shows it.
        overlay = Box("Overlay", nullptr, {200, 200}, {400, 400});
        overlay->AddComponent<Image>();
        overlay->SetActive(false);
        // One frame passes before input arrives, with the overlay already hidden.
        t.Frame();
    }
    ~ListScene() { Input::Reset(); }

    // Gives the world centre of an object named by its path under the card, so the cases name what
    // they touch instead of repeating coordinates. "Viewport/Content/Row/Label" gives (60, 50).
    Vec2 At(std::string_view path) const {
        GameObject* o = root->Find(path);
        EXPECT_NE(o, nullptr) << path;
        const Rect r = o->transform.WorldRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
};

enum class Gesture { Drag, Wheel };

struct ListCase {
    const char* name;
    const char* start;  // under the card
    Gesture gesture;
    float pixels;  // upwards drag or wheel towards the bottom
    bool overlay;
    // 1 is the top and 0 the bottom, so moving 40 of 400 pixels down the list gives 0.9.
    float outer, inner;  // normalised positions afterwards
    int clicks;
};

class ListScroll : public ::testing::TestWithParam<ListCase> {};

// Sends one gesture from the centre of the named object and checks both scroll views, so a
// movement that reaches the wrong one, or both, is noticed.
TEST_P(ListScroll, AnyChildOfTheContentScrollsItsNearestScrollView) {
    const ListCase& c = GetParam();
    ListScene s;
    s.overlay->SetActive(c.overlay);
    const Vec2 from = s.At(c.start);
    if (c.gesture == Gesture::Wheel) {
        s.events.Wheel(from, c.pixels);
    } else {
        // Small steps, as a pointer moves.
        s.events.PointerDown(from);
        // A drag of 40 pixels goes up in four moves of 10. The expected position counts the full
        // 40, including the part travelled before the drag was recognised.
        const int steps = 4;
        for (int k = 1; k <= steps; ++k)
            s.events.PointerMove({from.x, from.y - c.pixels * static_cast<float>(k) / steps});
        // Goes up at the last point of the moves, so the release adds no distance. For the short
        // press the whole way stays under the threshold, and the click survives.
        s.events.PointerUp({from.x, from.y - c.pixels});
    }
    EXPECT_NEAR(s.outer->verticalNormalizedPosition(), c.outer, 1e-4f);
    EXPECT_NEAR(s.inner->verticalNormalizedPosition(), c.inner, 1e-4f);
    EXPECT_EQ(s.clicks, c.clicks);
}

// The outer list scrolls 400 pixels, the inner one 300: 40 pixels are 0.1 and 0.1333.
const ListCase kListCases[] = {
    {"DragOnALabel", "Viewport/Content/Row/Label", Gesture::Drag, 40, false, 0.9f, 1.0f, 0},
    {"DragOnAPictureThatTakesNoTaps", "Viewport/Content/Row", Gesture::Drag, 40, false, 0.9f, 1.0f, 0},
    {"DragOnAButtonScrollsAndNeverClicks", "Viewport/Content/Row/BuyButton", Gesture::Drag, 40, false, 0.9f,
     1.0f, 0},
    {"ShortPressOnAButtonStillClicks", "Viewport/Content/Row/BuyButton", Gesture::Drag,
     EventSystem::kDragThreshold - 1, false, 1.0f, 1.0f, 1},
    {"WheelOverALabel", "Viewport/Content/Row/Label", Gesture::Wheel, 40, false, 0.9f, 1.0f, 0},
    {"WheelOverAButton", "Viewport/Content/Row/BuyButton", Gesture::Wheel, 40, false, 0.9f, 1.0f, 0},
    {"DragInANestedScrollViewScrollsOnlyIt", "Viewport/Content/Inner/Content/Label", Gesture::Drag, 40, false,
     1.0f, 1.0f - 40.0f / 300.0f, 0},
    {"WheelInANestedScrollViewScrollsOnlyIt", "Viewport/Content/Inner", Gesture::Wheel, 40, false, 1.0f,
     1.0f - 40.0f / 300.0f, 0},
    {"AnOverlayAboveTheListKeepsItStill", "Viewport/Content/Row/Label", Gesture::Drag, 40, true, 1.0f, 1.0f,
     0},
    {"AWheelUnderAnOverlayKeepsItStill", "Viewport/Content/Row/Label", Gesture::Wheel, 40, true, 1.0f, 1.0f,
     0},
};

INSTANTIATE_TEST_SUITE_P(EventSystem, ListScroll, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListScroll, ADragOnTheCardOutsideTheListScrollsNothing) {
    ListScene s;
    // On the card, but to the right of the viewport's edge at 300 and below its edge at 200.
    s.events.PointerDown({350, 300});
    s.events.PointerMove({350, 200});
    s.events.PointerUp({350, 200});
    s.events.Wheel({350, 300}, 40);
    EXPECT_FLOAT_EQ(s.outer->verticalNormalizedPosition(), 1.0f);
}

}  // namespace

namespace {

// ---- an open dialog captures the pointer ----

// Under a dialog (x 100..300, y 100..300) with a button of its own lie two buttons of the
// screen: one beside the dialog and one the capture may leave a hole for.
//   Beside  x 0..80,    y 0..80
//   Hole    x 320..400, y 0..80
//   Inside  x 150..250, y 150..250 (a child of the dialog)
//   Dim     x 380..400, y 0..20    (a child of the dialog, over the hole's corner)
struct CaptureScene {
    TestWorld t;
    EventSystem events;
    GameObject* dialog = nullptr;
    // Clicks by button name. Looking up a button that was not clicked adds it with 0.
    std::map<std::string, int> clicks;

    // The handler keeps the pointer to the name, not a copy of the text, so the name must outlive
    // the button; the callers pass literals. The size is fixed at 80 by 80, so the button at (200,
    // 200) covers 160..240 on both axes.
    GameObject* AddButton(const char* name, GameObject* parent, Vec2 at) {
        auto* o = GameObject::Create(name, parent);
        o->transform.SetPosition(at);
        o->transform.size = {80, 80};
        o->AddComponent<Image>()->raycastTarget = true;
        o->AddComponent<Button>()->onClick.Add([this, name] { ++clicks[name]; });
        return o;
    }
    // The screen's two buttons are created before the dialog, so the dialog and its children come
    // above them. Without that order the dim would not cover the hole's corner.
    CaptureScene() {
        AddButton("Beside", nullptr, {40, 40});
        AddButton("Hole", nullptr, {360, 40});
        dialog = GameObject::Create("Dialog");
        dialog->transform.SetPosition({200, 200});
        dialog->transform.size = {200, 200};
        AddButton("Inside", dialog, {200, 200});
        // A dim of the dialog's own that reaches over the hole's corner.
        auto* dim = GameObject::Create("Dim", dialog);
        dim->transform.SetPosition({390, 10});
        dim->transform.size = {20, 20};
        dim->AddComponent<Image>()->raycastTarget = true;
    }
    // The capture is static and names this scene's dialog, so it must not outlast the scene.
    ~CaptureScene() {
        EventSystem::ReleaseCapture();
        Input::Reset();
    }
};

struct CaptureCase {
    const char* name;
    bool capture;
    bool hole;
    Vec2 at;
    const char* clicked;  // nullptr: no button gets the tap
    bool consumed;        // the press reads as handled for code that reads the pointer itself
};

class Capture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(Capture, TheOpenDialogTakesEveryTapOutsideItExceptThroughItsHole) {
    const CaptureCase& c = GetParam();
    CaptureScene s;
    // Without a hole the capture gets a null pointer, and the button named Hole is then blocked
    // like the rest of the screen.
    if (c.capture) EventSystem::Capture(s.dialog, c.hole ? GameObject::FindByName("Hole") : nullptr);
    s.events.Tap(c.at);
    EXPECT_EQ(Input::PressConsumed(), c.consumed);
    // The sum over the buttons catches a tap that reached a wrong button or two at once; the name
    // is checked after that.
    int total = 0;
    for (const auto& [name, n] : s.clicks) total += n;
    EXPECT_EQ(total, c.clicked ? 1 : 0);
    // The guard is needed because a null name cannot be turned into the map's string key.
    if (c.clicked) {
        EXPECT_EQ(s.clicks[c.clicked], 1);
    }
}

// The point (250, 40) has nothing under it. Without a capture the press stays unhandled there,
// with one it reads as handled, so code that reads the pointer itself does not act on a tap beside
// the dialog.
const CaptureCase kCaptureCases[] = {
    {"NoCaptureBeside", false, false, {40, 40}, "Beside", true},
    {"NoCaptureOnNothing", false, false, {250, 40}, nullptr, false},
    {"InsideTheDialog", true, false, {200, 200}, "Inside", true},
    {"OnTheDialogOutsideItsButton", true, false, {120, 120}, nullptr, true},
    {"BesideTheDialog", true, false, {40, 40}, nullptr, true},
    {"OnNothingBesideTheDialog", true, false, {250, 40}, nullptr, true},
    {"OnTheHoleWithoutOne", true, false, {360, 40}, nullptr, true},
    {"ThroughTheHole", true, true, {360, 40}, "Hole", true},
    {"BesideTheHole", true, true, {40, 40}, nullptr, true},
    {"ThroughTheHoleUnderACoveringLayer", true, true, {380, 20}, "Hole", true},
};

INSTANTIATE_TEST_SUITE_P(EventSystem, Capture, ::testing::ValuesIn(kCaptureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureLayer, AHiddenOrGoneLayerCapturesNothing) {
    CaptureScene s;
    EventSystem::Capture(s.dialog);
    s.dialog->SetActive(false);
    // Hiding the dialog is enough to end its hold; nobody called ReleaseCapture. The tap below
    // reaches the button under it again.
    EXPECT_EQ(EventSystem::CaptureLayer(), nullptr);
    s.events.Tap({40, 40});
    EXPECT_EQ(s.clicks["Beside"], 1);
    // Shown again first, so that the next check depends on the destruction and not on the dialog
    // being hidden.
    s.dialog->SetActive(true);
    GameObject::Destroy(s.dialog);
    s.t.Frame();
    EXPECT_EQ(EventSystem::CaptureLayer(), nullptr);
    s.events.Tap({40, 40});
    // The count goes on from the first tap, so 2 means that the second one arrived as well.
    EXPECT_EQ(s.clicks["Beside"], 2);
}

TEST(CaptureLayer, AWheelOrDragBesideTheDialogScrollsNothingUnderIt) {
    ListScene s;
    auto* dialog = GameObject::Create("Dialog");
    dialog->transform.SetPosition({900, 900});
    dialog->transform.size = {10, 10};
    EventSystem::Capture(dialog);
    s.events.Wheel({350, 300}, 40);
    s.events.PointerDown({350, 300});
    s.events.PointerMove({350, 200});
    s.events.PointerUp({350, 200});
    // The destructor of ListScene resets Input but does not release the capture, so it is done
    // here.
    EventSystem::ReleaseCapture();
    EXPECT_FLOAT_EQ(s.outer->verticalNormalizedPosition(), 1.0f);
}

TEST(InputOnce, AKeyIsTakenOnceAndAPressIsConsumedUntilTheNextPress) {
    // Input is static, so the test starts by clearing what earlier ones may have left.
    Input::Reset();
    Input::KeyDown(KeyCode::Escape);
    // GetKeyDown looks without taking, so the press is still there for the next line. TakeKeyDown
    // uses it up for both calls.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::TakeKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::TakeKeyDown(KeyCode::Escape)) << "a second reader finds it handled";
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::KeyDown(KeyCode::Escape);
    // Presses are counted rather than kept as a flag: two without a release between them can be
    // taken twice.
    Input::KeyDown(KeyCode::Escape);
    EXPECT_TRUE(Input::TakeKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::TakeKeyDown(KeyCode::Escape)) << "two presses in one frame are two";
    Input::EndFrame();

    Input::PointerDown({1, 1});
    Input::ConsumePress();
    // Letting go does not clear the mark, so code that runs later in the same frame still sees the
    // press as handled.
    Input::PointerUp({1, 1});
    EXPECT_TRUE(Input::PressConsumed());
    Input::EndFrame();
    EXPECT_FALSE(Input::PressConsumed()) << "for one frame";
    // The mark is checked again after a fresh press, because the press itself must not set it;
    // that is left to whoever handles it.
    Input::PointerDown({1, 1});
    EXPECT_FALSE(Input::PressConsumed()) << "a new press starts unhandled";
    Input::Reset();
}

}  // namespace
