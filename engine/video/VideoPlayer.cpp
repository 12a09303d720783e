#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

// Time stamps in the stream's own units rarely land on our doubles exactly.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

VideoPlayer::VideoPlayer(std::unique_ptr<VideoDecoder> decoder) : _decoder(std::move(decoder)) {
    _frame.width = _decoder->width();
    _frame.height = _decoder->height();
    _frame.stride = _decoder->rgbaStride();
}

void VideoPlayer::Update(double seconds) {
    if (_finished) return;
    const double duration = _decoder->frameDuration();
    for (;;) {
        if (!_pending) {
            if (!_decoder->DecodeNext()) {
                // The last picture stays up for its own length, then the video is over.
                if (!_decoder->error().empty() || seconds + kTimeEpsilon >= _lastShownEnd) _finished = true;
                return;
            }
            _pending = true;
        }
        const double at = _decoder->frameTime();
        if (at > seconds + kTimeEpsilon) return;
        _pending = false;
        // Its successor is due as well: this one would be on screen for no time at all.
        if (at + duration <= seconds + kTimeEpsilon) {
            ++_dropped;
            continue;
        }
        _frame.rgba = _decoder->ConvertToRgba();
        ++_frame.serial;
        ++_shown;
        _lastShownEnd = at + duration;
        return;
    }
}

}  // namespace engine
