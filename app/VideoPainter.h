#pragma once
// Puts the frames of a video on the window: a streaming texture, fitted to the output and
// centred on black (letterboxed), uploaded only when a new frame arrives.
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
struct VideoFrame;
}

namespace app {

struct FitRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const FitRect&) const = default;
};

class VideoPainter {
public:
    explicit VideoPainter(SDL_Renderer* renderer);
    ~VideoPainter();
    VideoPainter(const VideoPainter&) = delete;
    VideoPainter& operator=(const VideoPainter&) = delete;

    // Draws the frame (black without one) over the whole output. False when the output
    // already shows exactly this: nothing was drawn.
    bool Draw(const engine::VideoFrame* frame);

    // The largest rectangle of the frame's shape that fits the output, centred.
    static FitRect Fit(int frameWidth, int frameHeight, int outputWidth, int outputHeight);

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0;
    int _textureHeight = 0;
    int64_t _drawnSerial = -1;
    int _outputWidth = 0;
    int _outputHeight = 0;
};

}  // namespace app
