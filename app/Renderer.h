#pragma once
// Draws a world into an SDL renderer: the active object tree in sibling order (a parent
// before its children), each object's Image (picture or shape), Text and particle sparks,
// with RectMask clipping its descendants. Design pixels are mapped to the target's pixels by
// the viewport. Nothing is allocated per frame for objects that did not change.
// In the window only what changed is redrawn (DrawChanges): a frame first lists what it would
// draw, the damage tracker compares the list with the last frame's, and only the damaged
// rectangles are drawn again onto a canvas texture that keeps the rest of the picture.
#include <filesystem>
#include <memory>
#include <vector>

#include "app/DamageTracker.h"
#include "app/Viewport.h"
#include "engine/Math.h"
#include "engine/Object.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Camera;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class World;
}  // namespace engine

namespace app {

class FontLibrary;
class OffscreenCanvas;
class ShapePainter;
class SpriteCache;
class TextCache;

class Renderer {
public:
    // The colour outside the design area.
    static constexpr engine::Color kLetterbox{38, 52, 40};

    Renderer(SDL_Renderer* target, const std::filesystem::path& resourceRoot);
    // Drawing into the canvas's memory surface.
    Renderer(const OffscreenCanvas& canvas, const std::filesystem::path& resourceRoot);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetViewport(const Viewport& viewport) { _viewport = viewport; }
    const Viewport& viewport() const { return _viewport; }

    // Clears the target and draws the world. Does not present.
    void Draw(const engine::World& world);
    // Draws what changed since the last call onto the canvas texture and copies the canvas to
    // the target. False when nothing visible changed: nothing drawn, nothing to present.
    bool DrawChanges(const engine::World& world);
    // The next DrawChanges draws everything (the window was resized, uncovered or restored).
    void Invalidate() { _damage.Invalidate(); }
    // Whether the target keeps its pixels from one frame to the next, as the software
    // renderer's window surface does: the changes are then drawn straight onto it, without the
    // canvas and its copy of the whole window. On by default for a software renderer.
    void SetDrawsInPlace(bool inPlace);
    bool drawsInPlace() const { return _inPlace; }
    // What the last DrawChanges redrew (empty when nothing).
    const std::vector<PixelRect>& damaged() const { return *_damaged; }

    struct Stats {
        int objects = 0;  // active objects visited
        int images = 0;
        int labels = 0;
    };
    const Stats& stats() const { return _stats; }
    TextCache& texts() { return *_texts; }
    SpriteCache& sprites() { return *_sprites; }
    const FontLibrary& fonts() const { return *_fonts; }
    FontLibrary& fonts() { return *_fonts; }
    SDL_Renderer* target() const { return _target; }

private:
    struct Placement {
        engine::Vec2 position;
        engine::Vec2 scale{1.0f, 1.0f};
        float rotation = 0.0f;
        bool greyed = false;  // under a button that is not interactable
    };
    // One drawing of the frame, listed before anything is drawn.
    struct Command {
        enum class Kind { Image, Label, Spark } kind = Kind::Image;
        const void* what = nullptr;  // the Image or Text, or a spark's key; valid during the frame only
        PixelRect px;                // the object's rectangle
        PixelRect clip;              // the masks around it
        PixelRect bounds;            // every pixel it may touch, inside the clip
        Placement at;
        int look = 0;
        // A label: its texture, where it goes and how it is tinted; a spark: its square and colour.
        SDL_Texture* texture = nullptr;
        const SDL_Surface* pixels = nullptr;  // the label's, when it can be blended directly
        PixelRect dst;
        engine::Color color;
        engine::Vec2 pivot;
        // Where it paints every pixel with an opaque colour, inside its clip: what was drawn
        // before it there cannot show. Empty for anything see-through, turned or a picture.
        PixelRect opaque[2];
    };
    void Record(const engine::World& world);
    void RecordObject(const engine::GameObject& object, const Placement& parent);
    void RecordImage(const engine::Image& image, const PixelRect& px, const Placement& at, int look);
    void RecordLabel(const engine::Text& text, const engine::Rect& rect, const Placement& at);
    void RecordSparks(const engine::ParticleSystem& particles, const Placement& at);
    // Lists the command; `fillEdge` >= 0 for a bar whose fill may move (see DamageTracker::AddFill).
    void Push(Command& command, uint64_t signature, int fillEdge = -1);
    // Draws the area: the letterbox and the background, then the listed commands that reach
    // into it, clipped to it. Whatever lies under an opaque drawing covering the whole area is
    // left out.
    void DrawArea(const PixelRect& area, engine::Color background);
    void Execute(const PixelRect& area, size_t first);
    void CopyLabel(const Command& c);
    bool EnsureCanvas();
    void DrawImage(const engine::Image& image, const PixelRect& px, const Placement& at, int pressedOrGreyed);
    // The image's picture, when it has one that can be drawn.
    bool DrawPicture(const engine::Image& image, const PixelRect& px, const PixelRect& part,
                     const Placement& at, engine::Color color, bool greyed);
    // A rounded image's corner radius in window pixels, before it is clamped to its part.
    int RoundedRadius(const engine::Image& image, const Placement& at) const;
    void ApplyClip();
    // Where fills may be written directly, for this frame; null when they go through SDL.
    SDL_Surface* DirectSurface() const;
    engine::Color BackgroundOf(const engine::World& world);

    SDL_Renderer* _target;
    Viewport _viewport;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<ShapePainter> _shapes;
    std::unique_ptr<SpriteCache> _sprites;
    std::vector<PixelRect> _clips;
    std::vector<Command> _commands;
    DamageTracker _damage;
    const std::vector<PixelRect>* _damaged;
    std::vector<PixelRect> _none;
    SDL_Texture* _canvas = nullptr;
    int _canvasWidth = 0, _canvasHeight = 0;
    bool _inPlace = false;
    bool _software = false;
    SDL_Surface* _targetSurface = nullptr;  // an offscreen canvas's; a window's is asked for
    engine::Color _lastBackground;
    engine::Ref<engine::Camera> _camera;
    size_t _componentsAtCameraSearch = static_cast<size_t>(-1);
    double _time = 0.0;
    Stats _stats;
};

}  // namespace app
