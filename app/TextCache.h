#pragma once
// Rendered labels, one texture per Text component. A label is rendered again only when its
// version, its pixel size or its wrap width changed, so an unchanged label costs one lookup
// per frame. Entries of destroyed components are dropped by Sweep().
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Text;
}

namespace app {

class FontLibrary;

struct TextTexture {
    SDL_Texture* texture = nullptr;  // nullptr for an empty text or when it cannot be drawn
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label drawn at `scale` window pixels per design pixel, wrapped at `wrapWidth`
    // window pixels (0: only at line breaks).
    const TextTexture& Get(const engine::Text& text, float scale, int wrapWidth);
    // Drops the textures of labels that no longer exist.
    void Sweep();
    void Clear();

    // How many times a label was rendered since the cache was made.
    uint64_t renderCount() const { return _renders; }
    size_t size() const { return _entries.size(); }

    static int PixelSize(float fontSize, float scale);

private:
    struct Entry {
        uint32_t generation = 0;
        uint64_t version = 0;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextTexture out;
    };
    void Render(const engine::Text& text, Entry& e);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::unordered_map<uint32_t, Entry> _entries;  // by the component's registry slot
    uint64_t _renders = 0;
};

}  // namespace app
