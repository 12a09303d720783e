#pragma once
// The studio's splash at launch: plays `videoFile` full screen in real time, then loads the
// scene `nextScene` (the game). A click, touch or key ends it early; a video that is missing,
// unreadable or without a decoder is skipped with one log line. The front-end draws the
// shown frame (ShownFrame) on black and nothing else while a splash lives.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Services.h"
#include "engine/video/VideoPlayer.h"

namespace game {

class SplashVideo : public engine::Component {
public:
    static constexpr engine::ServiceName<SplashVideo> instance{};

    std::string videoFile = "Zenlo.mp4";  // under the resource root
    int nextScene = 1;

    // The picture of the splash now on screen; null when no splash plays or it has none yet.
    static const engine::VideoFrame* ShownFrame();
    // A splash is up: the front-end shows its frame, or black.
    static bool Showing() { return instance != nullptr; }

    bool done() const { return _done; }
    const engine::VideoPlayer* player() const { return _player.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish();

    std::unique_ptr<engine::VideoPlayer> _player;
    double _startedAt = 0.0;
    bool _done = false;
};

}  // namespace game
