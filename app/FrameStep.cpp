/*
 * Drains the main-thread queue, then calls Frame() only when Step(dt) returns false.
 */
#include "app/FrameStep.h"

#include "engine/World.h"
#include "platform/MainThreadQueue.h"

namespace app {

void StepFrame(engine::World& world, double dt) {
    platform::MainThreadQueue::Drain();
    if (!world.Step(dt)) world.Frame();
}

}  // namespace app
