#pragma once
// A software renderer drawing into a memory surface: screenshots without a window, the
// screenshot test and the render benchmark. Needs no video driver.
#include <cstdint>
#include <filesystem>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace app {

class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return _renderer != nullptr; }
    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Surface* surface() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }

    // The pixels drawn so far, ARGB, row by row.
    std::vector<uint32_t> Pixels() const;
    bool SavePng(const std::filesystem::path& file) const;

private:
    int _width, _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

// Reads back what a renderer drew (before it is presented) and saves it as a PNG. False, with
// a log line, when it cannot.
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace app
