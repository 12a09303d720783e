/*
 * Turns a decoded frame into renderer output, skipping the work when the frame's serial and the
 * output size both match the last drawing. Otherwise it clears to black, checks the pixel buffer,
 * uploads it to a texture kept between calls and copies that into the rectangle from Fit.
 * Presenting is left to the caller.
 */
#include "app/VideoPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/video/VideoPlayer.h"

namespace app {

VideoPainter::VideoPainter(SDL_Renderer* renderer) : _renderer(renderer) {}

VideoPainter::~VideoPainter() {
    // Must run while the renderer still exists, since destroying a renderer frees its textures
    // too.
    if (_texture) SDL_DestroyTexture(_texture);
}

FitRect VideoPainter::Fit(int frameWidth, int frameHeight, int outputWidth, int outputHeight) {
    if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    // The tighter side decides: 1920x1080 in 720x1280 gives min(0.375, 1.185), so 720x405 at (0,
    // 437). The clamp keeps a very thin frame at least one pixel wide.
    const double scale = std::min(static_cast<double>(outputWidth) / frameWidth,
                                  static_cast<double>(outputHeight) / frameHeight);
    const int w = std::clamp(static_cast<int>(std::lround(frameWidth * scale)), 1, outputWidth);
    const int h = std::clamp(static_cast<int>(std::lround(frameHeight * scale)), 1, outputHeight);
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

bool VideoPainter::Draw(const engine::VideoFrame* frame) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    // No frame counts as serial 0, while _drawnSerial starts at -1, so even a first call without a
    // frame clears the output.
    const int64_t serial = frame ? frame->serial : 0;
    if (serial == _drawnSerial && ow == _outputWidth && oh == _outputHeight) return false;
    _drawnSerial = serial;
    _outputWidth = ow;
    _outputHeight = oh;

    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // The last row needs no padding: 2x2 pixels with stride 12 need 12 + 8 = 20 bytes.
    if (!frame || frame->height <= 0 || frame->stride < frame->width * 4 ||
        frame->rgba.size() < static_cast<size_t>(frame->stride) * static_cast<size_t>(frame->height - 1) +
                                 static_cast<size_t>(frame->width) * 4u)
        return true;

    if (!_texture || _textureWidth != frame->width || _textureHeight != frame->height) {
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame->width, frame->height);
        if (!_texture) {
            engine::Debug::LogWarning("The video cannot be shown: no texture of {}x{} ({})", frame->width,
                                      frame->height, SDL_GetError());
            _textureWidth = _textureHeight = 0;
            return true;
        }
        SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
        _textureWidth = frame->width;
        _textureHeight = frame->height;
    }
    SDL_UpdateTexture(_texture, nullptr, frame->rgba.data(), frame->stride);
    const FitRect fit = Fit(frame->width, frame->height, ow, oh);
    const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    SDL_RenderCopy(_renderer, _texture, nullptr, &dst);
    return true;
}

}  // namespace app
