/*
 * Turns picture names into SDL textures and keeps them for reuse, one per box size and look. The
 * first request for a name finds its file under the root, checks it and keeps its bytes in memory;
 * each further size or look is decoded from those bytes. SVG files are rasterised to the box asked
 * for, while bitmaps keep their own size. A shared tick orders pictures by last use, and the
 * running picture and pixel totals decide when the oldest are evicted. A name that fails at any
 * stage is marked unusable, and later requests for it get null without another attempt.
 */
#include "app/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "engine/Debug.h"
#include "engine/FileReader.h"

namespace app {

namespace {
constexpr std::string_view kArtFolder = "art/";
}  // namespace
namespace {

// Goes by the extension alone, in any letter case, so "Tree.SVG" counts. The choice decides both
// which checks the file gets and which decoder reads it.
bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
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
    // Cut at the closing bracket, so a width on some inner element cannot stand in for the size of
    // the root.
    const std::string_view tag = text.substr(start, end - start);
    const auto has = [&](std::string_view attribute) {
        for (auto at = tag.find(attribute); at != std::string_view::npos; at = tag.find(attribute, at + 1)) {
            const auto after = tag.find_first_not_of(" \t\r\n", at + attribute.size());
            // The space before the name keeps stroke-width="2" from passing as width. Reading at -
            // 1 stays in range because the tag begins with "<svg", so no match is at 0.
            if (std::isspace(static_cast<unsigned char>(tag[at - 1])) && after != std::string_view::npos &&
                tag[after] == '=')
                return true;
        }
        return false;
    };
    return has("viewBox") || (has("width") && has("height"));
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

// How many numbers a path's data or a polygon's points hold ("M1.5.5" is two, "1e3" one).
std::size_t CountNumbers(std::string_view v) {
    // Signs, commas, spaces and command letters are stepped over, so they only separate numbers:
    // "10-20" is two.
    std::size_t n = 0;
    std::size_t i = 0;
    const auto digit = [&](std::size_t at) {
        return at < v.size() && std::isdigit(static_cast<unsigned char>(v[at]));
    };
    while (i < v.size()) {
        // A number starts at a digit, or at a dot with a digit right after it; a lone dot is
        // skipped.
        if (!digit(i) && !(v[i] == '.' && digit(i + 1))) {
            ++i;
            continue;
        }
        ++n;
        // One dot per number: a second one ends it and begins the next, which is how "1.5.5"
        // splits into 1.5 and .5.
        bool dot = false;
        while (digit(i) || (i < v.size() && v[i] == '.' && !dot)) {
            if (v[i] == '.') dot = true;
            ++i;
        }
        // The exponent belongs to the number only when a digit follows, with or without a sign:
        // "1e-5" is one number, but in "2em" the scan stays at the e and steps over it as a
        // letter.
        if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < v.size() && (v[j] == '+' || v[j] == '-')) ++j;
            if (digit(j)) {
                i = j;
                while (digit(i)) ++i;
            }
        }
    }
    return n;
}

std::size_t PixelsOf(const Picture& p) {
    // Widened before multiplying, so that large sides do not overflow an int.
    return static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
}

// Every pixel through the look, in place; false when the surface cannot be read.
bool ApplyLook(SDL_Surface*& surface, PixelLook look) {
    // Other formats are converted first, so that the shifts below find each colour channel in its
    // place. The surface passed in is freed either way; when the conversion fails the caller's
    // pointer is left null, which it must check before freeing.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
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
            const engine::Color c = look(
                {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255});
            // The pixel keeps its own alpha. The look is handed an opaque colour, and the alpha it
            // returns is ignored.
            row[x] = (p & 0xff000000u) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        }
    }
    SDL_UnlockSurface(surface);
    return true;
}

}  // namespace

SpriteCache::SvgCounts SpriteCache::CountSvg(std::string_view text) {
    static constexpr std::string_view kShapes[] = {"path", "rect",     "circle", "ellipse",
                                                   "line", "polyline", "polygon"};
    SvgCounts c;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && IsNameChar(text[end])) ++end;
        // Only a letter right after the bracket opens an element, so closing tags, comments and
        // the XML declaration are not counted.
        if (end == at + 1 || !std::isalpha(static_cast<unsigned char>(text[at + 1]))) continue;
        const std::string_view name = text.substr(at + 1, end - at - 1);
        ++c.elements;
        if (name == "stop") ++c.stops;
        if (std::find(std::begin(kShapes), std::end(kShapes), name) != std::end(kShapes)) ++c.shapes;
    }
    // Every d="..." and points="..." anywhere: an attribute name after a space, then its value.
    for (std::string_view attribute : {std::string_view("d"), std::string_view("points")}) {
        for (std::size_t at = text.find(attribute); at != std::string_view::npos;
             at = text.find(attribute, at + 1)) {
            // The space before keeps the d that ends id="..." from being taken for path data.
            if (at == 0 || !std::isspace(static_cast<unsigned char>(text[at - 1]))) continue;
            std::size_t i = text.find_first_not_of(" \t\r\n", at + attribute.size());
            if (i == std::string_view::npos || text[i] != '=') continue;
            i = text.find_first_not_of(" \t\r\n", i + 1);
            if (i == std::string_view::npos || (text[i] != '"' && text[i] != '\'')) continue;
            const std::size_t close = text.find(text[i], i + 1);
            // A value whose quote never closes is counted to the end of the text.
            const std::size_t stop = close == std::string_view::npos ? text.size() : close;
            c.pathNumbers += CountNumbers(text.substr(i + 1, stop - i - 1));
            // Resumes the search at the closing quote, so nothing inside the value is matched as
            // another attribute.
            at = stop > at ? stop - 1 : at;
        }
    }
    return c;
}

std::string SpriteCache::SvgBeyondBounds(std::string_view text) {
    // The size goes first, which limits how much text the counting below has to scan. An empty
    // result means the picture is within every limit.
    if (text.size() > kMaxSvgBytes)
        return fmt::format("{} bytes, more than the {} an SVG picture may have", text.size(), kMaxSvgBytes);
    const SvgCounts c = CountSvg(text);
    const auto over = [](std::size_t count, std::size_t limit, std::string_view what) {
        return fmt::format("{} {}, more than the {} a picture may have", count, what, limit);
    };
    if (c.pathNumbers > kMaxSvgPathNumbers) return over(c.pathNumbers, kMaxSvgPathNumbers, "path numbers");
    if (c.shapes > kMaxSvgShapes) return over(c.shapes, kMaxSvgShapes, "shapes");
    if (c.stops > kMaxSvgStops) return over(c.stops, kMaxSvgStops, "gradient stops");
    if (c.elements > kMaxSvgElements) return over(c.elements, kMaxSvgElements, "elements");
    return {};
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path root)
    : _renderer(renderer), _root(std::move(root)) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SpriteCache::~SpriteCache() {
    // Textures belong to their renderer, so the cache must be destroyed before it.
    for (auto& [name, source] : _sources)
        for (Made& m : source.made) SDL_DestroyTexture(m.picture.texture);
}

std::filesystem::path SpriteCache::Locate(std::string_view name) const {
    const std::filesystem::path rel(name);
    // Absolute names and any ".." part are refused, which keeps the joined path below the root by
    // name.
    if (name.empty() || rel.has_root_path()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    std::error_code ec;
    // The name as given is tried first, so one that already has its extension works. After that
    // "art/tree" prefers tree.svg to tree.png, and tree.png to tree.jpg.
    for (const char* ext : {"", ".svg", ".png", ".jpg"}) {
        auto file = _root / (std::string(name) + ext);
        // With the error code, a path that cannot be examined counts as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

void SpriteCache::SetScale(float scale) {
    if (scale == _scale) return;
    _scale = scale;
    for (auto& [name, source] : _sources) {
        // Bitmaps are made at their file's own size, so a new scale leaves them as they are.
        // Pointers that Get returned for vector pictures are no longer valid after this.
        if (source.kind != Kind::Vector) continue;
        while (!source.made.empty()) Forget(source, source.made.size() - 1);
    }
}

void SpriteCache::Load(const std::string& name, Source& source) {
    // Set before any check, so every early return below leaves the name unusable and Get does not
    // load it again.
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
    // Refused before the rasteriser sees it: it could not be stopped.
    if (const std::string beyond = svg ? SvgBeyondBounds(read.Bytes) : std::string(); !beyond.empty()) {
        GiveUp(source, beyond);
        return;
    }
    // At least one, since a count of zero would make the cost in Make zero and let any box size
    // through the budget.
    if (svg) source.shapes = std::max<std::size_t>(1, CountSvg(read.Bytes).shapes);
    source.bytes = std::move(read.Bytes);
    source.kind = svg ? Kind::Vector : Kind::Bitmap;
}

// Gives up the whole name, not just the size that failed: pictures already made from it in other
// sizes or looks are destroyed too.
void SpriteCache::GiveUp(Source& source, std::string_view reason) {
    // Logged first because the reason may point into SDL's own error buffer, which later SDL calls
    // can overwrite.
    engine::Debug::LogWarning("The picture {} cannot be drawn ({}); it is drawn as a shape", source.file,
                              reason);
    while (!source.made.empty()) Forget(source, source.made.size() - 1);
    source.bytes.clear();
    source.bytes.shrink_to_fit();
    source.kind = Kind::Unusable;
}

// The pointer returned leads into the cache's own storage. A later call that makes a picture may
// move or evict it, so use it before asking for the next one.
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
        // One key for every box, so a bitmap is decoded once per look however many sizes are asked
        // for.
        width = height = 0;
    }
    // Advanced before the search, so the picture found or made by this call carries the highest
    // tick and is the last to be evicted.
    ++_tick;
    for (Made& m : source.made) {
        if (m.boxWidth == width && m.boxHeight == height && m.look == look) {
            m.lastUsed = _tick;
            return &m.picture;
        }
    }
    return Make(source, width, height, look);
}

const Picture* SpriteCache::Make(Source& source, int width, int height, PixelLook look) {
    // A rich picture in a huge box is rasterised smaller, within the budget, and stretched.
    double stretch = 1.0;
    int rasterWidth = width, rasterHeight = height;
    if (source.kind == Kind::Vector) {
        const double cost = static_cast<double>(source.shapes) * width * height;
        if (cost > kMaxShapePixels) {
            // The square root spreads the excess over both sides. At four times the budget the
            // stretch is 2: a 400 by 200 box is rasterised at 200 by 100 and still reported as 400
            // by 200.
            stretch = std::sqrt(cost / kMaxShapePixels);
            rasterWidth = std::max(1, static_cast<int>(width / stretch));
            rasterHeight = std::max(1, static_cast<int>(height / stretch));
        }
    }
    // Reads the kept bytes in place without copying them, so they must not change until the stream
    // is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface = nullptr;
    if (rw)
        surface = source.kind == Kind::Vector ? IMG_LoadSizedSVG_RW(rw, rasterWidth, rasterHeight)
                                              : IMG_Load_RW(rw, 0);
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
        // Null here when the conversion inside ApplyLook failed, as the original is already freed
        // by then.
        if (surface) SDL_FreeSurface(surface);
        GiveUp(source, SDL_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    Picture p{texture, surface->w, surface->h, source.kind == Kind::Vector};
    if (stretch > 1.0) {
        p.width = static_cast<int>(std::lround(surface->w * stretch));
        p.height = static_cast<int>(std::lround(surface->h * stretch));
    }
    // Never larger than the box, whatever the file says.
    if (p.fitted) p.width = std::min(p.width, width), p.height = std::min(p.height, height);
    // The texture holds its own copy of the pixels, and the size has been read by now.
    SDL_FreeSurface(surface);
    if (!texture) {
        // The renderer ran out (of memory, of texture size): given up rather than tried again
        // every frame.
        GiveUp(source, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    while (_count > 0 && (_count >= kMaxMade || _pixels + PixelsOf(p) > kMaxPixels)) EvictOldest();
    // The picture joins the totals only after the eviction, so it cannot evict itself. One larger
    // than kMaxPixels empties the cache, the loop stops at a count of zero, and it is kept alone.
    ++_made;
    ++_count;
    _pixels += PixelsOf(p);
    source.made.push_back({width, height, look, p, _tick});
    return &source.made.back().picture;
}

void SpriteCache::Forget(Source& source, std::size_t index) {
    Made& m = source.made[index];
    SDL_DestroyTexture(m.picture.texture);
    --_count;
    // Must subtract what Make added for this picture, and before the erase, which ends the life of
    // m.
    _pixels -= PixelsOf(m.picture);
    source.made.erase(source.made.begin() + static_cast<std::ptrdiff_t>(index));
}

// Looks through every picture of every name for the lowest tick. The source keeps its bytes, so an
// evicted picture is made again without reading the file.
void SpriteCache::EvictOldest() {
    Source* oldestSource = nullptr;
    std::size_t oldestIndex = 0;
    uint64_t oldest = UINT64_MAX;
    for (auto& [name, source] : _sources) {
        for (std::size_t i = 0; i < source.made.size(); ++i) {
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
