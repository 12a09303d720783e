#pragma once
// One frame of the game, the same in the window and in the headless runner: first the work
// that service threads handed to the main thread (so the frame sees their results), then
// the world's frame. A world on a manual clock is moved on by dt; one on a real clock reads it.
namespace engine {
class World;
}

namespace app {

void StepFrame(engine::World& world, double dt);

}  // namespace app
