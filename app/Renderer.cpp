/*
 * Draws a world's widgets with SDL in two steps. Record walks the object tree and lists what is
 * visible as commands in drawing order, each with its clip, its bounds and a signature for the
 * damage tracker; Execute then replays the commands that touch a given area. Draw repaints the
 * whole window, while DrawChanges repaints only the areas the tracker reports. Commands hold plain
 * pointers to widgets and cached textures, so a list has to be drawn before the world changes.
 * _clips is a stack of nested masks while recording and starts again from one entry for each
 * command while drawing.
 */
#include "app/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/FontLibrary.h"
#include "app/OffscreenCanvas.h"
#include "app/ShapePainter.h"
#include "app/SpriteCache.h"
#include "app/TextCache.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"

namespace app {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kLookNormal = 0, kLookPressed = 1, kLookGreyed = 2;
// Also limits how far the spark keys reach: they are addresses counted up from the start of the
// particle system and should stay inside it.
constexpr int kMaxSparks = 10;

// The y axis points down, so positive degrees turn clockwise on screen, as SDL's own rotation
// does: (1, 0) turned by 90 becomes (0, 1), which is straight down.
engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

SDL_Color ToSdl(engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Goes from a to b by the share t. With b in 0..255 and t in 0..1 the result fits a byte; 200
// mixed with 0 by 0.15 gives 170.
uint8_t Mix(uint8_t a, float b, float t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

// A disabled control: most of its colour washed out to a light grey.
engine::Color Greyed(engine::Color c) {
    // The target lies halfway between the colour's own brightness and 175, and the colour moves
    // 80% of the way to it: pure red (255, 0, 0) becomes (151, 100, 100). Alpha is kept, which the
    // opaque areas in RecordImage rely on.
    const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const float target = grey * 0.5f + 175.0f * 0.5f;
    return {Mix(c.r, target, 0.8f), Mix(c.g, target, 0.8f), Mix(c.b, target, 0.8f), c.a};
}

engine::Color Pressed(engine::Color c) {
    return {Mix(c.r, 0, 0.15f), Mix(c.g, 0, 0.15f), Mix(c.b, 0, 0.15f), c.a};
}

// Shared edges count as contained. An empty outer rectangle contains nothing, so an opaque part
// that its clip cut away cannot hide other commands.
bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return !outer.Empty() && inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The part of an image's rectangle that its fill leaves: from the left, or from the bottom.
PixelRect FilledPart(const engine::Image& image, const PixelRect& px) {
    // A quarter fill of a 200 pixel wide bar leaves the left 50 pixels; of a 200 pixel high one,
    // the bottom 50, starting 150 lower. A tiny fill can round to an empty part, which callers
    // test for.
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    PixelRect part = px;
    if (image.fillMethod == engine::FillMethod::Horizontal) {
        part.w = static_cast<int>(std::lround(px.w * fill));
    } else {
        part.h = static_cast<int>(std::lround(px.h * fill));
        part.y = px.y + px.h - part.h;
    }
    return part;
}

}  // namespace

// The text cache borrows the font library, so the fonts have to be created before it and outlive
// it.
Renderer::Renderer(SDL_Renderer* target, const std::filesystem::path& resourceRoot)
    : _target(target),
      _fonts(std::make_unique<FontLibrary>(resourceRoot)),
      _texts(std::make_unique<TextCache>(target, *_fonts)),
      _shapes(std::make_unique<ShapePainter>(target)),
      _sprites(std::make_unique<SpriteCache>(target, resourceRoot)) {
    _clips.reserve(16);
    _commands.reserve(512);
    // Points at an empty list until a frame has been finished, so readers need no null check.
    _damaged = &_none;
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer it counts as not software, and changes then go through
    // the canvas texture.
    _software = SDL_GetRendererInfo(_target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _inPlace = _software;
}

Renderer::Renderer(const OffscreenCanvas& canvas, const std::filesystem::path& resourceRoot)
    : Renderer(canvas.renderer(), resourceRoot) {
    // An offscreen renderer has no window to ask for a surface, so DirectSurface gets it from
    // here. It is borrowed: the canvas must outlive this object.
    _targetSurface = canvas.surface();
}

// Destroying an SDL renderer frees its textures too, so this object has to go before the renderer
// it draws with.
Renderer::~Renderer() {
    if (_canvas) SDL_DestroyTexture(_canvas);
}

engine::Color Renderer::BackgroundOf(const engine::World& world) {
    // The camera is looked for again only when the set of components changed.
    if (!_camera && world.allComponents().size() != _componentsAtCameraSearch) {
        _componentsAtCameraSearch = world.allComponents().size();
        _camera = world.FindObjectOfType<engine::Camera>();
    }
    if (engine::Camera* cam = _camera.Get()) return cam->background;
    // Without a camera the colour is the one a new Camera starts with.
    return engine::Camera{}.background;
}

void Renderer::Record(const engine::World& world) {
    _stats = {};
    _time = world.gameTime();
    _commands.clear();
    // Has to come before the walk, because Push reports each command to the tracker as it is
    // listed.
    _damage.Begin();
    // Nothing is drawn outside the design area, whatever sticks out of it.
    _clips.clear();
    // The bottom of the clip stack. The recording methods read _clips.back() without a test, so
    // the stack must not be empty during the walk.
    _clips.push_back(_viewport.DesignArea().Intersect({0, 0, _viewport.windowWidth, _viewport.windowHeight}));
    const Placement origin;
    for (const auto& root : world.roots()) RecordObject(*root, origin);
    // Comes after the walk, once the visible labels have asked the cache for their textures.
    _texts->Sweep();
}

// Finds the surface that the shape painter may write to directly, or null when it has to go
// through SDL. Direct writing needs 32-bit pixels that can be reached without locking, and
// coordinates that match the renderer's, hence the tests for scale 1 and a viewport at the origin.
SDL_Surface* Renderer::DirectSurface() const {
    if (!_software || SDL_GetRenderTarget(_target)) return nullptr;
    SDL_Surface* s = _targetSurface;
    if (!s) {
        SDL_Window* window = SDL_RenderGetWindow(_target);
        // Asked for anew on each call, since a resized window gets a new surface and the old
        // pointer is no longer valid.
        s = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!s || !s->pixels || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return nullptr;
    float sx = 0.0f, sy = 0.0f;
    SDL_RenderGetScale(_target, &sx, &sy);
    SDL_Rect view;
    SDL_RenderGetViewport(_target, &view);
    if (sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0) return nullptr;
    return s;
}

// Paints the full window whether or not something changed. The painter is given the surface only
// for the drawing itself, so it holds no old pointer between frames.
void Renderer::Draw(const engine::World& world) {
    const engine::Color bg = BackgroundOf(world);
    Record(world);
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    _shapes->SetSurface(DirectSurface());
    DrawArea({0, 0, _viewport.windowWidth, _viewport.windowHeight}, bg);
    _shapes->SetSurface(nullptr);
    SDL_RenderSetClipRect(_target, nullptr);
    _damage.Invalidate();  // the canvas did not see this frame
    _damaged = &_none;
}

// The last frame's pixels are in the other place after a switch, so the next frame has to be drawn
// in full.
void Renderer::SetDrawsInPlace(bool inPlace) {
    _inPlace = inPlace;
    _damage.Invalidate();
}

// Makes sure there is a place of the window's size that keeps its pixels from frame to frame: the
// target itself when drawing in place, otherwise a texture. Returns false only when that texture
// cannot be made.
bool Renderer::EnsureCanvas() {
    if (_inPlace) {
        if (_canvasWidth == _viewport.windowWidth && _canvasHeight == _viewport.windowHeight) return true;
        _canvasWidth = _viewport.windowWidth;
        _canvasHeight = _viewport.windowHeight;
        _damage.Invalidate();
        return true;
    }
    // The size alone is not enough: frames drawn in place record it without creating a texture.
    if (_canvas && _canvasWidth == _viewport.windowWidth && _canvasHeight == _viewport.windowHeight)
        return true;
    if (_canvas) SDL_DestroyTexture(_canvas);
    _canvasWidth = _viewport.windowWidth;
    _canvasHeight = _viewport.windowHeight;
    _canvas = SDL_CreateTexture(_target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _canvasWidth,
                                _canvasHeight);
    // A new texture's content is undefined, so nothing drawn earlier may count as still there.
    _damage.Invalidate();
    // _canvas stays null, so the next frame tries again; until that works DrawChanges falls back
    // to Draw.
    if (!_canvas) {
        engine::Debug::LogWarning("No canvas texture ({}): every frame is drawn in full", SDL_GetError());
        return false;
    }
    return true;
}

// Returns false when the frame equals the last one and nothing was drawn, so the caller can skip
// presenting it. Areas that are not repainted must still hold the last frame, which is what
// EnsureCanvas provides for.
bool Renderer::DrawChanges(const engine::World& world) {
    if (!EnsureCanvas()) {
        Draw(world);
        return true;
    }
    const engine::Color bg = BackgroundOf(world);
    // The background is not a command and has no signature, so the tracker cannot notice a new
    // colour by itself. This has to happen before Finish works out the areas.
    if (bg != _lastBackground) _damage.Invalidate();
    _lastBackground = bg;
    Record(world);
    const PixelRect window{0, 0, _viewport.windowWidth, _viewport.windowHeight};
    // Refers to the tracker's own list rather than a copy.
    _damaged = &_damage.Finish(window);
    if (_damaged->empty()) return false;

    // The target is set before DirectSurface is asked: with a canvas as target it returns null, so
    // shapes go into the canvas and not onto the window's surface.
    if (!_inPlace) SDL_SetRenderTarget(_target, _canvas);
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    _shapes->SetSurface(DirectSurface());
    for (const PixelRect& area : *_damaged) DrawArea(area, bg);
    _shapes->SetSurface(nullptr);
    SDL_RenderSetClipRect(_target, nullptr);
    if (_inPlace) return true;
    SDL_SetRenderTarget(_target, nullptr);
    // The canvas holds finished pixels, so they replace the window's content instead of being
    // blended with it.
    SDL_SetTextureBlendMode(_canvas, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_target, _canvas, nullptr, nullptr);
    return true;
}

// Repaints one area from its lowest visible layer up. If a command covers the area with opaque
// colour, drawing starts there and the background is skipped; otherwise the letterbox and the
// background are filled in first.
void Renderer::DrawArea(const PixelRect& area, engine::Color background) {
    // The last opaque drawing that covers the whole area hides everything listed before it.
    size_t first = _commands.size();
    // Searches from the top down and stops with `first` one past the covering command. With five
    // commands of which index 3 covers the area, it stops at 4 and is then stepped back to 3. One
    // opaque rectangle has to cover the area alone; two that do so only together are not noticed.
    while (first > 0) {
        const Command& c = _commands[first - 1];
        if (Contains(c.opaque[0], area) || Contains(c.opaque[1], area)) break;
        --first;
    }
    if (first > 0) {
        --first;
    } else {
        const SDL_Rect r{area.x, area.y, area.w, area.h};
        SDL_RenderSetClipRect(_target, &r);
        const PixelRect design = _viewport.DesignArea();
        // Only an area that reaches outside the design area shows letterbox; the design part is
        // painted over it on the next line.
        if (!Contains(design, area)) _shapes->FillRect(area, {kLetterbox.r, kLetterbox.g, kLetterbox.b, 255});
        _shapes->FillRect(design.Intersect(area), {background.r, background.g, background.b, 255});
    }
    Execute(area, first);
}

// Replays the commands from `first` on in recorded order, so later ones end up on top.
void Renderer::Execute(const PixelRect& area, size_t first) {
    for (size_t i = first; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        // Limiting the clip to the area matters for blending: a half transparent widget drawn
        // again outside it would be laid over its own old pixels.
        const PixelRect clip = c.clip.Intersect(area);
        if (clip.Empty() || c.bounds.Intersect(area).Empty()) continue;
        // One entry is enough, since the recorded clip already combines the masks above the
        // widget. DrawImage may push another on top for a partial fill.
        _clips.clear();
        _clips.push_back(clip);
        ApplyClip();
        switch (c.kind) {
            case Command::Kind::Image:
                // The kind tells what the pointer really is. For a spark it is only a key, and the
                // drawing uses the command's own fields instead.
                DrawImage(*static_cast<const engine::Image*>(c.what), c.px, c.at, c.look);
                break;
            case Command::Kind::Label:
                CopyLabel(c);
                break;
            case Command::Kind::Spark:
                _shapes->FillCircle(c.dst, ToSdl(c.color));
                break;
        }
    }
}

// Hands the top of the stack to SDL, which knows nothing of the stack itself. It has to be called
// after each push or pop that should affect drawing.
void Renderer::ApplyClip() {
    const PixelRect& c = _clips.back();
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(_target, &r);
}

// Lists a command and reports it to the tracker. The caller's bounds are widened and cut to the
// clip, and a command with nothing left is dropped. A fillEdge of zero or more marks a bar whose
// end moves, and says how many pixels around that end can look different.
void Renderer::Push(Command& command, uint64_t signature, int fillEdge) {
    // A pixel or two of slack for anti-aliased edges and rounding.
    constexpr int kSlack = 2;
    const PixelRect& b = command.bounds;
    command.bounds =
        PixelRect{b.x - kSlack, b.y - kSlack, b.w + 2 * kSlack, b.h + 2 * kSlack}.Intersect(command.clip);
    if (command.bounds.Empty()) return;
    _commands.push_back(command);
    // The clip is part of the signature, so a mask that moves over an unchanged widget still
    // counts as a change.
    const uint64_t sig = Signature{}.Add(signature).Add(command.clip).value();
    if (fillEdge >= 0) {
        // A bar with a radius of 6 and an outline of 2 passes 8 and gets 10 here.
        _damage.AddFill(command.bounds, sig, fillEdge + kSlack, command.what);
    } else {
        _damage.Add(command.bounds, sig, command.what);
    }
}

// Lists an object's image, then its text, its sparks and its children in order, so children are
// drawn over their parent. An inactive object ends the walk for everything below it.
void Renderer::RecordObject(const engine::GameObject& object, const Placement& parent) {
    if (!object.activeInHierarchy()) return;
    ++_stats.objects;
    const engine::Transform& t = object.transform;
    // The same placement as Transform::Position/LossyScale/Rotation, carried down the tree.
    Placement at;
    // For a parent at (100, 50) with scale 2 turned by 90 degrees, a local position of (10, 0) is
    // scaled to (20, 0), turned to (0, 20) and lands at (100, 70).
    at.position =
        parent.position + Rotate(engine::Vec2::Scale(t.localPosition, parent.scale), parent.rotation);
    at.scale = engine::Vec2::Scale(parent.scale, t.localScale);
    at.rotation = parent.rotation + t.localRotation;
    at.greyed = parent.greyed;

    // A negative scale mirrors the object, but its rectangle still needs a positive size. The
    // position is the rectangle's centre.
    const float w = std::fabs(t.size.x * at.scale.x), h = std::fabs(t.size.y * at.scale.y);
    const engine::Rect rect{at.position.x - w * 0.5f, at.position.y - h * 0.5f, w, h};

    const engine::Image* image = nullptr;
    const engine::Text* text = nullptr;
    const engine::ParticleSystem* particles = nullptr;
    const engine::Button* button = nullptr;
    bool masks = false;
    // The first enabled image and text count, but the last button and particle system. The casts
    // rely on widgetKind() matching the real type.
    for (const auto& c : object.components()) {
        const engine::Component* comp = c.get();
        if (comp->widgetKind() == engine::WidgetKind::None || !comp->enabled()) continue;
        switch (comp->widgetKind()) {
            case engine::WidgetKind::Image:
                if (!image) image = static_cast<const engine::Image*>(comp);
                break;
            case engine::WidgetKind::Text:
                if (!text) text = static_cast<const engine::Text*>(comp);
                break;
            case engine::WidgetKind::Button:
                button = static_cast<const engine::Button*>(comp);
                break;
            case engine::WidgetKind::RectMask:
                masks = true;
                break;
            case engine::WidgetKind::ParticleSystem:
                particles = static_cast<const engine::ParticleSystem*>(comp);
                break;
            case engine::WidgetKind::None:
                break;
        }
    }
    // Set before anything is recorded, so it affects this object's own image and label, and
    // through `at` everything below it.
    if (button && !button->interactable()) at.greyed = true;

    const PixelRect px = _viewport.ToPixels(rect);
    // A reference into the vector, valid only until the next push_back may move its contents. The
    // mask's rectangle is therefore worked out before it is pushed.
    const PixelRect& clip = _clips.back();
    if (image && !px.Intersect(clip).Empty()) {
        const int look = at.greyed ? kLookGreyed : (button && button->pressed()) ? kLookPressed : kLookNormal;
        RecordImage(*image, px, at, look);
    }
    // Not tested against the clip here, because text can be larger than its object's rectangle;
    // RecordLabel tests the real box.
    if (text) RecordLabel(*text, rect, at);
    if (particles && particles->isPlaying()) RecordSparks(*particles, at);

    const size_t count = object.childCount();
    if (count == 0) return;
    // The mask is pushed after the object's own widgets were recorded, so it cuts the children
    // only.
    if (masks) {
        const PixelRect inner = px.Intersect(clip);
        if (inner.Empty()) return;  // everything below is clipped away
        _clips.push_back(inner);
    }
    for (size_t i = 0; i < count; ++i) RecordObject(*object.GetChild(i), at);
    // Must match the push above, or the siblings that follow would be clipped by this mask as
    // well.
    if (masks) _clips.pop_back();
}

// Lists an image with its bounds, the area it hides for certain and a signature of its look. A
// wrong opaque area would make DrawArea skip things that should show, so only plain, unturned
// shapes at full alpha get one.
void Renderer::RecordImage(const engine::Image& image, const PixelRect& px, const Placement& at, int look) {
    // The same early outs as DrawImage: nothing listed for what draws nothing.
    if (image.color.a == 0 || image.fillAmount <= 0.0f || px.Empty()) return;
    Command c;
    c.kind = Command::Kind::Image;
    c.what = &image;
    c.px = px;
    c.clip = _clips.back();
    c.at = at;
    c.look = look;
    c.bounds = px;
    if (at.rotation != 0.0f) {
        // Turned about its centre: within half a diagonal of it, whatever the fill leaves.
        const int reach =
            static_cast<int>(std::ceil(0.5f * std::sqrt(float(px.w) * px.w + float(px.h) * px.h))) + 1;
        // A 30 by 40 box has a half diagonal of 25, so reach is 26 and the bounds are a square of
        // 53 pixels, wide enough for any angle.
        const int cx = px.x + px.w / 2, cy = px.y + px.h / 2;
        c.bounds = {cx - reach, cy - reach, 2 * reach + 1, 2 * reach + 1};
    } else if (image.sprite.empty() && image.color.a == 255 && image.shape != engine::ImageShape::Circle) {
        // A plain shape fills its part with one opaque colour (a greyed or pressed look keeps
        // the alpha); a rounded one all but its corners, as two bands.
        const PixelRect part = FilledPart(image, px);
        int radius = image.shape == engine::ImageShape::Rounded ? RoundedRadius(image, at) : 0;
        // A radius cannot exceed half the shorter side, or the bands below would get a negative
        // size.
        radius = std::clamp(radius, 0, std::min(part.w, part.h) / 2);
        if (radius <= 0) {
            c.opaque[0] = part.Intersect(c.clip);
        } else {
            // A 100 by 40 part with radius 10 gives a band of 100 by 20 across the middle and one
            // of 80 by 40 between the corners. The corners belong to neither, as what lies behind
            // shows through them.
            if (part.h > 2 * radius)
                c.opaque[0] = PixelRect{part.x, part.y + radius, part.w, part.h - 2 * radius}.Intersect(c.clip);
            if (part.w > 2 * radius)
                c.opaque[1] = PixelRect{part.x + radius, part.y, part.w - 2 * radius, part.h}.Intersect(c.clip);
        }
    }
    // Everything DrawImage reads.
    Signature sig;
    // A property that DrawImage starts to read has to be added here as well; otherwise changing it
    // leaves the old pixels on screen.
    sig.Add(c.kind).Add(px).Add(look).Add(at.scale).Add(at.rotation).Add(at.position).Add(_viewport.scale);
    sig.Add(image.color).Add(image.shape).Add(image.cornerRadius).Add(image.fillMethod);
    sig.Add(image.outlineWidth).Add(image.outlineColor).Add(std::string_view(image.sprite)).Add(image.tint);
    // A plain bar filling up changes only around its moving end: its bounds are the filled
    // part, and the fill is left out of the signature. Its round corners stay as they are
    // while the part is wide enough for them; narrower, it counts as a change like any other.
    const bool bar =
        image.sprite.empty() && at.rotation == 0.0f && image.fillAmount < 1.0f &&
        (image.shape == engine::ImageShape::Rectangle || image.shape == engine::ImageShape::Rounded);
    // A bar that reaches a fill of 1 leaves this branch. Its signature then includes the fill and
    // differs, so it counts as changed.
    if (bar) {
        const PixelRect part = FilledPart(image, px);
        if (part.Empty()) return;
        const float unit = _viewport.scale * std::min(std::fabs(at.scale.x), std::fabs(at.scale.y));
        const int radius = image.shape == engine::ImageShape::Rounded ? RoundedRadius(image, at) : 0;
        const int outline = static_cast<int>(std::ceil(image.outlineWidth * unit));
        c.bounds = part;
        // With a radius of 8, a part 12 pixels wide is below 16: its corners change shape as it
        // grows, so the part goes into the signature instead.
        if (std::min(part.w, part.h) >= 2 * radius) {
            Push(c, sig.value(), radius + outline);
            return;
        }
        sig.Add(part);
    } else {
        sig.Add(image.fillAmount);
    }
    Push(c, sig.value());
}

// The smaller of the two scales keeps corners round on a stretched object: a radius of 12 at
// viewport scale 0.5 and object scale (2, 1) gives 6. Recording and drawing both use this, so the
// opaque bands match the corners drawn.
int Renderer::RoundedRadius(const engine::Image& image, const Placement& at) const {
    const float unit = _viewport.scale * std::min(std::fabs(at.scale.x), std::fabs(at.scale.y));
    return static_cast<int>(std::lround(image.cornerRadius * unit));
}

void Renderer::RecordSparks(const engine::ParticleSystem& particles, const Placement& at) {
    // A few sparks flying out of the object's centre and fading, on the game clock. Each is a
    // drawing of its own: only the small squares they leave and reach are drawn again.
    const int count = std::clamp(static_cast<int>(particles.rate * 0.5f), 3, kMaxSparks);
    const float spread = 70.0f * std::fabs(at.scale.y);
    // Directions spread by the golden angle, turned by where the emitter is: the same scene
    // always shows the same sparks.
    const float turn = std::fmod(std::fabs(at.position.x * 0.37f + at.position.y * 0.61f), 6.2832f);
    const auto* key = reinterpret_cast<const unsigned char*>(&particles);
    for (int i = 0; i < count; ++i) {
        // Runs from 0 to 1 in 1.25 seconds and starts over. The sparks are staggered evenly: four
        // of them begin at 0, 0.25, 0.5 and 0.75. It comes from the game time alone, so no state
        // is kept between frames.
        const float phase = static_cast<float>(std::fmod(_time * 0.8 + static_cast<double>(i) / count, 1.0));
        const float angle = turn + static_cast<float>(i) * 2.39996f;
        // The 0.6 taken from y lifts the directions, so more sparks fly up than down.
        const engine::Vec2 p =
            at.position + engine::Vec2{std::cos(angle), std::sin(angle) - 0.6f} * (phase * spread);
        // Shrinks from 13 to 3 design units over a spark's life.
        const float size = (1.0f - phase) * 10.0f + 3.0f;
        Command c;
        c.kind = Command::Kind::Spark;
        c.what = key + i;  // a key of its own, inside the particle system
        c.clip = _clips.back();
        c.at = at;
        c.dst = _viewport.ToPixels({p.x - size * 0.5f, p.y - size * 0.5f, size, size});
        c.color = particles.color;
        c.color.a = static_cast<uint8_t>(c.color.a * (1.0f - phase));
        c.bounds = c.dst;
        if (c.color.a == 0) continue;
        Signature sig;
        sig.Add(c.kind).Add(c.dst).Add(c.color);
        Push(c, sig.value());
    }
}

// Draws one image command, as its picture if there is one and otherwise as a plain shape. Expects
// its clip on top of _clips and already applied.
void Renderer::DrawImage(const engine::Image& image, const PixelRect& px, const Placement& at, int look) {
    engine::Color color = image.color;
    if (look == kLookGreyed) color = Greyed(color);
    if (look == kLookPressed) color = Pressed(color);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || color.a == 0 || px.Empty()) return;
    ++_stats.images;

    const PixelRect part = FilledPart(image, px);
    if (part.Empty()) return;

    // A picture is multiplied by its tint, faded by the image's alpha; a greyed one has its own
    // pixels washed out.
    if (!image.sprite.empty()) {
        engine::Color tint = image.tint;
        // Worked out in int, so the product does not overflow a byte: a tint alpha of 255 with an
        // image alpha of 128 gives 128. The image's red, green and blue play no part in a picture.
        tint.a = static_cast<uint8_t>(tint.a * image.color.a / 255);
        if (look == kLookPressed) tint = Pressed(tint);
        // When the picture cannot be had, the code goes on and draws the shape in the image's
        // colour.
        if (DrawPicture(image, px, part, at, tint, look == kLookGreyed)) return;
    }

    const SDL_Color c = ToSdl(color);
    const float unit = _viewport.scale * std::min(std::fabs(at.scale.x), std::fabs(at.scale.y));
    // A wanted outline is at least one pixel: a width of 1 at unit 0.3 would otherwise round to
    // nothing.
    const int outline =
        image.outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(image.outlineWidth * unit))) : 0;
    const SDL_Color oc = ToSdl(look == kLookGreyed ? Greyed(image.outlineColor) : image.outlineColor);
    switch (image.shape) {
        case engine::ImageShape::Rectangle:
            if (at.rotation != 0.0f) {
                // Turned about the object's centre.
                const engine::Vec2 centre = _viewport.ToWindow(at.position);
                const float hw = part.w * 0.5f, hh = part.h * 0.5f;
                // The distance from the whole image's centre to that of its filled part. A quarter
                // of a 200 pixel wide image gives 25 - 100 = -75, so the part turns about the
                // object's centre and not its own.
                const engine::Vec2 shift{part.x + hw - (px.x + px.w * 0.5f),
                                         part.y + hh - (px.y + px.h * 0.5f)};
                SDL_FPoint q[4];
                const engine::Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
                for (int i = 0; i < 4; ++i) {
                    const engine::Vec2 p = centre + Rotate(corners[i] + shift, at.rotation);
                    q[i] = {p.x, p.y};
                }
                _shapes->FillQuad(q, c);
                return;
            }
            _shapes->FillRect(part, c);
            if (outline) _shapes->Outline(part, 0, outline, oc);
            break;
        case engine::ImageShape::Rounded: {
            const int radius = RoundedRadius(image, at);
            _shapes->FillRounded(part, radius, c);
            if (outline) _shapes->Outline(part, radius, outline, oc);
            break;
        }
        case engine::ImageShape::Circle: {
            // A partly filled circle keeps its shape and is cut by the fill.
            const bool cut = fill < 1.0f;
            // Drawing the circle in the smaller part would squash it, so the full one is drawn
            // under a narrower clip. The clip is restored after the outline, which has to be cut
            // too.
            if (cut) {
                _clips.push_back(part.Intersect(_clips.back()));
                ApplyClip();
            }
            _shapes->FillCircle(px, c);
            if (outline) _shapes->OutlineCircle(px, outline, oc);
            if (cut) {
                _clips.pop_back();
                ApplyClip();
            }
            break;
        }
    }
}

// Draws the sprite, or returns false with nothing drawn when the cache has none to give.
bool Renderer::DrawPicture(const engine::Image& image, const PixelRect& px, const PixelRect& part,
                           const Placement& at, engine::Color color, bool greyed) {
    _sprites->SetScale(_viewport.scale);
    // Rasterised for the object's own size in window pixels, ignoring its scale, which is
    // applied when drawn: a picture that pulses is not rasterised again every frame.
    const engine::Vec2 size = image.transform().size;
    // An object 100 wide at viewport scale 0.75 asks for 75 pixels even while its own scale is
    // 1.2; a picture that fills its box is then stretched to 90.
    const int boxW = static_cast<int>(std::lround(std::fabs(size.x) * _viewport.scale));
    const int boxH = static_cast<int>(std::lround(std::fabs(size.y) * _viewport.scale));
    const Picture* pic = _sprites->Get(image.sprite, boxW, boxH, greyed ? &Greyed : nullptr);
    if (!pic) return false;

    SDL_Rect dst{px.x, px.y, px.w, px.h};
    // A picture drawn 100 by 50 in a box of 100 by 100 gets 25 pixels free above and below.
    if (pic->fitted) {
        // Its own size (the aspect kept), centred in the box.
        dst.w = static_cast<int>(std::lround(pic->width * std::fabs(at.scale.x)));
        dst.h = static_cast<int>(std::lround(pic->height * std::fabs(at.scale.y)));
        dst.x = px.x + (px.w - dst.w) / 2;
        dst.y = px.y + (px.h - dst.h) / 2;
    }
    // A fill bar shows the part of the picture its fill leaves.
    const bool cut = !(part == px);
    if (cut) {
        _clips.push_back(part.Intersect(_clips.back()));
        ApplyClip();
    }
    // The box was built from absolute sizes, so a negative scale has to be turned into a flip
    // here.
    const int flip = (at.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (at.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    // Both settings stay on the texture, which several images may share, so they are set before
    // each copy.
    SDL_SetTextureColorMod(pic->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(pic->texture, color.a);
    if (at.rotation != 0.0f || flip) {
        // Without a given pivot SDL turns the picture about the middle of dst, which is the
        // object's centre.
        SDL_RenderCopyEx(_target, pic->texture, nullptr, &dst, at.rotation, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    } else {
        SDL_RenderCopy(_target, pic->texture, nullptr, &dst);
    }
    if (cut) {
        _clips.pop_back();
        ApplyClip();
    }
    return true;
}

// Lists a label with the texture the cache gives for it, placed by its alignment and centred
// vertically. Empty text, full transparency and a box outside the clip list nothing.
void Renderer::RecordLabel(const engine::Text& text, const engine::Rect& rect, const Placement& at) {
    if (text.text().empty()) return;
    engine::Color color = text.color();
    if (at.greyed) color = Greyed(color);
    if (color.a == 0) return;
    // Rendered at the window's pixel size, ignoring the object's own scale, which is applied
    // when drawn: a label that pulses is not rendered again every frame.
    const float sx = std::fabs(at.scale.x), sy = std::fabs(at.scale.y);
    // Takes the object's scale back out of the rectangle: 240 wide at scale 1.2 and viewport scale
    // 0.5 leaves room for 100 pixels. The small lower limit avoids a division by zero for an
    // object scaled to nothing.
    const engine::Vec2 room{rect.w / std::max(sx, 1e-4f) * _viewport.scale,
                            rect.h / std::max(sy, 1e-4f) * _viewport.scale};
    const TextTexture& tex = _texts->Get(text, _viewport.scale, room);
    if (!tex.texture) return;
    ++_stats.labels;

    const float w = tex.width * sx, h = tex.height * sy;
    const engine::Vec2 topLeft = _viewport.ToWindow({rect.x, rect.y});
    const float rw = rect.w * _viewport.scale, rh = rect.h * _viewport.scale;
    // Text wider than its rectangle makes the difference negative and sticks out evenly on both
    // sides.
    float x = topLeft.x + (rw - w) * 0.5f;
    if (text.alignment() == engine::TextAlign::Left) x = topLeft.x;
    if (text.alignment() == engine::TextAlign::Right) x = topLeft.x + rw - w;
    const float y = topLeft.y + (rh - h) * 0.5f;
    const PixelRect box{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    if (box.Intersect(_clips.back()).Empty()) return;

    Command c;
    c.kind = Command::Kind::Label;
    c.what = &text;
    c.clip = _clips.back();
    c.at = at;
    // Texture and surface belong to the cache; the command only borrows them until it is drawn.
    c.texture = tex.texture;
    c.pixels = tex.surface;
    c.dst = box;
    c.color = color;
    c.bounds = box;
    if (at.rotation != 0.0f) {
        // Turned about the object's centre: anywhere within reach of the box's far corner.
        const engine::Vec2 centre = _viewport.ToWindow(at.position);
        // SDL wants the pivot relative to the box's corner. It is rounded to whole pixels because
        // CopyLabel passes it on as integers.
        c.pivot = {std::round(centre.x) - box.x, std::round(centre.y) - box.y};
        // A box of 80 by 20 turned about its middle has its far corner at (40, 10), about 41.2
        // away, so reach is 42 and the bounds are 85 pixels square.
        const float dx = std::max(std::fabs(c.pivot.x), std::fabs(box.w - c.pivot.x));
        const float dy = std::max(std::fabs(c.pivot.y), std::fabs(box.h - c.pivot.y));
        const int reach = static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy)));
        c.bounds = {static_cast<int>(centre.x) - reach, static_cast<int>(centre.y) - reach, 2 * reach + 1,
                    2 * reach + 1};
    }
    // The texture stands for the text as rendered; the label, its version and its text guard
    // against a new
    // texture that happens to get an old one's address.
    Signature sig;
    sig.Add(c.kind)
        .Add(&text)
        .Add(text.version())
        .Add(text.text())
        .Add(tex.texture)
        .Add(tex.width)
        .Add(tex.height)
        .Add(box)
        .Add(color);
    sig.Add(at.rotation).Add(c.pivot);
    Push(c, sig.value());
}

// Draws one label command. An unturned label at its rendered size is first offered to the painter
// for direct blending; if that is refused, or the label is turned or stretched, its texture is
// copied through SDL with the colour and alpha set on it.
void Renderer::CopyLabel(const Command& c) {
    if (c.pixels && c.at.rotation == 0.0f && c.dst.w == c.pixels->w && c.dst.h == c.pixels->h &&
        _shapes->BlendSurface(c.pixels, {c.dst.x, c.dst.y, c.dst.w, c.dst.h}, ToSdl(c.color)))
        return;
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    const SDL_Rect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    if (c.at.rotation != 0.0f) {
        const SDL_Point pivot{static_cast<int>(c.pivot.x), static_cast<int>(c.pivot.y)};
        SDL_RenderCopyEx(_target, c.texture, nullptr, &dst, c.at.rotation, &pivot, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopy(_target, c.texture, nullptr, &dst);
    }
}

}  // namespace app
