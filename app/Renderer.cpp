#include "app/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/FontLibrary.h"
#include "app/ShapePainter.h"
#include "app/SpriteCache.h"
#include "app/TextCache.h"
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

engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

SDL_Color ToSdl(engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

uint8_t Mix(uint8_t a, float b, float t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

// A disabled control: most of its colour washed out to a light grey.
engine::Color Greyed(engine::Color c) {
    const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const float target = grey * 0.5f + 175.0f * 0.5f;
    return {Mix(c.r, target, 0.8f), Mix(c.g, target, 0.8f), Mix(c.b, target, 0.8f), c.a};
}

engine::Color Pressed(engine::Color c) {
    return {Mix(c.r, 0, 0.15f), Mix(c.g, 0, 0.15f), Mix(c.b, 0, 0.15f), c.a};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, const std::filesystem::path& resourceRoot)
    : _target(target),
      _fonts(std::make_unique<FontLibrary>(resourceRoot)),
      _texts(std::make_unique<TextCache>(target, *_fonts)),
      _shapes(std::make_unique<ShapePainter>(target)),
      _sprites(std::make_unique<SpriteCache>(target, resourceRoot)) {
    _clips.reserve(16);
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() = default;

engine::Color Renderer::BackgroundOf(const engine::World& world) {
    // The camera is looked for again only when the set of components changed.
    if (!_camera && world.allComponents().size() != _componentsAtCameraSearch) {
        _componentsAtCameraSearch = world.allComponents().size();
        _camera = world.FindObjectOfType<engine::Camera>();
    }
    if (engine::Camera* cam = _camera.Get()) return cam->background;
    return engine::Camera{}.background;
}

void Renderer::Draw(const engine::World& world) {
    _stats = {};
    _time = world.gameTime();
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_target, nullptr);
    SDL_SetRenderDrawColor(_target, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
    SDL_RenderClear(_target);

    const PixelRect design = _viewport.DesignArea();
    const engine::Color bg = BackgroundOf(world);
    _shapes->FillRect(design, {bg.r, bg.g, bg.b, 255});

    // Nothing is drawn outside the design area, whatever sticks out of it.
    _clips.clear();
    _clips.push_back(design.Intersect({0, 0, _viewport.windowWidth, _viewport.windowHeight}));
    ApplyClip();
    const Placement origin;
    for (const auto& root : world.roots()) DrawObject(*root, origin);
    SDL_RenderSetClipRect(_target, nullptr);
    _texts->Sweep();
}

void Renderer::ApplyClip() {
    const PixelRect& c = _clips.back();
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(_target, &r);
}

void Renderer::DrawObject(const engine::GameObject& object, const Placement& parent) {
    if (!object.activeInHierarchy()) return;
    ++_stats.objects;
    const engine::Transform& t = object.transform;
    // The same placement as Transform::Position/LossyScale/Rotation, carried down the tree.
    Placement at;
    at.position =
        parent.position + Rotate(engine::Vec2::Scale(t.localPosition, parent.scale), parent.rotation);
    at.scale = engine::Vec2::Scale(parent.scale, t.localScale);
    at.rotation = parent.rotation + t.localRotation;
    at.greyed = parent.greyed;

    const float w = std::fabs(t.size.x * at.scale.x), h = std::fabs(t.size.y * at.scale.y);
    const engine::Rect rect{at.position.x - w * 0.5f, at.position.y - h * 0.5f, w, h};

    const engine::Image* image = nullptr;
    const engine::Text* text = nullptr;
    const engine::ParticleSystem* particles = nullptr;
    const engine::Button* button = nullptr;
    bool masks = false;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        engine::Component* comp = c.get();
        if (auto* i = dynamic_cast<engine::Image*>(comp)) {
            if (!image) image = i;
        } else if (auto* x = dynamic_cast<engine::Text*>(comp)) {
            if (!text) text = x;
        } else if (auto* b = dynamic_cast<engine::Button*>(comp)) {
            button = b;
        } else if (dynamic_cast<engine::RectMask*>(comp)) {
            masks = true;
        } else if (auto* p = dynamic_cast<engine::ParticleSystem*>(comp)) {
            particles = p;
        }
    }
    if (button && !button->interactable()) at.greyed = true;

    const PixelRect px = _viewport.ToPixels(rect);
    const PixelRect& clip = _clips.back();
    if (image && !px.Intersect(clip).Empty()) {
        const int look = at.greyed ? kLookGreyed : (button && button->pressed()) ? kLookPressed : kLookNormal;
        DrawImage(*image, px, at, look);
    }
    if (text) DrawLabel(*text, rect, at);
    if (particles && particles->isPlaying()) DrawSparks(*particles, at);

    const size_t count = object.childCount();
    if (count == 0) return;
    if (masks) {
        const PixelRect inner = px.Intersect(clip);
        if (inner.Empty()) return;  // everything below is clipped away
        _clips.push_back(inner);
        ApplyClip();
    }
    for (size_t i = 0; i < count; ++i) DrawObject(*object.GetChild(i), at);
    if (masks) {
        _clips.pop_back();
        ApplyClip();
    }
}

void Renderer::DrawImage(const engine::Image& image, const PixelRect& px, const Placement& at, int look) {
    engine::Color color = image.color;
    if (look == kLookGreyed) color = Greyed(color);
    if (look == kLookPressed) color = Pressed(color);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || color.a == 0 || px.Empty()) return;
    ++_stats.images;
    const bool horizontal = image.fillMethod == engine::FillMethod::Horizontal;

    // The part a fill fraction leaves: from the left, or from the bottom.
    PixelRect part = px;
    if (horizontal) {
        part.w = static_cast<int>(std::lround(px.w * fill));
    } else {
        part.h = static_cast<int>(std::lround(px.h * fill));
        part.y = px.y + px.h - part.h;
    }
    if (part.Empty()) return;

    // A picture is multiplied by its tint, faded by the image's alpha; a greyed one has its own
    // pixels washed out.
    if (!image.sprite.empty()) {
        engine::Color tint = image.tint;
        tint.a = static_cast<uint8_t>(tint.a * image.color.a / 255);
        if (look == kLookPressed) tint = Pressed(tint);
        if (DrawPicture(image, px, part, at, tint, look == kLookGreyed)) return;
    }

    const SDL_Color c = ToSdl(color);
    const float unit = _viewport.scale * std::min(std::fabs(at.scale.x), std::fabs(at.scale.y));
    const int outline =
        image.outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(image.outlineWidth * unit))) : 0;
    const SDL_Color oc = ToSdl(look == kLookGreyed ? Greyed(image.outlineColor) : image.outlineColor);
    switch (image.shape) {
        case engine::ImageShape::Rectangle:
            if (at.rotation != 0.0f) {
                // Turned about the object's centre.
                const engine::Vec2 centre = _viewport.ToWindow(at.position);
                const float hw = part.w * 0.5f, hh = part.h * 0.5f;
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
            const int radius = static_cast<int>(std::lround(image.cornerRadius * unit));
            _shapes->FillRounded(part, radius, c);
            if (outline) _shapes->Outline(part, radius, outline, oc);
            break;
        }
        case engine::ImageShape::Circle: {
            // A partly filled circle keeps its shape and is cut by the fill.
            const bool cut = fill < 1.0f;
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

bool Renderer::DrawPicture(const engine::Image& image, const PixelRect& px, const PixelRect& part,
                           const Placement& at, engine::Color color, bool greyed) {
    _sprites->SetScale(_viewport.scale);
    // Rasterised for the object's own size in window pixels, ignoring its scale, which is
    // applied when drawn: a picture that pulses is not rasterised again every frame.
    const engine::Vec2 size = image.transform().size;
    const int boxW = static_cast<int>(std::lround(std::fabs(size.x) * _viewport.scale));
    const int boxH = static_cast<int>(std::lround(std::fabs(size.y) * _viewport.scale));
    const Picture* pic = _sprites->Get(image.sprite, boxW, boxH, greyed ? &Greyed : nullptr);
    if (!pic) return false;

    SDL_Rect dst{px.x, px.y, px.w, px.h};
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
    const int flip = (at.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (at.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(pic->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(pic->texture, color.a);
    if (at.rotation != 0.0f || flip) {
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

void Renderer::DrawLabel(const engine::Text& text, const engine::Rect& rect, const Placement& at) {
    if (text.text().empty()) return;
    engine::Color color = text.color();
    if (at.greyed) color = Greyed(color);
    if (color.a == 0) return;
    // Rendered at the window's pixel size, ignoring the object's own scale, which is applied
    // when drawn: a label that pulses is not rendered again every frame.
    const float sx = std::fabs(at.scale.x), sy = std::fabs(at.scale.y);
    const engine::Vec2 room{rect.w / std::max(sx, 1e-4f) * _viewport.scale,
                            rect.h / std::max(sy, 1e-4f) * _viewport.scale};
    const TextTexture& tex = _texts->Get(text, _viewport.scale, room);
    if (!tex.texture) return;
    ++_stats.labels;

    const float w = tex.width * sx, h = tex.height * sy;
    const engine::Vec2 topLeft = _viewport.ToWindow({rect.x, rect.y});
    const float rw = rect.w * _viewport.scale, rh = rect.h * _viewport.scale;
    float x = topLeft.x + (rw - w) * 0.5f;
    if (text.alignment() == engine::TextAlign::Left) x = topLeft.x;
    if (text.alignment() == engine::TextAlign::Right) x = topLeft.x + rw - w;
    const float y = topLeft.y + (rh - h) * 0.5f;
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                       static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    const PixelRect box{dst.x, dst.y, dst.w, dst.h};
    if (box.Intersect(_clips.back()).Empty()) return;

    SDL_SetTextureColorMod(tex.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex.texture, color.a);
    if (at.rotation != 0.0f) {
        // Turned about the object's centre.
        const engine::Vec2 centre = _viewport.ToWindow(at.position);
        const SDL_Point pivot{static_cast<int>(std::lround(centre.x)) - dst.x,
                              static_cast<int>(std::lround(centre.y)) - dst.y};
        SDL_RenderCopyEx(_target, tex.texture, nullptr, &dst, at.rotation, &pivot, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopy(_target, tex.texture, nullptr, &dst);
    }
}

void Renderer::DrawSparks(const engine::ParticleSystem& particles, const Placement& at) {
    // A few sparks flying out of the object's centre and fading, on the game clock.
    const int count = std::clamp(static_cast<int>(particles.rate * 0.5f), 3, 10);
    const float spread = 70.0f * std::fabs(at.scale.y);
    // Directions spread by the golden angle, turned by where the emitter is: the same scene
    // always shows the same sparks.
    const float turn = std::fmod(std::fabs(at.position.x * 0.37f + at.position.y * 0.61f), 6.2832f);
    for (int i = 0; i < count; ++i) {
        const float phase = static_cast<float>(std::fmod(_time * 0.8 + static_cast<double>(i) / count, 1.0));
        const float angle = turn + static_cast<float>(i) * 2.39996f;
        const engine::Vec2 p =
            at.position + engine::Vec2{std::cos(angle), std::sin(angle) - 0.6f} * (phase * spread);
        const float size = (1.0f - phase) * 10.0f + 3.0f;
        const PixelRect r = _viewport.ToPixels({p.x - size * 0.5f, p.y - size * 0.5f, size, size});
        engine::Color c = particles.color;
        c.a = static_cast<uint8_t>(c.a * (1.0f - phase));
        _shapes->FillCircle(r, ToSdl(c));
    }
}

}  // namespace app
