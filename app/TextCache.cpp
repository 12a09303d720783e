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
    out = {};
}

TextCache::~TextCache() {
    Clear();
}

int TextCache::PixelSize(float fontSize, float scale) {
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
    if (multiline) {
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
