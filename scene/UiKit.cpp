/*
 * Builds the widgets that the screens are made of, each function resting on a simpler one. Node
 * makes the placed object, Panel and Label add an image or a text to it, and Picture, the icons
 * and MakeButton refine those. Dialog puts them together into a card and returns the parts a
 * caller has to fill or bind. The returned pointers refer to components and objects that live in
 * the scene tree under the given parent.
 */
#include "scene/UiKit.h"

#include <algorithm>
#include <string>

#include "game/effects/PopIn.h"
#include "game/effects/PressScale.h"

namespace scene::ui {

using engine::GameObject;

GameObject* Node(GameObject* parent, std::string_view name, engine::Vec2 at, engine::Vec2 size) {
    auto* o = GameObject::Create(std::string(name), parent);
    o->transform.localPosition = at;
    o->transform.size = size;
    return o;
}

engine::Image* Panel(GameObject* parent, std::string_view name, engine::Vec2 at, engine::Vec2 size,
                     engine::Color color, float radius, bool blocksTaps) {
    auto* img = Node(parent, name, at, size)->AddComponent<engine::Image>();
    img->color = color;
    // A radius of zero gives a plain rectangle; anything above it gives rounded corners.
    img->shape = radius > 0.0f ? engine::ImageShape::Rounded : engine::ImageShape::Rectangle;
    img->cornerRadius = radius;
    img->raycastTarget = blocksTaps;
    return img;
}

engine::Image* Picture(GameObject* parent, std::string_view name, std::string_view sprite, engine::Vec2 at,
                       engine::Vec2 size, engine::Color fallback, engine::ImageShape shape, bool blocksTaps) {
    // The corner radius is a fifth of the shorter side, so 96 by 96 gives 19.2. Panel picks a
    // shape from that radius, which is why the wanted shape is set afterwards.
    auto* img = Panel(parent, name, at, size, fallback, std::min(size.x, size.y) * 0.2f, blocksTaps);
    img->shape = shape;
    img->sprite = std::string(sprite);
    return img;
}

engine::Image* CashIcon(GameObject* parent, engine::Vec2 at, float side) {
    auto* icon =
        Picture(parent, "CashIcon", art::Cash, at, {side, side}, palette::Gold, engine::ImageShape::Circle);
    icon->outlineWidth = 3.0f;
    icon->outlineColor = palette::GoldDark;
    return icon;
}

engine::Image* GemIcon(GameObject* parent, engine::Vec2 at, float side) {
    auto* icon = Picture(parent, "GemIcon", art::Gem, at, {side, side}, palette::Violet);
    icon->outlineWidth = 3.0f;
    icon->outlineColor = palette::White.WithAlpha(160);
    return icon;
}

engine::Text* Label(GameObject* parent, std::string_view name, std::string_view text, engine::Vec2 at,
                    engine::Vec2 size, float fontSize, engine::Color color, engine::TextAlign align,
                    bool bold) {
    auto* t = Node(parent, name, at, size)->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetBold(bold);
    // The lower limit never exceeds the label's own size: a 36 label may shrink to 24, while a 20
    // label stays at 20.
    t->SetBestFit(true, std::min(fontSize, kMinTextSize));
    return t;
}

engine::Button* MakeButton(GameObject* parent, std::string_view name, std::string_view label, engine::Vec2 at,
                           engine::Vec2 size, engine::Color color, engine::Color textColor, float fontSize) {
    // The radius is half the height up to a limit of 22: a button 40 high gets 20 and has round
    // ends, one 92 high gets 22. The panel must take taps, as the button sits on the same object.
    auto* img = Panel(parent, name, at, size, color, std::min(size.y * 0.5f, 22.0f), true);
    img->outlineWidth = 3.0f;
    img->outlineColor = engine::Color(0, 0, 0, 45);
    auto* button = img->gameObject()->AddComponent<engine::Button>();
    img->gameObject()->AddComponent<game::PressScale>();
    Label(img->gameObject(), "Text", label, {0, 0}, {size.x - 12, size.y - 6}, fontSize, textColor,
          engine::TextAlign::Center, true)
        ->SetWrap(true);
    return button;
}

// Relies on the child name "Text" given in MakeButton; renaming it there breaks this lookup.
// Without such a child the result is nullptr.
engine::Text* ButtonLabel(engine::Button* button) {
    GameObject* t = button->gameObject()->Find("Text");
    return t ? t->GetComponent<engine::Text>() : nullptr;
}

DialogParts Dialog(GameObject* parent, std::string_view name, std::string_view title, engine::Vec2 size) {
    DialogParts d;
    auto* card = Panel(parent, name, {0, 0}, size, palette::Cream, 28.0f, true);
    card->outlineWidth = 4.0f;
    card->outlineColor = palette::MeadowDark;
    d.root = card->gameObject();
    d.root->AddComponent<game::PopIn>();
    // The top edge is negative because y grows downwards. For a height of 640 it is -320, so the
    // title bar is centred at -276 and spans -312 to -240.
    const float top = -size.y * 0.5f;
    Panel(d.root, "TitleBar", {0, top + 44}, {size.x - 24, 72}, palette::MeadowDark, 22.0f);
    // Taking 240 off the width keeps 120 free on both sides, so the title stays centred and clear
    // of the close button, which reaches 100 in from the right edge.
    d.title = Label(d.root, "Title", title, {0, top + 44}, {size.x - 240, 64}, 36, palette::White,
                    engine::TextAlign::Center, true);
    d.close = MakeButton(d.root, "CloseButton", "", {size.x * 0.5f - 56, top + 44},
                         {kMinTapSize, kMinTapSize}, palette::Berry, palette::White, 32);
    auto* closeImage = d.close->GetComponent<engine::Image>();
    closeImage->sprite = std::string(art::Close);
    closeImage->shape = engine::ImageShape::Circle;
    // Starts 24 below the title bar and ends 16 above the card's lower edge: for a height of 640
    // it is 520 high and spans -216 to 304.
    d.content = Node(d.root, "Content", {0, 44}, {size.x - 40, size.y - 120});
    return d;
}

}  // namespace scene::ui
