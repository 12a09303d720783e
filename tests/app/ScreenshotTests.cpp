// The demo scene drawn offscreen on the software renderer at the design size: a tap on the
// button changes only the counter and the button, and a drawing repeats to the pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/FontLibrary.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/TextCache.h"
#include "app/Viewport.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/widgets/EventSystem.h"
#include "scene/DemoScene.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

using testing::ScratchFolder;

struct DemoShot {
    std::unique_ptr<engine::World> world;
    OffscreenCanvas canvas{kDesignWidth, kDesignHeight};
    std::unique_ptr<Renderer> renderer;

    DemoShot() {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Input::Reset();
        scene::BuildDemoScene(*world);
        // Part way through the bar's round, so the picture has a partly filled bar.
        world->RunFor(0.75, 1.0 / 60.0);
        renderer = std::make_unique<Renderer>(canvas, ResourceRootFor({}));
        renderer->SetViewport(Viewport::Fit(canvas.width(), canvas.height()));
    }
    std::vector<uint32_t> Draw() {
        renderer->Draw(*world);
        return canvas.Pixels();
    }
    PixelRect ScreenRectOf(const char* path) const {
        const engine::GameObject* o = world->roots().front()->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? renderer->viewport().ToPixels(o->transform.WorldRect()) : PixelRect{};
    }
};

// Pictures go to the test's scratch folder, and also to $MM_SCREENSHOT_DIR when set, for
// looking at them.
void Save(const OffscreenCanvas& canvas, const ScratchFolder& folder, const char* name) {
    ASSERT_TRUE(canvas.SavePng(folder / name));
    if (const char* keep = std::getenv("MM_SCREENSHOT_DIR"))
        canvas.SavePng(std::filesystem::path(keep) / name);
}

bool Inside(const PixelRect& r, int x, int y, int margin) {
    return x >= r.x - margin && y >= r.y - margin && x < r.x + r.w + margin && y < r.y + r.h + margin;
}

TEST(DemoScreenshot, TapChangesOnlyTheCounterAndTheButton) {
    DemoShot shot;
    ASSERT_TRUE(shot.canvas.ok());
    ASSERT_TRUE(shot.renderer->fonts().available()) << "the DejaVu fonts are needed for this test";
    ScratchFolder folder;
    const std::vector<uint32_t> before = shot.Draw();
    Save(shot.canvas, folder, "demo_before_tap.png");

    const PixelRect counter = shot.ScreenRectOf("CounterPanel/CounterText");
    const PixelRect button = shot.ScreenRectOf("TapButton");
    // A click at the button's centre, as the window would send it, then a frame with no time passing.
    engine::EventSystem events;
    const engine::Vec2 at = shot.renderer->viewport().ToDesign(
        {static_cast<float>(button.x + button.w / 2), static_cast<float>(button.y + button.h / 2)});
    events.PointerDown(at);
    events.PointerUp(at);
    shot.world->Frame();
    const std::vector<uint32_t> after = shot.Draw();
    Save(shot.canvas, folder, "demo_after_tap.png");

    int changedInCounter = 0, changedInButton = 0, changedElsewhere = 0;
    for (int y = 0; y < kDesignHeight; ++y) {
        for (int x = 0; x < kDesignWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kDesignWidth + static_cast<size_t>(x);
            if (before[i] == after[i]) continue;
            if (Inside(counter, x, y, 0)) {
                ++changedInCounter;
            } else if (Inside(button, x, y, 1)) {
                ++changedInButton;
            } else {
                ++changedElsewhere;
            }
        }
    }
    EXPECT_GT(changedInCounter, 100) << "the counter shows 1";
    EXPECT_GT(changedInButton, button.w * button.h / 2) << "the button has a new colour and label";
    EXPECT_EQ(changedElsewhere, 0);

    // The saved picture is the frame at the design size.
    SDL_Surface* loaded = IMG_Load((folder / "demo_after_tap.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, kDesignWidth);
    EXPECT_EQ(loaded->h, kDesignHeight);
    SDL_FreeSurface(loaded);
}

TEST(DemoScreenshot, ScrollingChangesOnlyTheListInsideItsMask) {
    DemoShot shot;
    ScratchFolder folder;
    const std::vector<uint32_t> before = shot.Draw();
    const PixelRect list = shot.ScreenRectOf("List");
    engine::EventSystem events;
    const engine::Vec2 centre = shot.world->roots().front()->Find("List")->transform.Position();
    events.Wheel(centre, 300.0f);
    shot.world->Frame();
    const std::vector<uint32_t> after = shot.Draw();
    Save(shot.canvas, folder, "demo_scrolled.png");

    int inside = 0, outside = 0;
    for (int y = 0; y < kDesignHeight; ++y) {
        for (int x = 0; x < kDesignWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kDesignWidth + static_cast<size_t>(x);
            if (before[i] != after[i]) ++(Inside(list, x, y, 0) ? inside : outside);
        }
    }
    EXPECT_GT(inside, list.w * list.h / 10);
    EXPECT_EQ(outside, 0) << "rows scrolled out of the list are clipped";
}

TEST(DemoScreenshot, TheSameSceneDrawsTheSamePixels) {
    DemoShot first;
    const std::vector<uint32_t> a = first.Draw();
    EXPECT_EQ(a, first.Draw()) << "drawn again from the caches";
    DemoShot second;  // a fresh world, renderer and caches
    EXPECT_EQ(a, second.Draw());
}

}  // namespace
}  // namespace app
