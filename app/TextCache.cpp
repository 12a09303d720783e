#include "app/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/FontLibrary.h"
#include "engine/Debug.h"
#include "engine/widgets/Text.h"

namespace app {

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {
    _entries.reserve(256);
}

TextCache::~TextCache() {
    Clear();
}

int TextCache::PixelSize(float fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

const TextTexture& TextCache::Get(const engine::Text& text, float scale, int wrapWidth) {
    Entry& e = _entries[text.Slot()];
    const int px = PixelSize(text.fontSize(), scale);
    if (!text.wrap()) wrapWidth = 0;
    if (e.generation != text.Generation() || e.version != text.version() || e.pixelSize != px ||
        e.wrapWidth != wrapWidth) {
        e.generation = text.Generation();
        e.version = text.version();
        e.pixelSize = px;
        e.wrapWidth = wrapWidth;
        Render(text, e);
    }
    return e.out;
}

void TextCache::Render(const engine::Text& text, Entry& e) {
    if (e.out.texture) SDL_DestroyTexture(e.out.texture);
    e.out = {};
    if (text.text().empty()) return;
    TTF_Font* font = _fonts.Get(text.bold(), e.pixelSize);
    if (!font) return;
    ++_renders;

    // White glyphs, tinted when drawn: a label greyed with its button needs no new texture.
    const SDL_Color fg{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    const bool multiline = e.wrapWidth > 0 || text.text().find('\n') != std::string::npos;
    if (multiline) {
        const int align = text.alignment() == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : text.alignment() == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_CENTER;
        TTF_SetFontWrappedAlign(font, align);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.text().c_str(), fg,
                                                 static_cast<Uint32>(std::max(0, e.wrapWidth)));
    } else {
        surface = TTF_RenderUTF8_Blended(font, text.text().c_str(), fg);
    }
    if (!surface) {
        engine::Debug::LogWarning("The text '{}' cannot be rendered: {}", text.text(), TTF_GetError());
        return;
    }
    e.out.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    e.out.width = surface->w;
    e.out.height = surface->h;
    SDL_FreeSurface(surface);
    if (!e.out.texture) {
        engine::Debug::LogWarning("A text texture cannot be made: {}", SDL_GetError());
        e.out = {};
        return;
    }
    SDL_SetTextureBlendMode(e.out.texture, SDL_BLENDMODE_BLEND);
}

void TextCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (engine::Object::Resolve(it->first, it->second.generation) == nullptr) {
            if (it->second.out.texture) SDL_DestroyTexture(it->second.out.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Clear() {
    for (auto& [slot, e] : _entries)
        if (e.out.texture) SDL_DestroyTexture(e.out.texture);
    _entries.clear();
}

}  // namespace app
