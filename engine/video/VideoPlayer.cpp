#include "engine/video/VideoPlayer.h"

namespace engine {

VideoPlayer::VideoPlayer(std::unique_ptr<VideoDecoder> decoder) : _decoder(std::move(decoder)) {
    _frame.width = _decoder->width();
    _frame.height = _decoder->height();
}

void VideoPlayer::Update(double seconds) {
    if (_finished) return;
    const double duration = _decoder->frameDuration();
    for (;;) {
        if (!_pending) {
            if (!_decoder->DecodeNext()) {
                // The last picture stays up for its own length, then the video is over.
                if (!_decoder->error().empty() || seconds >= _lastShownEnd) _finished = true;
                return;
            }
            _pending = true;
        }
        const double at = _decoder->frameTime();
        if (at > seconds) return;
        _pending = false;
        // Its successor is due as well: this one would be on screen for no time at all.
        if (at + duration <= seconds) {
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
