#include "app/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/Debug.h"
#include "engine/FileReader.h"

namespace app {
namespace {

bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

void Destroy(Picture& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p = {};
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path root)
    : _renderer(renderer), _root(std::move(root)) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SpriteCache::~SpriteCache() {
    for (auto& [name, source] : _sources) {
        Destroy(source.bitmap);
        for (Sized& s : source.sizes) Destroy(s.picture);
    }
}

std::filesystem::path SpriteCache::Locate(std::string_view name) const {
    const std::filesystem::path rel(name);
    if (name.empty() || rel.has_root_path()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    std::error_code ec;
    for (const char* ext : {"", ".svg", ".png", ".jpg"}) {
        auto file = _root / (std::string(name) + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

void SpriteCache::SetScale(float scale) {
    if (scale == _scale) return;
    _scale = scale;
    DropSized();
}

void SpriteCache::DropSized() {
    for (auto& [name, source] : _sources) {
        for (Sized& s : source.sizes) Destroy(s.picture);
        source.sizes.clear();
    }
    _sizedCount = 0;
}

void SpriteCache::Load(const std::string& name, Source& source) {
    source.kind = Kind::Unusable;
    const auto file = Locate(name);
    if (file.empty()) {
        engine::Debug::LogWarning(fmt::format(
            "The picture {} is missing (no file {} with .svg, .png or .jpg); it is drawn as a shape", name,
            _root / name));
        return;
    }
    const engine::FileReadResult read = engine::FileReader::Read(file, kMaxFileBytes);
    if (!read.Ok() || read.Bytes.empty()) {
        engine::Debug::LogWarning(fmt::format("The picture {} cannot be read ({}); it is drawn as a shape",
                                              file, read.Ok() ? "the file is empty" : read.Reason));
        return;
    }
    if (IsSvg(file)) {
        // Parsed once here, so a broken file is told now, and once.
        SDL_RWops* rw = SDL_RWFromConstMem(read.Bytes.data(), static_cast<int>(read.Bytes.size()));
        SDL_Surface* probe = rw ? IMG_LoadSizedSVG_RW(rw, 1, 1) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!probe) {
            engine::Debug::LogWarning(fmt::format(
                "The picture {} cannot be drawn ({}); it is drawn as a shape", file, IMG_GetError()));
            return;
        }
        SDL_FreeSurface(probe);
        source.svg = read.Bytes;
        source.kind = Kind::Vector;
        return;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(read.Bytes.data(), static_cast<int>(read.Bytes.size()));
    SDL_Texture* texture = rw ? IMG_LoadTexture_RW(_renderer, rw, 1) : nullptr;
    int w = 0, h = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (!texture || w <= 0 || h <= 0) {
        if (texture) SDL_DestroyTexture(texture);
        engine::Debug::LogWarning(fmt::format("The picture {} cannot be loaded ({}); it is drawn as a shape",
                                              file, IMG_GetError()));
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    source.bitmap = {texture, w, h, false};
    source.kind = Kind::Bitmap;
}

const Picture* SpriteCache::Get(const std::string& name, int width, int height) {
    auto it = _sources.find(name);
    if (it == _sources.end()) {
        it = _sources.emplace(name, Source{}).first;
        Load(name, it->second);
    }
    Source& source = it->second;
    switch (source.kind) {
        case Kind::Bitmap:
            return &source.bitmap;
        case Kind::Vector:
            break;
        default:
            return nullptr;
    }
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    ++_tick;
    for (Sized& s : source.sizes) {
        if (s.boxWidth == width && s.boxHeight == height) {
            s.lastUsed = _tick;
            return &s.picture;
        }
    }
    return Rasterise(name, source, width, height);
}

const Picture* SpriteCache::Rasterise(const std::string& name, Source& source, int width, int height) {
    if (_sizedCount >= kMaxSized) EvictOldest();
    ++_rasters;
    SDL_RWops* rw = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* texture = nullptr;
    if (surface && surface->w > 0 && surface->h > 0)
        texture = SDL_CreateTextureFromSurface(_renderer, surface);
    Picture p;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Never larger than the box, whatever the file says.
        p = {texture, std::min(surface->w, width), std::min(surface->h, height), true};
    }
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        // Parsed before, so this is the renderer running out (of memory, of texture size): the
        // picture is given up rather than tried again every frame.
        engine::Debug::LogWarning(
            fmt::format("The picture {} cannot be drawn at {}x{} ({}); it is drawn as a shape", name, width,
                        height, SDL_GetError()));
        for (Sized& s : source.sizes) Destroy(s.picture);
        _sizedCount -= source.sizes.size();
        source.sizes.clear();
        source.svg.clear();
        source.kind = Kind::Unusable;
        return nullptr;
    }
    source.sizes.push_back({width, height, p, _tick});
    ++_sizedCount;
    return &source.sizes.back().picture;
}

void SpriteCache::EvictOldest() {
    Source* oldestSource = nullptr;
    size_t oldestIndex = 0;
    uint64_t oldest = UINT64_MAX;
    for (auto& [name, source] : _sources) {
        for (size_t i = 0; i < source.sizes.size(); ++i) {
            if (source.sizes[i].lastUsed < oldest) {
                oldest = source.sizes[i].lastUsed;
                oldestSource = &source;
                oldestIndex = i;
            }
        }
    }
    if (!oldestSource) return;
    Destroy(oldestSource->sizes[oldestIndex].picture);
    oldestSource->sizes.erase(oldestSource->sizes.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    --_sizedCount;
}

}  // namespace app
