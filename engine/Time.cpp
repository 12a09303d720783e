/*
 * Reads every clock value from the current world and answers zero when there is none, so callers
 * need no check of their own.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

double Time::GameTime() {
    World* w = World::Current();
    return w ? w->gameTime() : 0.0;
}

float Time::DeltaTime() {
    World* w = World::Current();
    return w ? w->deltaTime() : 0.0f;
}

double Time::RealTime() {
    World* w = World::Current();
    return w ? w->realTime() : 0.0;
}

float Time::UnscaledDeltaTime() {
    World* w = World::Current();
    return w ? w->unscaledDeltaTime() : 0.0f;
}

int64_t Time::FrameCount() {
    World* w = World::Current();
    return w ? w->frameCount() : 0;
}

}  // namespace engine
