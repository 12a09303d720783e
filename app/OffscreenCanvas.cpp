/*
 * Pairs a 32-bit memory surface with SDL's software renderer, so that drawing ends up in plain
 * memory. The constructor logs a failure and leaves the renderer null, which ok(), Pixels() and
 * SavePng() then test. SaveRendererPng works on any renderer: it reads the frame back into a
 * temporary surface and writes that out.
 */
#include "app/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <cstring>

#include "engine/Debug.h"

namespace app {

OffscreenCanvas::OffscreenCanvas(int width, int height) : _width(width), _height(height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer)
        engine::Debug::LogError("An offscreen canvas of {}x{} cannot be made: {}", width, height,
                                SDL_GetError());
}

// The renderer draws into the surface, so it goes first. A surface whose renderer could not be
// made is still freed.
OffscreenCanvas::~OffscreenCanvas() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

std::vector<uint32_t> OffscreenCanvas::Pixels() const {
    std::vector<uint32_t> out;
    if (!_renderer) return out;
    // SDL may queue drawing commands; flushing puts them into the surface before its memory is
    // read.
    SDL_RenderFlush(_renderer);
    out.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    for (int y = 0; y < _height; ++y) {
        // Rows are copied one at a time because the surface's pitch may be longer than width * 4
        // bytes.
        std::memcpy(
            &out[static_cast<size_t>(y) * static_cast<size_t>(_width)],
            static_cast<const uint8_t*>(_surface->pixels) + static_cast<ptrdiff_t>(y) * _surface->pitch,
            static_cast<size_t>(_width) * 4);
    }
    return out;
}

bool OffscreenCanvas::SavePng(const std::filesystem::path& file) const {
    return _renderer && SaveRendererPng(_renderer, file);
}

bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        engine::Debug::LogError("No screenshot: the renderer has no size ({})", SDL_GetError());
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) {
        engine::Debug::LogError("No screenshot: the frame cannot be read ({})", SDL_GetError());
    } else if (IMG_SavePNG(shot, file.c_str()) != 0) {
        engine::Debug::LogError("The screenshot {} cannot be saved: {}", file, IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace app
