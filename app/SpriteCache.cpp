/*
 * Turns picture names into textures for the renderer, drawn at the size asked for when the file is
 * an SVG and at the file's own size otherwise. Get reads a name's file on first use and keeps its
 * bytes; Make decodes those bytes for each new combination of box and look. All textures share one
 * budget of count and pixels, and the least recently used go first. A name that fails becomes
 * Unusable and yields null from then on. A returned picture should be used before the next Get or
 * SetScale, since either may destroy it.
 */
#include "app/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/Debug.h"
#include "engine/FileReader.h"

namespace app {

namespace {
constexpr std::string_view kArtFolder = "art/";
}  // namespace
namespace {

bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The unsigned char matters: tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII letters.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Whether the text has an <svg> element that gives its size. SDL_image leaks what it parsed
// from a file without one, so such a file is refused before it gets there.
bool SvgHasSize(std::string_view text) {
    const auto start = text.find("<svg");
    if (start == std::string_view::npos) return false;
    const auto end = text.find('>', start);
    if (end == std::string_view::npos) return false;
    // Only the opening tag is searched, so sizes on elements inside the drawing do not count.
    const std::string_view tag = text.substr(start, end - start);
    const auto has = [&](std::string_view attribute) {
        for (auto at = tag.find(attribute); at != std::string_view::npos; at = tag.find(attribute, at + 1)) {
            const auto after = tag.find_first_not_of(" \t\r\n", at + attribute.size());
            // Space before and an equals sign after make it a whole attribute name: stroke-width=
            // does not pass for width. The tag begins with <svg, so a match is never at position 0
            // and tag[at - 1] exists.
            if (std::isspace(static_cast<unsigned char>(tag[at - 1])) && after != std::string_view::npos &&
                tag[after] == '=')
                return true;
        }
        return false;
    };
    return has("viewBox") || (has("width") && has("height"));
}

std::size_t PixelsOf(const Picture& p) {
    // Widened before multiplying, so that large sides cannot overflow an int.
    return static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
}

// Every pixel through the look, in place; false when the surface cannot be read.
bool ApplyLook(SDL_Surface*& surface, PixelLook look) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The original is freed whether or not the conversion works, and the caller's pointer
        // follows. After a failure it is null, so the caller must test it before freeing.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return false;
    }
    if (SDL_LockSurface(surface) != 0) return false;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t p = row[x];
            // The look is given an opaque colour and the alpha it returns is ignored; the pixel
            // keeps its own, so soft edges survive.
            const engine::Color c = look(
                {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255});
            row[x] = (p & 0xff000000u) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        }
    }
    SDL_UnlockSurface(surface);
    return true;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path root)
    : _renderer(renderer), _root(std::move(root)) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

// The renderer must still exist here, as the textures belong to it.
SpriteCache::~SpriteCache() {
    for (auto& [name, source] : _sources)
        for (Made& m : source.made) SDL_DestroyTexture(m.picture.texture);
}

// Names stay inside the root: absolute paths and any part that is exactly two dots give an empty
// path.
std::filesystem::path SpriteCache::Locate(std::string_view name) const {
    const std::filesystem::path rel(name);
    if (name.empty() || rel.has_root_path()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    std::error_code ec;
    // The bare name comes first, so one that already has its extension is found as it is; after
    // that an SVG wins over a PNG or JPG of the same name.
    for (const char* ext : {"", ".svg", ".png", ".jpg"}) {
        auto file = _root / (std::string(name) + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

void SpriteCache::SetScale(float scale) {
    if (scale == _scale) return;
    _scale = scale;
    for (auto& [name, source] : _sources) {
        // Bitmaps are made at their file's size whatever the scale, so only vector pictures are
        // dropped. They are removed from the back, where erasing moves no other entry.
        if (source.kind != Kind::Vector) continue;
        while (!source.made.empty()) Forget(source, source.made.size() - 1);
    }
}

void SpriteCache::Load(const std::string& name, Source& source) {
    // Set first, so that every early return below leaves the name unusable.
    source.kind = Kind::Unusable;
    source.file = Locate(name);
    if (source.file.empty()) {
        // Only the art folder promises a file; other names are the scene's names for a look
        // that is drawn as its shape until someone paints it.
        if (!name.starts_with(kArtFolder)) return;
        engine::Debug::LogWarning(
            "The picture {} is missing (no file {} with .svg, .png or .jpg); it is drawn as a shape", name,
            _root / name);
        return;
    }
    engine::FileReadResult read = engine::FileReader::Read(source.file, kMaxFileBytes);
    if (!read.Ok() || read.Bytes.empty()) {
        GiveUp(source, read.Ok() ? "the file is empty" : read.Reason);
        return;
    }
    const bool svg = IsSvg(source.file);
    if (svg && !SvgHasSize(read.Bytes)) {
        GiveUp(source, "no <svg> element with a viewBox, or a width and height");
        return;
    }
    // Kept in memory so that other sizes, looks and evicted textures can be made without reading
    // the file again.
    source.bytes = std::move(read.Bytes);
    source.kind = svg ? Kind::Vector : Kind::Bitmap;
}

void SpriteCache::GiveUp(Source& source, std::string_view reason) {
    // Logged before anything is released, and once per name, since Get stops at Unusable
    // afterwards.
    engine::Debug::LogWarning("The picture {} cannot be drawn ({}); it is drawn as a shape", source.file,
                              reason);
    while (!source.made.empty()) Forget(source, source.made.size() - 1);
    source.bytes.clear();
    source.bytes.shrink_to_fit();
    source.kind = Kind::Unusable;
}

const Picture* SpriteCache::Get(const std::string& name, int width, int height, PixelLook look) {
    auto it = _sources.find(name);
    if (it == _sources.end()) {
        it = _sources.emplace(name, Source{}).first;
        Load(name, it->second);
    }
    Source& source = it->second;
    if (source.kind == Kind::Unusable) return nullptr;
    if (source.kind == Kind::Vector) {
        width = std::clamp(width, 1, kMaxSide);
        height = std::clamp(height, 1, kMaxSide);
    } else {
        // The box is ignored for bitmaps. Zeroing it lets requests of every size match the same
        // texture.
        width = height = 0;
    }
    ++_tick;
    for (Made& m : source.made) {
        // The box must match exactly: 40 by 40 and 41 by 40 are two textures of the same SVG.
        if (m.boxWidth == width && m.boxHeight == height && m.look == look) {
            m.lastUsed = _tick;
            return &m.picture;
        }
    }
    return Make(source, width, height, look);
}

const Picture* SpriteCache::Make(Source& source, int width, int height, PixelLook look) {
    // SDL reads straight from the kept bytes without copying them, so the stream is closed before
    // GiveUp can free them.
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface = nullptr;
    if (rw)
        surface = source.kind == Kind::Vector ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        GiveUp(source, IMG_GetError());
        return nullptr;
    }
    if (surface->w <= 0 || surface->h <= 0) {
        SDL_FreeSurface(surface);
        GiveUp(source, "it has no pixels");
        return nullptr;
    }
    if (look && !ApplyLook(surface, look)) {
        if (surface) SDL_FreeSurface(surface);
        GiveUp(source, SDL_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    Picture p{texture, surface->w, surface->h, source.kind == Kind::Vector};
    // Never larger than the box, whatever the file says.
    if (p.fitted) p.width = std::min(p.width, width), p.height = std::min(p.height, height);
    SDL_FreeSurface(surface);
    if (!texture) {
        // The renderer ran out (of memory, of texture size): given up rather than tried again
        // every frame.
        GiveUp(source, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    while (_count > 0 && (_count >= kMaxMade || _pixels + PixelsOf(p) > kMaxPixels)) EvictOldest();
    // Room was made before the new texture is counted, so it cannot evict itself. A picture larger
    // than the whole pixel budget empties the cache and is then kept all the same.
    ++_made;
    ++_count;
    _pixels += PixelsOf(p);
    // Stamped with the tick Get has just advanced, which makes it the newest entry.
    source.made.push_back({width, height, look, p, _tick});
    return &source.made.back().picture;
}

// Undoes what Make added to the count and the pixel total, so textures made there should be
// dropped through here while the cache is in use. The size is read before the erase, which ends
// the reference.
void SpriteCache::Forget(Source& source, std::size_t index) {
    Made& m = source.made[index];
    SDL_DestroyTexture(m.picture.texture);
    --_count;
    _pixels -= PixelsOf(m.picture);
    source.made.erase(source.made.begin() + static_cast<std::ptrdiff_t>(index));
}

void SpriteCache::EvictOldest() {
    Source* oldestSource = nullptr;
    std::size_t oldestIndex = 0;
    uint64_t oldest = UINT64_MAX;
    for (auto& [name, source] : _sources) {
        for (std::size_t i = 0; i < source.made.size(); ++i) {
            // Ticks differ between entries, so there is one oldest: of 7, 3 and 9 the entry with 3
            // goes. The scan covers every texture but runs only when the budget is exceeded.
            if (source.made[i].lastUsed < oldest) {
                oldest = source.made[i].lastUsed;
                oldestSource = &source;
                oldestIndex = i;
            }
        }
    }
    if (oldestSource) Forget(*oldestSource, oldestIndex);
}

}  // namespace app
