#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "engine/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"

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
        scroll->contentHeight = 200;
        button = GameObject::Create("Button", content);
        button->transform.SetPosition({100, 140});
        button->transform.size = {100, 100};
        button->AddComponent<Image>();
        auto* b = button->AddComponent<Button>();
        b->onPress.Add([this] { ++presses; });
        b->onRelease.Add([this] { ++releases; });
        b->onClick.Add([this] { ++clicks; });
    }
    ~PointerScene() { Input::Reset(); }
};

struct PointerCase {
    const char* name;
    std::function<void(PointerScene&)> script;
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
    {"Tap", [](PointerScene& s) { s.events.Tap({100, 120}); }, 1, 1, 1},
    {"ReleaseOutsideDoesNotClick",
     [](PointerScene& s) {
         s.events.PointerDown({100, 120});
         s.events.PointerUp({350, 120});
     },
     1, 1, 0},
    {"DeactivatedBeforeTheReleaseIsReleasedWithoutAClick",
     [](PointerScene& s) {
         s.events.PointerDown({100, 120});
         s.button->SetActive(false);
         s.events.PointerUp({100, 120});
     },
     1, 1, 0},
    {"DestroyedBeforeTheReleaseIsForgotten",
     [](PointerScene& s) {
         s.events.PointerDown({100, 120});
         GameObject::Destroy(s.button);
         s.t.Frame();
         s.events.PointerUp({100, 120});
     },
     1, 0, 0},
    {"PressWhoseReleaseNeverCameIsReleasedByTheNextPress",
     [](PointerScene& s) {
         s.events.PointerDown({100, 120});
         s.events.PointerDown({350, 20});
         s.events.PointerUp({350, 20});
         s.events.Tap({100, 120});
     },
     2, 2, 1},
    {"DragInTheScrollViewReleasesWithoutAClick",
     [](PointerScene& s) {
         s.events.PointerDown({100, 100});
         s.events.PointerMove({100, 100 + EventSystem::kDragThreshold + 1});
         s.events.PointerUp({100, 100});
     },
     1, 1, 0},
    {"OutsideTheOuterOfTwoMasksIsNotHit", [](PointerScene& s) { s.events.Tap({100, 175}); }, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(EventSystem, PointerScript, ::testing::ValuesIn(kPointerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
