/*
 * Builds a small interactive scene out of plain boxes, shapes and labels, and runs its two live
 * parts. BuildDemoScene makes an inactive root, adds the background and the sections from top to
 * bottom, and activates the root once the components have their references. After that a tap goes
 * from the button's event to DemoCounter, which rewrites its texts and colour, while
 * DemoProgressBar counts fixed steps and refreshes its text in the frame update. The list needs no
 * logic of its own beyond the scroll view.
 */
#include "scene/DemoScene.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Image;
using engine::ImageShape;
using engine::Text;
using engine::TextAlign;
using engine::Vec2;
using namespace palette;

// Picked by the tap count modulo 3. The button is built in the first colour, which matches a count
// of 0; the first tap gives the second colour and the third tap returns to the first.
constexpr std::array kButtonColours{kMeadow, kGoldDark, kViolet};

// The position is the box's centre, measured from the parent's centre. The root has no size or
// offset set, so its direct children use scene coordinates: the top bar at y 92 with height 140
// covers 22 to 162.
GameObject* Box(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.localPosition = at;
    o->transform.size = size;
    return o;
}

Image* Shape(GameObject* o, engine::Color color, ImageShape shape = ImageShape::Rounded,
             float radius = 24.0f) {
    auto* img = o->AddComponent<Image>();
    img->color = color;
    img->shape = shape;
    img->cornerRadius = radius;
    return img;
}

Text* Label(GameObject* o, std::string_view text, float size, engine::Color color, bool bold = false,
            TextAlign align = TextAlign::Center) {
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetBold(bold);
    t->SetAlignment(align);
    return t;
}

void BuildTopBar(GameObject* root) {
    GameObject* bar = Box("TopBar", root, {360, 92}, {680, 140});
    Image* face = Shape(bar, kMeadow, ImageShape::Rounded, 32);
    face->outlineWidth = 4;
    face->outlineColor = kMeadowDark;
    Label(Box("Title", bar, {0, -16}, {440, 64}), "Meadowmere", 50, kWhite, true);
    Label(Box("Subtitle", bar, {0, 34}, {440, 32}), "the front-end at work", 24, kCream);

    GameObject* coin = Box("Coin", bar, {-268, 0}, {76, 76});
    Image* rim = Shape(coin, kGold, ImageShape::Circle);
    rim->outlineWidth = 5;
    rim->outlineColor = kGoldDark;
    Label(Box("Sign", coin, {0, 0}, {76, 76}), "$", 40, kWhite, true);

    GameObject* gem = Box("Gem", bar, {268, 0}, {76, 76});
    Image* gemFace = Shape(gem, kViolet, ImageShape::Rounded, 18);
    gemFace->outlineWidth = 4;
    gemFace->outlineColor = engine::Color::Hex(0x6A3FB0);
    gem->transform.localRotation = 0.0f;
    Shape(Box("Shine", gem, {-12, -12}, {18, 18}), kWhite.WithAlpha(150), ImageShape::Circle);
}

void BuildCounter(GameObject* root) {
    GameObject* panel = Box("CounterPanel", root, {360, 306}, {660, 220});
    Image* face = Shape(panel, kCream, ImageShape::Rounded, 30);
    face->outlineWidth = 3;
    face->outlineColor = kCreamDeep;
    Label(Box("Caption", panel, {0, -66}, {600, 40}), "Taps so far", 28, kInk);
    Text* counter = Label(Box("CounterText", panel, {0, 18}, {600, 110}), "0", 92, kGoldDark, true);
    auto* sparks = Box("Sparkle", panel, {200, 10}, {0, 0})->AddComponent<engine::ParticleSystem>();
    sparks->color = kGold;

    GameObject* button = Box("TapButton", root, {360, 486}, {380, 112});
    Image* buttonFace = Shape(button, kMeadow, ImageShape::Rounded, 56);
    buttonFace->outlineWidth = 4;
    buttonFace->outlineColor = engine::Color(0, 0, 0, 45);
    // The button and DemoCounter must share one object, because the counter looks for the button
    // there when it wakes.
    button->AddComponent<engine::Button>();
    Text* label = Label(Box("Label", button, {0, 0}, {360, 100}), "Tap me!", 38, kWhite, true);
    auto* logic = button->AddComponent<DemoCounter>();
    logic->counter = counter;
    logic->label = label;
    logic->face = buttonFace;
}

void BuildProgress(GameObject* root) {
    GameObject* panel = Box("ProgressPanel", root, {360, 652}, {660, 150});
    Image* face = Shape(panel, kCream, ImageShape::Rounded, 30);
    face->outlineWidth = 3;
    face->outlineColor = kCreamDeep;
    Label(Box("Caption", panel, {-20, -34}, {580, 40}), "Growing wheat", 28, kInk, false, TextAlign::Left);
    Text* left =
        Label(Box("TimeLeft", panel, {20, -34}, {580, 40}), "2.0 s", 28, kMeadowDark, true, TextAlign::Right);
    GameObject* track = Box("Track", panel, {0, 30}, {600, 44});
    Shape(track, kCreamDeep, ImageShape::Rounded, 22)->raycastTarget = false;
    // As large as the track, so that fillAmount alone decides how much of it is covered.
    Image* fill = Shape(Box("Fill", track, {0, 0}, {600, 44}), kGold, ImageShape::Rounded, 22);
    fill->raycastTarget = false;
    // Empty from the start, as the first fixed step has not run when the bar is first drawn.
    fill->fillAmount = 0.0f;
    auto* bar = panel->AddComponent<DemoProgressBar>();
    bar->fill = fill;
    bar->timeLeft = left;
}

// "$4", "$6.08K", "$1.22B": enough for the demo's rows (the game has its own money format).
std::string ShortMoney(double value) {
    static constexpr std::array<const char*, 5> kSuffixes{"", "K", "M", "B", "T"};
    size_t k = 0;
    // Each division by 1000 moves one suffix on: 6083.5 becomes 6.0835 with K and prints as
    // "$6.08K". The second condition stops at the last suffix, so 5e15 prints as "$5000.00T" and
    // the index stays inside the table.
    while (value >= 1e3 && k + 1 < kSuffixes.size()) {
        value /= 1e3;
        ++k;
    }
    return k == 0 ? fmt::format("${:.0f}", value) : fmt::format("${:.2f}{}", value, kSuffixes[k]);
}

void BuildList(GameObject* root) {
    Label(Box("ListTitle", root, {360, 762}, {640, 40}), "Fields", 30, kMeadowDark, true, TextAlign::Left);
    constexpr int kRows = 12;
    constexpr float kRowStep = 86.0f, kRowHeight = 74.0f, kPad = 10.0f;
    const Vec2 viewport{660, 450};
    GameObject* list = Box("List", root, {360, 1018}, viewport);
    Shape(list, engine::Color::Hex(0xF3F9EC), ImageShape::Rounded, 26);
    // Clips the rows to the viewport, since the content is more than twice as tall.
    list->AddComponent<engine::RectMask>();
    auto* scroll = list->AddComponent<engine::ScrollView>();
    // The last row has no gap after it, so one gap of 12 is taken off: 12 * 86 + 20 - 12 = 1040.
    const float contentHeight = kRows * kRowStep + kPad * 2 - (kRowStep - kRowHeight);
    GameObject* content = Box("Content", list, {0, 0}, {viewport.x, contentHeight});

    const std::array<const char*, 4> crops{"Wheat", "Clover", "Sunflowers", "Lavender"};
    const std::array<engine::Color, 4> icons{kGold, kMeadow, kGoldDark, kViolet};
    double value = 4.0;
    for (int i = 0; i < kRows; ++i) {
        // Rows are placed by their centres, counted from the content's top edge at -520. The first
        // is at -520 + 10 + 37 = -473 and the last at -473 + 11 * 86 = 473, which leaves the pad
        // of 10 at both ends.
        const float y = -contentHeight * 0.5f + kPad + kRowHeight * 0.5f + i * kRowStep;
        GameObject* row = Box(fmt::format("Row{:02}", i + 1).c_str(), content, {0, y}, {620, kRowHeight});
        Shape(row, i % 2 == 0 ? kCream : engine::Color::Hex(0xFBF1DA), ImageShape::Rounded, 20);
        Shape(Box("Icon", row, {-268, 0}, {50, 50}), icons[static_cast<size_t>(i) % icons.size()],
              ImageShape::Circle);
        // The names repeat after four rows and the number then goes up: row 5 has i = 4 and reads
        // "Wheat field 2".
        Label(Box("Name", row, {-20, 0}, {400, 40}),
              fmt::format("{} field {}", crops[static_cast<size_t>(i) % crops.size()], i / 4 + 1), 26, kInk,
              false, TextAlign::Left);
        Label(Box("Value", row, {200, 0}, {180, 40}), ShortMoney(value), 26, kGoldDark, true,
              TextAlign::Right);
        // The steep growth takes the rows through all the suffixes, from "$4" in the first to
        // "$1.86T" in the twelfth.
        value *= 11.5;
    }
    scroll->content = content;
    scroll->contentHeight = contentHeight;
}

}  // namespace

// Without a button on the same object nothing is connected and the count stays at 0.
void DemoCounter::Awake() {
    if (auto* button = GetComponent<engine::Button>()) _tap = button->onClick.Connect([this] { OnTap(); });
}

void DemoCounter::OnDestroy() {
    // The handler holds a bare this, so the connection has to end before the counter does.
    _tap.Disconnect();
}

// The count goes up first, so the text, label and colour all show the new value. Each reference is
// tested by itself: a lost one skips its own update and leaves the others working.
void DemoCounter::OnTap() {
    ++_count;
    if (Text* t = counter.Get()) t->SetText(fmt::format("{}", _count));
    if (Text* t = label.Get())
        t->SetText(_count == 1 ? "Tapped once" : fmt::format("Tapped {} times", _count));
    if (Image* img = face.Get())
        img->color = kButtonColours[static_cast<size_t>(_count) % kButtonColours.size()];
}

void DemoProgressBar::FixedUpdate() {
    // The hundredth step resets to 0 instead of showing a full bar, so the fill runs from 0 to
    // 0.99 and a round is counted at the moment it empties.
    if (++_steps >= kStepsPerRound) {
        _steps = 0;
        ++_rounds;
    }
    if (Image* f = fill.Get()) f->fillAmount = fraction();
}

// Five steps make a tenth. At step 0 the sum is 104 / 5 = 20, shown as "2.0 s"; at step 5 it is 99
// / 5 = 19; at step 99 it is 5 / 5 = 1, so the text never reaches "0.0 s".
void DemoProgressBar::Show() {
    // Whole tenths of a second, rounded up; the text is only formatted when they change.
    const int tenths = (kStepsPerRound - _steps + 4) / 5;
    // The field starts at -1, which no real value equals, so the first call from Start writes the
    // text.
    if (tenths == _shownTenths) return;
    _shownTenths = tenths;
    if (Text* t = timeLeft.Get()) t->SetText(fmt::format("{}.{} s", tenths / 10, tenths % 10));
}

void BuildDemoScene(engine::World& world) {
    // The Create calls below name no world, so this one must be current before the first of them.
    world.MakeCurrent();
    GameObject* root = GameObject::Create("Demo");
    // Built inactive, so every reference is set before the first Awake.
    root->SetActive(false);
    root->AddComponent<engine::Camera>()->background = kGrass;

    // The first child made, so it draws behind the sections that follow.
    GameObject* background = Box("Background", root, {360, 640}, {720, 1280});
    Shape(background, kGrass, ImageShape::Rectangle)->raycastTarget = false;
    // Both hills are circles centred below the bottom edge, so only their tops show: this one is
    // centred at y 640 + 700 = 1340 with a radius of 450 and rises to 890.
    Shape(Box("HillBack", background, {-220, 700}, {900, 900}), kMeadowLight, ImageShape::Circle)
        ->raycastTarget = false;
    Shape(Box("HillFront", background, {300, 760}, {1000, 1000}), engine::Color::Hex(0xC2E0A6),
          ImageShape::Circle)
        ->raycastTarget = false;

    BuildTopBar(root);
    BuildCounter(root);
    BuildProgress(root);
    BuildList(root);
    root->SetActive(true);
}

}  // namespace scene
