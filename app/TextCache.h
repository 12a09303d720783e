#pragma once
// Rendered labels, one texture per Text component. A label is rendered again only when its
// version, the window scale or its box changed, so an unchanged label costs one indexed read
// per frame. Every label is laid out in its box with the real fonts at the window's pixel size
// (best fit, wrapping, then an ellipsis), so none is drawn larger than its box. Entries of
// destroyed components are dropped by Sweep().
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/FontLibrary.h"
#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
class Text;
enum class TextAlign;
}  // namespace engine

namespace app {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // nullptr for an empty text or when it cannot be drawn
    // Its pixels too, for a software renderer, which blends them straight into the window.
    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    int pixelSize = 0;  // the size it was rendered at, after fitting
    bool fits = true;   // false: even at its minimum size it runs over its box
    bool cut = false;   // drawn cut to its box, with an ellipsis
    bool bold = false;  // as drawn: a bold label too wide for its box is drawn regular
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label drawn at `scale` window pixels per design pixel into a box of `box` window
    // pixels (its wrap width and best-fit room).
    const TextTexture& Get(const engine::Text& text, float scale, engine::Vec2 box);
    // Drops the textures of labels that no longer exist.
    void Sweep();
    void Clear();

    // How many times a label was rendered since the cache was made.
    uint64_t renderCount() const { return _renders; }
    size_t size() const { return _used.size(); }

    static int PixelSize(float fontSize, float scale);

private:
    struct Entry {
        uint32_t generation = 0;  // 0: no label in this slot
        uint64_t version = 0;
        float scale = 0.0f;
        int boxWidth = 0;
        int boxHeight = 0;
        bool multiline = false;
        TextTexture out;
    };
    void Render(const engine::Text& text, engine::Vec2 box, Entry& e);
    // A text that needs more than DejaVu: each run drawn by its face, the runs of a line on one
    // baseline.
    SDL_Surface* RenderRuns(std::string_view shown, bool bold, int pixelSize, engine::TextAlign align);
    static void Free(TextTexture& out);

    SDL_Renderer* _renderer;
    bool _keepSurfaces = false;
    FontLibrary& _fonts;
    FontMeasure _measure;
    std::string _laidOut;
    std::string _run;
    std::vector<FontRun> _runs;
    std::vector<Entry> _entries;       // by the component's registry slot
    std::vector<uint32_t> _used;       // the slots that hold a label
    uint64_t _sweptAt = ~uint64_t{0};  // Object::EndedCount() at the last sweep
    uint64_t _renders = 0;
};

}  // namespace app
