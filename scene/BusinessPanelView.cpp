/*
 * Builds the panel of one business with both its faces: the bought one with the progress bar and
 * the buy button, and the locked one with the price and the offer. BuildBusinessPanel makes the
 * card inactive, builds the faces into it, shows the one that fits the store count and activates
 * the card last. The builders share a PanelBuild and fill two receivers: the panel component,
 * which updates the pieces later, and the controls returned to the caller. The picture column and
 * the name row must come before the progress row, which uses objects from both.
 */
#include "scene/BusinessPanelView.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/business/ProgressBar.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyFormat.h"
#include "game/locale/TextKey.h"
#include "scene/UiKit.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;
using K = game::GameConstants;

constexpr Color kWood = Color::Hex(0x8D6E63);
constexpr Color kWoodDark = Color::Hex(0x6D4C41);
constexpr float kPurchaseBurst = 0.6f;

// The position in this list decides a business's colour, so reordering it recolours the panels.
// The size is written out: with fewer than 16 entries the rest would be filled with default
// colours and no compile error.
constexpr std::array<Color, 16> kBusinessColors = {
    Color::Hex(0xE57373), Color::Hex(0xF06292), Color::Hex(0xFFB300), Color::Hex(0xD4883A),
    Color::Hex(0xFBC02D), Color::Hex(0x66BB6A), Color::Hex(0xBF6A3D), Color::Hex(0x9575CD),
    Color::Hex(0x8BC34A), Color::Hex(0x4FC3F7), Color::Hex(0x26A69A), Color::Hex(0x4DD0E1),
    Color::Hex(0x7986CB), Color::Hex(0xFF8A65), Color::Hex(0xFFA726), Color::Hex(0x78909C),
};

// Removes its object a little after it appears: the purchase sparks.
class Burst : public engine::Component {
public:
    explicit Burst(float remains) : _remains(remains) {}

protected:
    // The wait begins in Start and not in the constructor, so it counts from when the component
    // starts running.
    void Start() override { StartCoroutine(RemoveLater(), "RemoveLater"); }

private:
    engine::Routine RemoveLater() {
        co_await engine::Wait(_remains);
        // The whole object goes, with everything else on it. Put a Burst only on an object made
        // for a single effect.
        GameObject::Destroy(gameObject());
    }
    float _remains;
};

// Takes the first letter and skips what comes before it: "7 farms" gives "F". A missing name, or
// one without a letter, gives "?".
std::string Initial(const game::BusinessModel& b) {
    for (char c : b.Name.value_or("")) {
        // The cast matters: a plain char may be negative for bytes outside ASCII, and isalpha and
        // toupper are undefined for such values.
        if (std::isalpha(static_cast<unsigned char>(c)))
            return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return "?";
}

std::string StoreCostText(const game::BusinessModel& b) {
    // As the load writes it: the price without the step factor.
    const float power = std::pow(b.CostMultiplier, static_cast<float>(b.BusinessCount));
    // The power is worked out in float and widened only for the product. With a base of 100, a
    // multiplier of 1.5 and two stores it is 2.25, which gives 225. With no store it is 1, so the
    // price is the base cost.
    return game::MoneyFormat::Default(b.BaseCost * static_cast<double>(power));
}

// The business's picture, drawn as a rounded square in `color` while its file is not there. A
// business without a picture name shows its initial under a simple roof instead.
engine::Image* BusinessPicture(GameObject* parent, std::string_view name, Vec2 at, float side, Color color,
                               std::string_view icon, const std::string& initial) {
    auto* pic = ui::Picture(parent, {.name = name,
                                     .sprite = icon,
                                     .at = at,
                                     .size = {side, side},
                                     .fallback = color,
                                     .blocksTaps = true});
    pic->cornerRadius = 26.0f;
    pic->outlineWidth = 4.0f;
    pic->outlineColor = Color(0, 0, 0, 50);
    // Only an empty name gets the roof and the letter. A picture that is named but has no file
    // stays a plain coloured square.
    if (!icon.empty()) return pic;
    // Sizes follow the side, and y grows downwards. With a side of 120 the roof is 84 wide and
    // sits 36 above the middle, and the letter is centred 9.6 below it.
    ui::Panel(pic->gameObject(), {.name = "Roof",
                                  .at = {0, -side * 0.30f},
                                  .size = {side * 0.70f, side * 0.14f},
                                  .color = Color(255, 255, 255, 90),
                                  .radius = 8.0f});
    ui::Label(pic->gameObject(), {.name = "Glyph",
                                  .text = initial,
                                  .at = {0, side * 0.08f},
                                  .size = {side, side * 0.6f},
                                  .fontSize = side * 0.46f,
                                  .color = palette::White,
                                  .bold = true});
    return pic;
}

engine::ParticleSystem* Sparks(GameObject* parent, std::string_view name, Color color, float rate) {
    auto* ps = ui::Node(parent, name, {0, 0}, {20, 20})->AddComponent<engine::ParticleSystem>();
    // Emission is off from the start, so building the panel throws no sparks; whoever holds the
    // system has to switch it on.
    ps->emissionEnabled = false;
    ps->color = color;
    ps->rate = rate;
    return ps;
}

// The clip becomes the default one but is not told to play. A caller that wants it to run by
// itself sets playAutomatically on the result, as the shimmer does.
engine::Animation* Clip(GameObject* o, std::string_view clip, float length) {
    auto* anim = o->AddComponent<engine::Animation>();
    anim->AddClip(std::string(clip), length);
    anim->_defaultClip = std::string(clip);
    return anim;
}

void Fence(GameObject* parent, Vec2 at, float width) {
    GameObject* fences = ui::Node(parent, "Fences", at, {width, 22});
    ui::Panel(fences, {.name = "Rail", .at = {0, -2}, .size = {width, 6}, .color = kWood, .radius = 3.0f});
    constexpr int kPosts = 6;
    for (int i = 0; i < kPosts; ++i) {
        // Posts are spread evenly with the outer ones 6 in from the ends. For a width of 150 they
        // stand at -69, -41.4, -13.8, 13.8, 41.4 and 69. The float cast keeps the division from
        // dropping the fraction.
        const float x = -width * 0.5f + 6 + (width - 12) * static_cast<float>(i) / (kPosts - 1);
        ui::Panel(fences, {.name = fmt::format("Post{}", i),
                           .at = {x, 0},
                           .size = {8, 22},
                           .color = kWoodDark,
                           .radius = 3.0f});
    }
}

// The column of rows on the right of a bought business, and the picture column on its left.
constexpr float kColumnX = -258.0f;
// Pieces are placed by their centres, so the edges are fixed here and the centres worked out from
// them: 505 wide around 77.5. The bar starts at the left edge, which puts its centre at 5. Moving
// an edge moves the rows that depend on it.
constexpr float kRowsLeft = -175.0f;
constexpr float kRowsRight = 330.0f;
constexpr float kRowsWidth = kRowsRight - kRowsLeft;
constexpr float kRowsX = (kRowsLeft + kRowsRight) * 0.5f;
// The progress bar: its background takes the tap that starts a stopped timer.
constexpr Vec2 kBar{360, ui::kMinTapSize};
constexpr float kBarX = kRowsLeft + kBar.x * 0.5f;
constexpr float kBarY = -58.0f;
// The buy button of one more store, and the locked business's buy control.
constexpr Vec2 kBuy{kRowsWidth, ui::kMinTapSize};
constexpr Vec2 kUnlock{kRowsWidth, 220};

// What the pieces of one panel share while it is built.
struct PanelBuild {
    // A reference to the caller's record, good only while the panel is built. Click handlers must
    // not capture it or the PanelBuild itself; they copy self or handler, which can be tested when
    // the tap comes.
    const game::BusinessModel& design;
    std::string_view icon;
    Color color;
    game::BusinessUI* panel;
    engine::Ref<game::BusinessUI> self;
    engine::Ref<game::BusinessHandler> handler;
};

// The card: the business object with its handler and panel, built inactive so that every
// component wakes with its references set.
game::BusinessUI* BuildCard(GameObject* parent, const game::BusinessModel& design, Vec2 at) {
    auto* card = ui::Panel(parent, {.name = fmt::format("Business{}", design.Id),
                                    .at = at,
                                    .size = kBusinessPanelSize,
                                    .color = palette::CreamDark,
                                    .radius = 26.0f,
                                    .blocksTaps = true});
    GameObject* root = card->gameObject();
    root->SetActive(false);
    card->sprite = "business_panel_locked";
    card->outlineWidth = 3.0f;
    card->outlineColor = Color(0, 0, 0, 40);
    Clip(root, "PanelUnlocked", 0.4f);

    // The handler's record gets a copy of the design, so what changes there during play does not
    // reach the caller's record.
    auto* business = root->AddComponent<game::BusinessHandler>();
    *business->BusinessInfo = design;
    auto* panel = root->AddComponent<game::BusinessUI>();
    panel->Business = business;
    // Each look joins a sprite name with its colours, so they change together. The two faded looks
    // match what the buttons are first built with further down; change both places, or the opening
    // state will differ from the later faded one.
    panel->_buildingSprite = {"business_panel", palette::Cream};
    panel->_buyButtonOrginalSprite = {"buy_button", palette::MeadowDark, palette::White};
    panel->_buyButtonFadeSprite = {"buy_button_fade", palette::Faded, palette::InkDeep};
    panel->_upgradeButtonOrginalSprite = {"upgrade_button", palette::Gold, palette::Ink};
    panel->_upgradeButtonFadeSprite = {"upgrade_button_fade", palette::Faded, palette::InkDeep};
    return panel;
}

// The picture column: the fence, the picture (the second collect control: a tap collects a
// finished cycle), the store count and the manager's badge below it.
void BuildPictureColumn(GameObject* big, const PanelBuild& b, BusinessPanelControls& out) {
    Fence(big, {kColumnX, 128}, 150);
    // Found by the name that Fence gives its node, so the two strings must stay the same.
    b.panel->Fences = big->Find("Fences");

    auto* picture = BusinessPicture(big, "Picture", {kColumnX, -72}, 120, b.color, b.icon, Initial(b.design));
    auto* fence = picture->gameObject()->AddComponent<engine::Button>();
    // It starts disabled, so a tap on the picture collects nothing yet. The progress bar receives
    // this same button as _collectFence.
    fence->SetEnabled(false);
    // The reference is copied into the handler and tested at each tap, because the business may
    // have been destroyed by then.
    fence->onClick.Add([handler = b.handler] {
        if (handler) handler->CollectEarning();
    });
    out.collectOnBuilding = fence;

    // The badge and the manager's icon are children of the picture, so they are placed from its
    // centre. With the picture at -72, the badge at 90 lands at 18 in the panel and the icon at
    // 168 lands at 96.
    auto* badge = ui::Panel(picture->gameObject(), {.name = "StoreCountBadge",
                                                    .at = {0, 90},
                                                    .size = {120, 44},
                                                    .color = palette::MeadowDark,
                                                    .radius = 22.0f});
    badge->outlineWidth = 2.0f;
    badge->outlineColor = palette::White;
    b.panel->StoreCountText =
        ui::Label(badge->gameObject(), {.name = "StoreCountText",
                                        .text = fmt::format("{}", b.design.BusinessCount),
                                        .size = {112, 40},
                                        .fontSize = 28,
                                        .color = palette::White,
                                        .bold = true});

    // Grey until the manager is hired.
    auto* managerIcon = ui::Picture(picture->gameObject(), {.name = "ManagerIcon",
                                                            .sprite = ui::art::ManagerBadge,
                                                            .at = {0, 168},
                                                            .size = {ui::kMinTapSize, ui::kMinTapSize},
                                                            .fallback = palette::White,
                                                            .shape = engine::ImageShape::Circle,
                                                            .blocksTaps = true});
    managerIcon->color = game::BusinessUI::kNoManagerColor;
    managerIcon->tint = game::BusinessUI::kNoManagerColor;
    managerIcon->outlineWidth = 3.0f;
    managerIcon->outlineColor = palette::MeadowDark;
    out.manager = managerIcon->gameObject()->AddComponent<engine::Button>();
    out.manager->onClick.Add([self = b.self] {
        if (self) self->ManagerSlectionClicked();
    });
    b.panel->_managerIcon = managerIcon;
}

// The name, with the milestone animation over it.
engine::Animation* BuildNameRow(GameObject* big, const PanelBuild& b) {
    auto* nameText = ui::Label(big, {.name = "NameText",
                                     .at = {kRowsX, -126},
                                     .size = {kRowsWidth, 44},
                                     .fontSize = 32,
                                     .align = engine::TextAlign::Left,
                                     .bold = true});
    // By key, at show time: the record keeps the designer's name, which the save expects.
    game::TextKey::Show(nameText, K::BusinessNameKey(b.design.Id), {}, b.design.Name.value_or(""));
    // It takes its place from the label, so moving the name moves the animation too. Both the
    // panel and the progress bar hold it, which is why it is also returned.
    GameObject* nameAnimObject =
        ui::Node(big, "NameAnimation", nameText->transform().localPosition, {kRowsWidth, 44});
    auto* nameAnim = Clip(nameAnimObject, "NameAnimation", 0.5f);
    nameAnimObject->SetActive(false);
    b.panel->_mileStone = nameAnim;
    return nameAnim;
}

// The progress bar with the next profit and the collect control on it, and the time left.
void BuildProgressRow(GameObject* big, const PanelBuild& b, engine::Animation* nameAnim,
                      BusinessPanelControls& out) {
    auto* barBack = ui::Panel(big, {.name = "ProgressBar",
                                    .at = {kBarX, kBarY},
                                    .size = kBar,
                                    .color = palette::MeadowLight,
                                    .radius = 24.0f,
                                    .blocksTaps = true});
    barBack->outlineWidth = 3.0f;
    barBack->outlineColor = palette::MeadowDark;
    GameObject* barObject = barBack->gameObject();
    barObject->AddComponent<engine::Button>()->onClick.Add([self = b.self] {
        if (self) self->StartTimerClick();
    });
    auto* bar = barObject->AddComponent<game::ProgressBar>();
    auto* fill =
        ui::Panel(barObject, {.name = "Fill", .size = kBar, .color = palette::Meadow, .radius = 24.0f});
    // The fill keeps the full size of the bar, and the part shown depends on fillAmount. At zero
    // the bar opens empty.
    fill->fillAmount = 0.0f;
    auto* animatedFill =
        ui::Panel(barObject, {.name = "AnimatedFill", .size = kBar, .color = palette::Gold, .radius = 24.0f});
    // The progress bar is given this overlay as an object, not as an animation. It can only switch
    // the object on and off, so the clip has to play by itself.
    Clip(animatedFill->gameObject(), "Shimmer", 0.6f)->playAutomatically = true;
    animatedFill->gameObject()->SetActive(false);
    // The regular face: the longest scale word fits the bar on a line of its own.
    auto* earning = ui::Label(barObject, {.name = "NextProfitText",
                                          .text = game::MoneyFormat::Default(0),
                                          .size = {kBar.x - 12, kBar.y - 2},
                                          .fontSize = 30});
    earning->SetWrap(true);
    // Coins and glints hang under the cash system, and only that parent is handed to the bar. Code
    // that starts the splash has to reach the other two through it.
    auto* cash = Sparks(barObject, "CashSplash", palette::Gold, 18);
    Sparks(cash->gameObject(), "Coins", palette::GoldDark, 10);
    Sparks(cash->gameObject(), "Glints", palette::White, 8);
    // The button is as large as the bar and is built last on it, so while shown it covers the
    // profit text and the background that starts the timer.
    auto* collect = ui::MakeButton(barObject, {.name = "CollectButton",
                                               .key = K::BUSINESS_COLLECT,
                                               .size = kBar,
                                               .color = palette::Gold,
                                               .textColor = palette::Ink,
                                               .fontSize = 32});
    collect->onClick.Add([handler = b.handler] {
        if (handler) handler->CollectEarning();
    });
    collect->gameObject()->SetActive(false);
    out.collect = collect;

    bar->_bigPanelContent = fill;
    bar->_bigAnimatedContent = animatedFill->gameObject();
    bar->_collectBtn = collect->gameObject();
    // The picture column filled this control in earlier. If the progress row were built first, the
    // bar would be given no button here and could not switch collecting on the picture.
    bar->_collectFence = out.collectOnBuilding;
    bar->_animationCash = cash;
    bar->_nameAnim = nameAnim;
    b.panel->ProgressBar = bar;
    b.panel->_storeEarning = earning;

    // The time box takes what the bar leaves of the row: it runs from 5 + 180 + 10 = 195 to 330,
    // so it is 135 wide around 262.5. A wider bar eats into it, and at 495 nothing would be left.
    constexpr float kTimeLeft = kBarX + kBar.x * 0.5f + 10.0f;
    constexpr Vec2 kTimeBox{kRowsRight - kTimeLeft, kBar.y};
    const Vec2 timeAt{kTimeLeft + kTimeBox.x * 0.5f, kBarY};
    ui::Panel(
        big,
        {.name = "TimeLeftBox", .at = timeAt, .size = kTimeBox, .color = palette::Cream, .radius = 20.0f})
        ->outlineWidth = 2.0f;
    b.panel->TimeLeftText = ui::Label(big, {.name = "TimeLeftText",
                                            .text = "00:00",
                                            .at = timeAt,
                                            .size = {kTimeBox.x - 6, kTimeBox.y - 4},
                                            .fontSize = 28,
                                            .bold = true});
}

// The profit of a cycle: a short caption, then the amount on up to two lines.
void BuildProfitRow(GameObject* big, const PanelBuild& b) {
    constexpr float kProfitY = 20.0f;
    constexpr float kCaptionWidth = 100.0f;
    ui::Label(big, {.name = "ProfitCaption",
                    .key = K::BUSINESS_PROFIT,
                    .at = {kRowsLeft + kCaptionWidth * 0.5f, kProfitY},
                    .size = {kCaptionWidth, 40},
                    .fontSize = 26,
                    .color = palette::InkSoft,
                    .align = engine::TextAlign::Left});
    // Caption and amount share the row without a gap: the caption spans -175 to -75, and the
    // amount takes the other 405, centred at 127.5. A wider caption shrinks the amount's box by as
    // much.
    constexpr float kProfitWidth = kRowsWidth - kCaptionWidth;
    auto* storeProfit = ui::Label(big, {.name = "StoreProfitText",
                                        .text = game::MoneyFormat::Default(0),
                                        .at = {kRowsRight - kProfitWidth * 0.5f, kProfitY},
                                        .size = {kProfitWidth, 62},
                                        .fontSize = 30,
                                        .color = palette::GoldDark,
                                        .align = engine::TextAlign::Left,
                                        .bold = true});
    storeProfit->SetWrap(true);
    b.panel->StoreProfitText = storeProfit;
}

// The buy button: one more store; held down, one store per frame. "Buy ×1", the cash icon,
// then the price.
void BuildBuyButton(GameObject* big, const PanelBuild& b, BusinessPanelControls& out) {
    auto* buyImage = ui::Panel(big, {.name = "BuyButton",
                                     .at = {kRowsX, 104},
                                     .size = kBuy,
                                     .color = palette::Faded,
                                     .radius = 24.0f,
                                     .blocksTaps = true});
    buyImage->sprite = "upgrade_button_fade";
    buyImage->outlineWidth = 3.0f;
    buyImage->outlineColor = Color(0, 0, 0, 45);
    auto* buy = buyImage->gameObject()->AddComponent<engine::Button>();
    // The button opens faded and dead to taps, in keeping with its sprite and colour above. It
    // stays so until the panel finds that a store can be bought.
    buy->SetInteractable(false);
    buy->onClick.Add([self = b.self] {
        if (self) self->BuyStoreClick();
    });
    // Press and release tell the panel that the button is held, apart from the click that buys one
    // store. The two belong together: without the release the panel would go on taking the button
    // as held.
    buy->onPress.Add([self = b.self] {
        if (self) self->ButtonPressedState(true);
    });
    buy->onRelease.Add([self = b.self] {
        if (self) self->ButtonPressedState(false);
    });
    constexpr float kBuyCaption = 104.0f;
    // Positions count from the button's left edge at -252.5. The caption spans -242.5 to -138.5,
    // the icon is centred at -114.5, and the price box starts at -88.5. It is 333 wide and ends at
    // 244.5, 8 short of the right edge.
    const float buyLeft = -kBuy.x * 0.5f;
    ui::Label(buy->gameObject(), {.name = "Caption",
                                  .key = K::BUSINESS_UPGRADETEXT,
                                  .at = {buyLeft + 10 + kBuyCaption * 0.5f, 0},
                                  .size = {kBuyCaption, 60},
                                  .fontSize = 28,
                                  .color = palette::InkDeep,
                                  .align = engine::TextAlign::Left,
                                  .bold = true});
    ui::CashIcon(buy->gameObject(), {buyLeft + kBuyCaption + 34, 0}, 40);
    const float priceLeft = buyLeft + kBuyCaption + 60;
    const Vec2 priceBox{kBuy.x * 0.5f - 8 - priceLeft, kBuy.y - 6};
    const Vec2 priceAt{priceLeft + priceBox.x * 0.5f, 0};
    // The longest prices take two lines: the amount, then the scale word.
    auto* buyPrice = ui::Label(buy->gameObject(), {.name = "BuyButtonText",
                                                   .at = priceAt,
                                                   .size = priceBox,
                                                   .fontSize = 30,
                                                   .color = palette::InkDeep});
    buyPrice->SetWrap(true);
    // This label gets exactly the box of the price label, so a change to the layout must move
    // both.
    b.panel->BuyButtonScaleText = ui::Label(buy->gameObject(), {.name = "BuyButtonScaleText",
                                                                .at = priceAt,
                                                                .size = priceBox,
                                                                .fontSize = 26,
                                                                .color = palette::InkDeep,
                                                                .bold = true});
    b.panel->BuyButtonText = buyPrice;
    b.panel->BuyButton = buy;
    out.upgrade = buy;
}

// The bought business: the picture column on the left (store count, manager badge), the rows on
// the right: name, progress bar with the time left, profit, buy button. Every text keeps to at
// least ui::kMinTextSize, with room for the longest price on two lines.
GameObject* BuildBoughtState(GameObject* root, const PanelBuild& b, BusinessPanelControls& out) {
    GameObject* purchased = ui::Node(root, "PurchasedPanel", {0, 0}, kBusinessPanelSize);
    GameObject* big = ui::Node(purchased, "BigPanel", {0, 0}, kBusinessPanelSize);
    BuildPictureColumn(big, b, out);
    engine::Animation* nameAnim = BuildNameRow(big, b);
    BuildProgressRow(big, b, nameAnim, out);
    BuildProfitRow(big, b);
    BuildBuyButton(big, b, out);
    // Built after the rows, so the glow lies over them.
    GameObject* glow = ui::Node(big, "UpgradeGlow", {0, 0}, kBusinessPanelSize);
    Clip(glow, "UpgradeAnimationEffect", 0.4f);
    b.panel->_updateGlowAnimation = glow;
    b.panel->PurchasedPanel = purchased;
    return purchased;
}

// The price of a locked business: the cash icon, then the amount on up to two lines.
engine::Text* PriceLine(GameObject* button, std::string_view labelName, const std::string& text, Color ink) {
    // The text first: the offer's code finds its price as the button's second child.
    const float left = -kUnlock.x * 0.5f + 16;
    // The button is 505 wide, so left is -236.5. The box starts 56 further on, at -180.5, to clear
    // the icon, and ends 12 before the right edge: 421 wide around 30.
    const Vec2 box{kUnlock.x * 0.5f - 12 - (left + 56), 96};
    auto* label = ui::Label(button, {.name = labelName,
                                     .text = text,
                                     .at = {left + 56 + box.x * 0.5f, 45},
                                     .size = box,
                                     .fontSize = 36,
                                     .color = ink,
                                     .bold = true});
    // The icon comes last although it stands to the left, because here the order of children
    // counts. For the price to be the second child, the button must already have its heading
    // label, and nothing else, when this function is called.
    ui::CashIcon(button, {left + 24, 45}, 48);
    return label;
}

// The locked business: its greyed picture, the buy control of its first store, and the
// cash-and-gems offer in place of the buy control once the countdown ran out.
GameObject* BuildLockedState(GameObject* root, const PanelBuild& b, BusinessPanelControls& out) {
    GameObject* purchase = ui::Node(root, "PurchasePanel", {0, 0}, kBusinessPanelSize);
    auto* lockedPicture = BusinessPicture(purchase, "LockedPicture", {kColumnX, 0}, 140, palette::Grey,
                                          b.icon, Initial(b.design));
    // BusinessPicture makes pictures that block taps. This one has no button, so it is taken out
    // of the pointer's way.
    lockedPicture->raycastTarget = false;
    // The lock sits on the lower right corner. The picture reaches 70 from its centre and the lock
    // 50 + 26 = 76, so it sticks out by 6.
    ui::Picture(lockedPicture->gameObject(), {.name = "Lock",
                                              .sprite = ui::art::Lock,
                                              .at = {50, 50},
                                              .size = {52, 52},
                                              .fallback = palette::InkSoft.WithAlpha(200),
                                              .shape = engine::ImageShape::Circle});

    // Both controls get this place and the size kUnlock, so one stands exactly where the other
    // was. Only one of them may be active at a time.
    const Vec2 unlockAt{kRowsX, 0};
    auto* buyBusinessImage = ui::Panel(purchase, {.name = "BuyBusinessButton",
                                                  .at = unlockAt,
                                                  .size = kUnlock,
                                                  .color = palette::Faded,
                                                  .radius = 26.0f,
                                                  .blocksTaps = true});
    buyBusinessImage->sprite = "buy_button_fade";
    buyBusinessImage->outlineWidth = 3.0f;
    buyBusinessImage->outlineColor = Color(0, 0, 0, 45);
    auto* buyBusiness = buyBusinessImage->gameObject()->AddComponent<engine::Button>();
    // As with the button for further stores, this one opens faded and cannot be tapped until the
    // panel allows it.
    buyBusiness->SetInteractable(false);
    buyBusiness->onClick.Add([self = b.self] {
        if (self) self->BuyStoreClick();
    });
    // The business's name goes in as a key and not as finished text, so it can be looked up in the
    // same language as the sentence around it.
    ui::Label(buyBusiness->gameObject(),
              {.name = "StoreNameText",
               .key = K::BUSINESS_UNLOCKTEXT,
               .args = {game::TextKey::Arg::Key(K::BusinessNameKey(b.design.Id), b.design.Name.value_or(""))},
               .at = {0, -56},
               .size = {kUnlock.x - 24, 88},
               .fontSize = 34,
               .color = palette::InkDeep,
               .bold = true})
        ->SetWrap(true);
    PriceLine(buyBusiness->gameObject(), "StoreCostText", StoreCostText(b.design), palette::InkDeep)
        ->SetWrap(true);

    auto* unlock = ui::MakeButton(purchase, {.name = "UnlockBusinessButton",
                                             .key = K::BUSINESS_UNLOCKOFFER,
                                             .at = unlockAt,
                                             .size = kUnlock,
                                             .color = palette::Violet,
                                             .fontSize = 32});
    // The label is moved to the upper half to make room for the price, as on the buy control. It
    // spans -100 to -12 and the price box -3 to 93, inside a button that reaches 110 each way.
    ui::ButtonLabel(unlock)->transform().localPosition = {0, -56};
    ui::ButtonLabel(unlock)->transform().size = {kUnlock.x - 24, 88};
    // The offer quotes the base cost, while the buy control works its price out from the store
    // count. With no store bought the two are equal.
    PriceLine(unlock->gameObject(), "CostText", game::MoneyFormat::Default(b.design.BaseCost), palette::White)
        ->SetWrap(true);
    unlock->onClick.Add([self = b.self] {
        if (self) self->ShowUnlockOfferDialog();
    });
    // The offer starts hidden, which leaves the buy control as the one in use.
    unlock->gameObject()->SetActive(false);

    b.panel->BuyBusinessButton = buyBusiness;
    b.panel->UnlockBusinessButton = unlock;
    b.panel->PurchasePanel = purchase;
    out.buy = buyBusiness;
    out.unlockOffer = unlock;
    return purchase;
}

}  // namespace

// Any index gives a colour, negative ones too. In C++ the remainder keeps the sign of the index,
// so n is added and the remainder taken again: 18 gives entry 2 and -1 gives entry 15.
Color BusinessColor(int index) {
    const int n = static_cast<int>(kBusinessColors.size());
    return kBusinessColors[static_cast<size_t>(((index % n) + n) % n)];
}

// The design has to stay valid only during the call, since the handler keeps its own copy. The
// index picks nothing but the colour; the object's name comes from the design's Id.
BusinessPanelControls BuildBusinessPanel(GameObject* parent, const game::BusinessModel& design, int index,
                                         Vec2 at, std::string_view icon) {
    game::BusinessUI* panel = BuildCard(parent, design, at);
    GameObject* root = panel->gameObject();
    // The panel goes in twice: as a plain pointer for filling its fields now, and as a Ref for the
    // click handlers to keep.
    const PanelBuild build{design, icon, BusinessColor(index), panel, panel, panel->Business.Get()};

    BusinessPanelControls out;
    out.root = root;
    out.business = panel->Business.Get();
    out.panel = panel;
    GameObject* purchased = BuildBoughtState(root, build, out);
    GameObject* purchase = BuildLockedState(root, build, out);
    // The panel calls this later, long after the build, so it captures nothing. Each call makes a
    // new node with its emission left as it comes, and the Burst removes it after 0.6 seconds.
    panel->_simpleUpGradeParticle = [](GameObject* parentObject) {
        auto* o = ui::Node(parentObject, "UpgradeParticle", {0, 0}, {20, 20});
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->color = palette::Gold;
        ps->rate = 14;
        o->AddComponent<Burst>(kPurchaseBurst);
        return o;
    };

    // The state the panel opens in; UpdateUI keeps it from then on.
    const bool bought = design.BusinessCount > 0;
    purchased->SetActive(bought);
    // The fence lies inside the bought face but has a switch of its own, so both must be on for it
    // to be seen.
    panel->Fences->SetActive(bought);
    purchase->SetActive(!bought);
    // BuildCard gave the card its locked sprite and colour, so only a bought business needs a
    // change.
    if (bought) {
        auto* card = root->GetComponent<engine::Image>();
        card->sprite = panel->_buildingSprite.sprite;
        card->color = panel->_buildingSprite.color;
    }
    // This comes last because the components wake here: by now the panel's fields are filled and
    // the face that does not apply is already off.
    root->SetActive(true);
    return out;
}

}  // namespace scene
