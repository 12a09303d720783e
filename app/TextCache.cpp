#include "app/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/FontLibrary.h"
#include "engine/Debug.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextFit.h"

namespace app {

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : _renderer(renderer), _fonts(fonts), _measure(fonts) {
    _entries.reserve(4096);
    _used.reserve(512);
    SDL_RendererInfo info{};
    _keepSurfaces =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void TextCache::Free(TextTexture& out) {
    if (out.texture) SDL_DestroyTexture(out.texture);
    if (out.surface) SDL_FreeSurface(out.surface);
    // Resetting the pointers makes a second Free of the same entry harmless.
    out = {};
}

TextCache::~TextCache() {
    Clear();
}

int TextCache::PixelSize(float fontSize, float scale) {
    // Never below 1, since a tiny label would round to nothing: size 1 at scale 0.4 gives 0,
    // raised to 1, while 24 at 0.75 gives 18.
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

const TextTexture& TextCache::Get(const engine::Text& text, float scale, engine::Vec2 box) {
    const uint32_t slot = text.Slot();
    if (slot >= _entries.size()) _entries.resize(std::max<size_t>(slot + 1, _entries.size() * 2));
    Entry& e = _entries[slot];
    if (e.generation == 0) _used.push_back(slot);
    // Every label is laid out in its box, so that none is drawn larger than it. A plain label
    // (neither wrapping nor fitting) depends on its box only while it is cut or would run over.
    const int boxWidth = static_cast<int>(std::lround(box.x));
    const int boxHeight = static_cast<int>(std::lround(box.y));
    const bool boxed = text.wrap() || text.bestFit();
    const bool boxChanged = e.boxWidth != boxWidth || e.boxHeight != boxHeight;
    // One line always has room for its height, as the fitting counts it.
    const bool plainStale = boxChanged && (e.out.cut || e.out.width > boxWidth + 1 ||
                                           (e.multiline && e.out.height > boxHeight + 1));
    if (e.generation != text.Generation() || e.version != text.version() || e.scale != scale ||
        (boxed ? boxChanged : plainStale)) {
        e.generation = text.Generation();
        e.version = text.version();
        e.scale = scale;
        e.boxWidth = boxWidth;
        e.boxHeight = boxHeight;
        Render(text, {static_cast<float>(boxWidth), static_cast<float>(boxHeight)}, e);
    }
    return e.out;
}

void TextCache::Render(const engine::Text& text, engine::Vec2 box, Entry& e) {
    Free(e.out);
    if (text.text().empty()) return;
    // Laid out at the window's pixel size; a text too large for its box even at its smallest is
    // cut with an ellipsis, so that no text makes a surface larger than its box.
    const engine::TextLayout layout = engine::FitText(text, box, e.scale, _measure, &_laidOut);
    const int pixelSize = static_cast<int>(layout.size);
    const bool multiline = layout.lines > 1;
    const bool fits = layout.fits;
    const bool bold = layout.bold;
    const char* shown = _laidOut.c_str();
    TTF_Font* font = _fonts.Get(bold, pixelSize);
    if (!font) return;
    ++_renders;

    // White glyphs, tinted when drawn: a label greyed with its button needs no new texture.
    const SDL_Color fg{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    bool oneFace = FontLibrary::AllLatin(_laidOut);
    if (!oneFace) {
        _fonts.Runs(_laidOut, bold, _runs);
        oneFace = std::all_of(_runs.begin(), _runs.end(), [](const FontRun& r) { return r.face == 0; });
    }
    if (!oneFace) {
        surface = RenderRuns(_laidOut, bold, pixelSize, text.alignment());
    } else if (multiline) {
        const int align = text.alignment() == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : text.alignment() == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_CENTER;
        TTF_SetFontWrappedAlign(font, align);
        // The lines are already broken: a wrap length of 0 breaks at line breaks only.
        surface = TTF_RenderUTF8_Blended_Wrapped(font, shown, fg, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, shown, fg);
    }
    if (!surface) {
        engine::Debug::LogWarning("The text '{}' cannot be rendered: {}", _laidOut, TTF_GetError());
        return;
    }
    e.out.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    e.out.width = surface->w;
    e.out.height = surface->h;
    e.out.pixelSize = pixelSize;
    e.out.fits = fits;
    e.out.cut = layout.cut;
    e.multiline = multiline;
    e.out.bold = bold;
    if (!e.out.texture) {
        engine::Debug::LogWarning("A text texture cannot be made: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        e.out = {};
        return;
    }
    if (_keepSurfaces && surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        e.out.surface = surface;
    else
        SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(e.out.texture, SDL_BLENDMODE_BLEND);
}

namespace {

// Lays the run's glyphs (white, with coverage in alpha) onto the line: where two runs' glyphs
// meet, the stronger coverage stays. Every pixel of both is white, so the larger pixel is the one
// with the larger alpha.
void Stamp(SDL_Surface* onto, const SDL_Surface* run, int x, int y) {
    const int x0 = std::max(0, -x), x1 = std::min(run->w, onto->w - x);
    const int y0 = std::max(0, -y), y1 = std::min(run->h, onto->h - y);
    for (int row = y0; row < y1; ++row) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(run->pixels) + row * run->pitch);
        auto* to =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(onto->pixels) + (y + row) * onto->pitch) + x;
        for (int col = x0; col < x1; ++col) to[col] = std::max(to[col], from[col] | 0x00FFFFFFu);
    }
}

}  // namespace

SDL_Surface* TextCache::RenderRuns(std::string_view shown, bool bold, int pixelSize,
                                   engine::TextAlign align) {
    TTF_Font* primary = _fonts.Get(bold, pixelSize);
    if (!primary) return nullptr;
    // Every line as tall as the tallest letter of the whole text reaches, on one baseline.
    const LineMetrics metrics = _fonts.Metrics(shown, bold, pixelSize);
    const int skip = std::max(TTF_FontLineSkip(primary), metrics.height);
    std::vector<std::string_view> lines;
    for (size_t at = 0; at <= shown.size();) {
        size_t end = shown.find('\n', at);
        if (end == std::string_view::npos) end = shown.size();
        lines.push_back(shown.substr(at, end - at));
        at = end + 1;
    }
    std::vector<int> widths;
    int width = 1;
    for (std::string_view line : lines) {
        widths.push_back(
            static_cast<int>(std::lround(_measure.LineWidth(line, static_cast<float>(pixelSize), bold))));
        width = std::max(width, widths.back());
    }
    const int height = static_cast<int>(lines.size() - 1) * skip + metrics.height;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        int x = 0;
        if (align == engine::TextAlign::Center) x = (width - widths[i]) / 2;
        if (align == engine::TextAlign::Right) x = width - widths[i];
        const int baseline = static_cast<int>(i) * skip + metrics.ascent;
        _fonts.Runs(line, bold, _runs);
        for (const FontRun& r : _runs) {
            TTF_Font* font = _fonts.Get(r.face, bold, pixelSize);
            if (!font) continue;
            FontLibrary::PrepareRun(font, r);
            _run.assign(line.substr(r.begin, r.end - r.begin));
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, _run.c_str(), &w, &h) != 0) continue;
            SDL_Surface* piece = TTF_RenderUTF8_Blended(font, _run.c_str(), white);
            if (piece) {
                SDL_Surface* argb = piece->format->format == SDL_PIXELFORMAT_ARGB8888
                                        ? piece
                                        : SDL_ConvertSurfaceFormat(piece, SDL_PIXELFORMAT_ARGB8888, 0);
                if (argb) {
                    SDL_LockSurface(argb);
                    Stamp(out, argb, x, baseline - TTF_FontAscent(font));
                    SDL_UnlockSurface(argb);
                    if (argb != piece) SDL_FreeSurface(argb);
                }
                SDL_FreeSurface(piece);
            }
            x += w;
        }
    }
    return out;
}

void TextCache::Sweep() {
    // Nothing ended since the last look: every entry's label is still there.
    if (engine::Object::EndedCount() == _sweptAt) return;
    _sweptAt = engine::Object::EndedCount();
    for (size_t i = 0; i < _used.size();) {
        Entry& e = _entries[_used[i]];
        if (engine::Object::Resolve(_used[i], e.generation) == nullptr) {
            Free(e.out);
            e = {};
            _used[i] = _used.back();
            _used.pop_back();
        } else {
            ++i;
        }
    }
}

void TextCache::Clear() {
    for (const uint32_t slot : _used) Free(_entries[slot].out);
    _entries.clear();
    _used.clear();
}

}  // namespace app
