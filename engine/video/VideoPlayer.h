#pragma once
// Plays a decoded video against a clock: each call shows the newest frame whose time has come.
// Frames already late are decoded (the codec needs them) but never converted or shown, so a
// slow frame of the game costs a jump in the video, never a backlog.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/video/VideoDecoder.h"

namespace engine {

// A picture ready for the screen: RGBA bytes, `stride` bytes from one row to the next (at
// least width x 4). `serial` grows with each new picture, so a front-end uploads only what it
// has not seen.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::span<const uint8_t> rgba;
    int64_t serial = 0;
    int stride = 0;
};

class VideoPlayer {
public:
    explicit VideoPlayer(std::unique_ptr<VideoDecoder> decoder);

    // Brings the picture up to `seconds` since the video began.
    void Update(double seconds);

    // Null until the first frame is shown.
    const VideoFrame* frame() const { return _frame.serial > 0 ? &_frame : nullptr; }
    // The last frame has had its time on screen (or the stream broke off: error() says why).
    bool finished() const { return _finished; }
    const std::string& error() const { return _decoder->error(); }
    int framesShown() const { return _shown; }
    int framesDropped() const { return _dropped; }
    const VideoDecoder& decoder() const { return *_decoder; }

private:
    std::unique_ptr<VideoDecoder> _decoder;
    VideoFrame _frame;
    bool _pending = false;  // a decoded frame waits for its time
    bool _finished = false;
    double _lastShownEnd = 0.0;
    int _shown = 0;
    int _dropped = 0;
};

}  // namespace engine
