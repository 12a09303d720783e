/*
 * Checks that a frame step runs the work posted to the main thread before a component's Update.
 * Both write to one log, so the order of its entries is the order in which they ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FrameStep.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/MainThreadQueue.h"

namespace {

// Notes what each Update saw of the work handed over by other threads.
class Watcher : public engine::Component {
public:
    // Belongs to the test and must be set before the first step, because Update writes through it.
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override { log->push_back("Update"); }
};

TEST(StepFrame, WorkHandedToTheMainThreadRunsBeforeTheFrameThatFollows) {
    platform::MainThreadQueue::Drain();  // nothing of another test
    engine::World world(std::make_unique<engine::ManualClock>());
    std::vector<std::string> log;
    engine::GameObject::Create("Watcher")->AddComponent<Watcher>()->log = &log;
    platform::MainThreadQueue::Post([&] { log.push_back("posted"); });
    app::StepFrame(world, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "Update"}));
    EXPECT_NEAR(world.gameTime(), 0.1, 1e-9) << "a manual clock moves on by the step";
    app::StepFrame(world, 0.1);
    EXPECT_EQ(world.frameCount(), 2);
}

}  // namespace
