/*
 * Builds the widgets that the dialogs and hints are made of, each out of simpler ones. Node makes
 * a placed object; Panel adds an Image to it, and Label a Text. Picture is a Panel with a sprite,
 * MakeButton a Panel with a Button and a Label, and Dialog a card put together from these. What a
 * builder returns can be adjusted further by the caller, as several of them do with each other's
 * results.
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

engine::Image* Panel(GameObject* parent, const PanelDef& def) {
    auto* img = Node(parent, def.name, def.at, def.size)->AddComponent<engine::Image>();
    img->color = def.color;
    img->shape = def.radius > 0.0f ? engine::ImageShape::Rounded : engine::ImageShape::Rectangle;
    img->cornerRadius = def.radius;
    img->raycastTarget = def.blocksTaps;
    return img;
}

engine::Image* Picture(GameObject* parent, const PictureDef& def) {
    auto* img = Panel(parent, {.name = def.name,
                               .at = def.at,
                               .size = def.size,
                               .color = def.fallback,
                               .radius = std::min(def.size.x, def.size.y) * 0.2f,
                               .blocksTaps = def.blocksTaps});
    // Panel has already picked a shape from the radius, so the wanted one must be set after it.
    // The radius, a fifth of the shorter side (17.6 for 88 by 88), matters for a rounded shape.
    img->shape = def.shape;
    img->sprite = std::string(def.sprite);
    return img;
}

engine::Image* CashIcon(GameObject* parent, engine::Vec2 at, float side) {
    auto* icon = Picture(parent, {.name = "CashIcon",
                                  .sprite = art::Cash,
                                  .at = at,
                                  .size = {side, side},
                                  .fallback = palette::Gold,
                                  .shape = engine::ImageShape::Circle});
    icon->outlineWidth = 3.0f;
    icon->outlineColor = palette::GoldDark;
    return icon;
}

engine::Image* GemIcon(GameObject* parent, engine::Vec2 at, float side) {
    auto* icon = Picture(
        parent,
        {.name = "GemIcon", .sprite = art::Gem, .at = at, .size = {side, side}, .fallback = palette::Violet});
    icon->outlineWidth = 3.0f;
    icon->outlineColor = palette::White.WithAlpha(160);
    return icon;
}

engine::Text* Label(GameObject* parent, const LabelDef& def) {
    auto* t = Node(parent, def.name, def.at, def.size)->AddComponent<engine::Text>();
    t->SetText(def.text);
    t->SetFontSize(def.fontSize);
    t->SetColor(def.color);
    t->SetAlignment(def.align);
    t->SetBold(def.bold);
    // The smaller of the two, so that the lower limit never exceeds the label's own size: 28 may
    // shrink to 24, while 20 stays at 20.
    t->SetBestFit(true, std::min(def.fontSize, kMinTextSize));
    if (!def.key.empty()) game::TextKey::Show(t, def.key, def.args);
    return t;
}

engine::Button* MakeButton(GameObject* parent, const ButtonDef& def) {
    // The corner radius is half the height, up to 22: a button 40 high gets 20 and so fully round
    // ends, one 88 high gets 22.
    auto* img = Panel(parent, {.name = def.name,
                               .at = def.at,
                               .size = def.size,
                               .color = def.color,
                               .radius = std::min(def.size.y * 0.5f, 22.0f),
                               .blocksTaps = true});
    img->outlineWidth = 3.0f;
    img->outlineColor = engine::Color(0, 0, 0, 45);
    // The Button shares the object with its face Image, so asking a button for its Image finds the
    // face; Dialog and the store's tabs rely on this.
    auto* button = img->gameObject()->AddComponent<engine::Button>();
    img->gameObject()->AddComponent<game::PressScale>();
    Label(img->gameObject(), {.name = "Text",
                              .text = def.label,
                              .key = def.key,
                              .args = def.args,
                              .size = {def.size.x - 12, def.size.y - 6},
                              .fontSize = def.fontSize,
                              .color = def.textColor,
                              .bold = true})
        ->SetWrap(true);
    return button;
}

engine::Text* ButtonLabel(engine::Button* button) {
    // The name is the one MakeButton gives its label; renaming it there alone would make this
    // return nullptr.
    GameObject* t = button->gameObject()->Find("Text");
    return t ? t->GetComponent<engine::Text>() : nullptr;
}

DialogParts Dialog(GameObject* parent, std::string_view name, std::string_view titleKey, engine::Vec2 size) {
    DialogParts d;
    auto* card = Panel(
        parent, {.name = name, .size = size, .color = palette::Cream, .radius = 28.0f, .blocksTaps = true});
    card->outlineWidth = 4.0f;
    card->outlineColor = palette::MeadowDark;
    d.root = card->gameObject();
    d.root->AddComponent<game::PopIn>();
    // The y of the card's top edge, as positions count from the centre: a height of 960 gives
    // -480, and the title bar, centred 44 below it, is at -436.
    const float top = -size.y * 0.5f;
    Panel(d.root, {.name = "TitleBar",
                   .at = {0, top + 44},
                   .size = {size.x - 24, 72},
                   .color = palette::MeadowDark,
                   .radius = 22.0f});
    // The title gives up 120 on each side and so stays 20 short of the close button, whose left
    // edge is 100 from the card's right edge.
    d.title = Label(d.root, {.name = "Title",
                             .key = titleKey,
                             .at = {0, top + 44},
                             .size = {size.x - 240, 64},
                             .fontSize = 36,
                             .color = palette::White,
                             .bold = true});
    d.close = MakeButton(d.root, {.name = "CloseButton",
                                  .at = {size.x * 0.5f - 56, top + 44},
                                  .size = {kMinTapSize, kMinTapSize},
                                  .color = palette::Berry,
                                  .fontSize = 32});
    auto* closeImage = d.close->GetComponent<engine::Image>();
    closeImage->sprite = std::string(art::Close);
    closeImage->shape = engine::ImageShape::Circle;
    // Starts 24 below the title bar and leaves 16 at the bottom: in a card 960 high it is 840 high
    // and runs from -376 to 464.
    d.content = Node(d.root, "Content", {0, 44}, {size.x - 40, size.y - 120});
    return d;
}

}  // namespace scene::ui
