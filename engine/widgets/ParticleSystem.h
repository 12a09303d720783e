#pragma once
// A particle emitter: emission on or off, drawn by the front-end as small sparks.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ParticleSystem : public Component {
public:
    ParticleSystem() : Component(WidgetKind::ParticleSystem) {}
    bool emissionEnabled = true;
    float rate = 12.0f;  // particles per second while emitting
    Color color{255, 215, 90};

    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    bool isPlaying() const { return _playing && emissionEnabled; }

private:
    bool _playing = true;
};

}  // namespace engine
