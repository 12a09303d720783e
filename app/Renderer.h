#pragma once
// Draws a world into an SDL renderer: the active object tree in sibling order (a parent
// before its children), each object's Image (picture or shape), Text and particle sparks,
// with RectMask clipping its descendants. Design pixels are mapped to the target's pixels by
// the viewport. Nothing is allocated per frame for objects that did not change.
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Viewport.h"
#include "engine/Math.h"
#include "engine/Object.h"

struct SDL_Renderer;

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
class ShapePainter;
class SpriteCache;
class TextCache;

class Renderer {
public:
    // The colour outside the design area.
    static constexpr engine::Color kLetterbox{38, 52, 40};

    Renderer(SDL_Renderer* target, const std::filesystem::path& resourceRoot);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetViewport(const Viewport& viewport) { _viewport = viewport; }
    const Viewport& viewport() const { return _viewport; }

    // Clears the target and draws the world. Does not present.
    void Draw(const engine::World& world);

    struct Stats {
        int objects = 0;  // active objects visited
        int images = 0;
        int labels = 0;
    };
    const Stats& stats() const { return _stats; }
    TextCache& texts() { return *_texts; }
    SpriteCache& sprites() { return *_sprites; }
    const FontLibrary& fonts() const { return *_fonts; }
    SDL_Renderer* target() const { return _target; }

private:
    struct Placement {
        engine::Vec2 position;
        engine::Vec2 scale{1.0f, 1.0f};
        float rotation = 0.0f;
        bool greyed = false;  // under a button that is not interactable
    };
    void DrawObject(const engine::GameObject& object, const Placement& parent);
    void DrawImage(const engine::Image& image, const PixelRect& px, const Placement& at, int pressedOrGreyed);
    // The image's picture, when it has one that can be drawn.
    bool DrawPicture(const engine::Image& image, const PixelRect& px, const PixelRect& part,
                     const Placement& at, engine::Color color, bool greyed);
    void DrawLabel(const engine::Text& text, const engine::Rect& rect, const Placement& at);
    void DrawSparks(const engine::ParticleSystem& particles, const Placement& at);
    void ApplyClip();
    engine::Color BackgroundOf(const engine::World& world);

    SDL_Renderer* _target;
    Viewport _viewport;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<ShapePainter> _shapes;
    std::unique_ptr<SpriteCache> _sprites;
    std::vector<PixelRect> _clips;
    engine::Ref<engine::Camera> _camera;
    size_t _componentsAtCameraSearch = static_cast<size_t>(-1);
    double _time = 0.0;
    Stats _stats;
};

}  // namespace app
