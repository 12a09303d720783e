// Drawing a frame in which nothing changed allocates nothing: no label is rendered, no
// string is formatted, no container grows.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/TextCache.h"
#include "app/Viewport.h"
#include "engine/World.h"
#include "scene/DemoScene.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of the test program; the tests look at the difference.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace app {
namespace {

TEST(RendererAllocations, AnUnchangedFrameAllocatesNothing) {
    engine::World world{std::make_unique<engine::ManualClock>()};
    scene::BuildDemoScene(world);
    world.Step(1.0 / 60.0);
    OffscreenCanvas canvas(kDesignWidth, kDesignHeight);
    Renderer renderer(canvas, ResourceRootFor({}));
    renderer.SetViewport(Viewport::Fit(canvas.width(), canvas.height()));
    renderer.Draw(world);  // fills the caches

    const long before = g_allocations.load();
    for (int i = 0; i < 5; ++i) renderer.Draw(world);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(renderer.stats().images, 20) << "a frame with something in it";
    EXPECT_GT(renderer.stats().labels, 20);
}

}  // namespace
}  // namespace app
