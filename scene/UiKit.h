#pragma once
// The look of the game in one place: the palette and small builders for panels, labels and
// buttons, so that every screen is drawn the same way. Positions are centres relative to
// the parent's centre, in design pixels (y grows downwards).
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/locale/TextKey.h"

namespace scene::ui {

namespace palette {
inline constexpr engine::Color Sky = engine::Color::Hex(0xE9F4DC);
inline constexpr engine::Color Meadow = engine::Color::Hex(0x7CB342);
inline constexpr engine::Color MeadowDark = engine::Color::Hex(0x4E7D2A);
inline constexpr engine::Color MeadowLight = engine::Color::Hex(0xC5E1A5);
inline constexpr engine::Color Cream = engine::Color::Hex(0xFFF8E1);
inline constexpr engine::Color CreamDark = engine::Color::Hex(0xF1E3BC);
inline constexpr engine::Color Gold = engine::Color::Hex(0xF9A825);
inline constexpr engine::Color GoldDark = engine::Color::Hex(0xC77800);
inline constexpr engine::Color Violet = engine::Color::Hex(0x7E57C2);
inline constexpr engine::Color Berry = engine::Color::Hex(0xD84343);
inline constexpr engine::Color Ink = engine::Color::Hex(0x3E2D1E);
inline constexpr engine::Color InkSoft = engine::Color::Hex(0x7A6A58);
inline constexpr engine::Color White = engine::Color::Hex(0xFFFFFF);
inline constexpr engine::Color Grey = engine::Color::Hex(0x9E9E9E);
inline constexpr engine::Color Overlay = engine::Color(20, 30, 10, 150);
// A control that cannot be used yet: a pale face with deep ink, which stays readable when the
// renderer washes a disabled control out.
inline constexpr engine::Color Faded = engine::Color::Hex(0xF4F1EA);
inline constexpr engine::Color InkDeep = engine::Color::Hex(0x2B1D10);
}  // namespace palette

// The pictures the scene names (files under data/, without extension). Each Image that shows one
// keeps its shape and colour, drawn instead while the file is not there.
namespace art {
inline constexpr std::string_view Gem = "art/ui/gem";
inline constexpr std::string_view Cash = "art/ui/cash";
inline constexpr std::string_view GoldCoin = "art/ui/gold_coin";  // one coin, for what flies
inline constexpr std::string_view ManagerBadge = "art/ui/manager_badge";
inline constexpr std::string_view MilestoneStar = "art/ui/milestone_star";
inline constexpr std::string_view Close = "art/ui/close";
inline constexpr std::string_view CloseCover = "art/ui/close_cover";
inline constexpr std::string_view Lock = "art/ui/lock";
inline constexpr std::string_view StarSlot = "art/ui/star_slot";
inline constexpr std::string_view Sparkle = "art/ui/sparkle";
inline constexpr std::string_view Video = "art/ui/video";  // a rewarded video
inline constexpr std::string_view Boost = "art/ui/boost";  // the profit boost
inline constexpr std::string_view Gift = "art/ui/gift";    // the special offer
// The store's packs and tabs, the ad break's faces, the congratulation.
inline constexpr std::string_view Gems1 = "art/ui/gems_1";
inline constexpr std::string_view Gems2 = "art/ui/gems_2";
inline constexpr std::string_view Gems3 = "art/ui/gems_3";
inline constexpr std::string_view Gems4 = "art/ui/gems_4";
inline constexpr std::string_view Cash1 = "art/ui/cash_1";
inline constexpr std::string_view Cash2 = "art/ui/cash_2";
inline constexpr std::string_view Cash3 = "art/ui/cash_3";
inline constexpr std::string_view Cash4 = "art/ui/cash_4";
inline constexpr std::string_view TabGemsOn = "art/ui/tab_gems_on";
inline constexpr std::string_view TabGemsOff = "art/ui/tab_gems_off";
inline constexpr std::string_view TabCashOn = "art/ui/tab_cash_on";
inline constexpr std::string_view TabCashOff = "art/ui/tab_cash_off";
inline constexpr std::string_view Bulb = "art/ui/bulb";
inline constexpr std::string_view Trophy = "art/ui/trophy";
inline constexpr std::string_view MoneyTree = "art/creatures/money_tree";
inline constexpr std::string_view VillageBakery = "art/business/village_bakery";
inline constexpr std::string_view Bee = "art/creatures/bee";
inline constexpr std::string_view Butterfly = "art/creatures/butterfly";
inline constexpr std::string_view ButterflyBlue = "art/creatures/butterfly_blue";
}  // namespace art

// The smallest size a label shrinks to, in design pixels: 12 window pixels in the smallest
// window (scale 0.5), the least a player reads without effort.
inline constexpr float kMinTextSize = 24.0f;
// The least height or width of a control that is tapped.
inline constexpr float kMinTapSize = 88.0f;

// An empty object with a rectangle.
engine::GameObject* Node(engine::GameObject* parent, std::string_view name, engine::Vec2 at,
                         engine::Vec2 size);

// The builders below take a definition with named fields: a call says what it sets, and what it
// leaves out keeps the default. The views in a definition are read during the call only.

// A coloured (rounded) rectangle. It takes taps only when `blocksTaps`.
struct PanelDef {
    std::string_view name{};
    engine::Vec2 at{};
    engine::Vec2 size{};
    engine::Color color = palette::Cream;
    float radius = 18.0f;  // 0 draws a plain rectangle
    bool blocksTaps = false;
};
engine::Image* Panel(engine::GameObject* parent, const PanelDef& def);

// A picture by name: `fallback` and `shape` are what is drawn while the file is not there.
struct PictureDef {
    std::string_view name{};
    std::string_view sprite{};
    engine::Vec2 at{};
    engine::Vec2 size{};
    engine::Color fallback = palette::White;
    engine::ImageShape shape = engine::ImageShape::Rounded;
    bool blocksTaps = false;
};
engine::Image* Picture(engine::GameObject* parent, const PictureDef& def);

// The cash and gem icons: a gold coin and a violet gem until their pictures are there.
engine::Image* CashIcon(engine::GameObject* parent, engine::Vec2 at, float side);
engine::Image* GemIcon(engine::GameObject* parent, engine::Vec2 at, float side);

// A label that shrinks to fit its box, down to kMinTextSize (or its own size if smaller).
struct LabelDef {
    std::string_view name{};
    std::string_view text{};                 // a plain value (a number, a name's initial); words come by key
    std::string_view key{};                  // a language-file key: the text follows the language
    std::vector<game::TextKey::Arg> args{};  // fill the key's placeholders
    engine::Vec2 at{};
    engine::Vec2 size{};
    float fontSize = 28.0f;
    engine::Color color = palette::Ink;
    engine::TextAlign align = engine::TextAlign::Center;
    bool bold = false;
};
engine::Text* Label(engine::GameObject* parent, const LabelDef& def);

// A rounded button with a centred label on a child named "Text", which wraps at spaces.
struct ButtonDef {
    std::string_view name{};
    std::string_view label{};  // as a label's: a plain value, or its words by `key`
    std::string_view key{};
    std::vector<game::TextKey::Arg> args{};
    engine::Vec2 at{};
    engine::Vec2 size{};
    engine::Color color = palette::Meadow;
    engine::Color textColor = palette::White;
    float fontSize = 28.0f;
};
engine::Button* MakeButton(engine::GameObject* parent, const ButtonDef& def);

// The label of a button made by MakeButton.
engine::Text* ButtonLabel(engine::Button* button);

// A dialog panel: a cream card with a title bar (its text by `titleKey`) and a round close button
// named "CloseButton".
// The caller binds the close button and fills the card (content area below the title).
struct DialogParts {
    engine::GameObject* root = nullptr;
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;
    engine::GameObject* content = nullptr;  // centred below the title bar
};
DialogParts Dialog(engine::GameObject* parent, std::string_view name, std::string_view titleKey,
                   engine::Vec2 size);

}  // namespace scene::ui
