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
#include "game/core/MoneyFormat.h"
#include "scene/UiKit.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

constexpr Color kWood = Color::Hex(0x8D6E63);
constexpr Color kWoodDark = Color::Hex(0x6D4C41);
constexpr float kPurchaseBurst = 0.6f;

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
    void Start() override { StartCoroutine(RemoveLater(), "RemoveLater"); }

private:
    engine::Routine RemoveLater() {
        co_await engine::Wait(_remains);
        GameObject::Destroy(gameObject());
    }
    float _remains;
};

std::string Initial(const game::BusinessModel& b) {
    for (char c : b.Name.value_or("")) {
        if (std::isalpha(static_cast<unsigned char>(c)))
            return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return "?";
}

std::string StoreCostText(const game::BusinessModel& b) {
    // As the load writes it: the price without the step factor.
    const float power = std::pow(b.CostMultiplier, static_cast<float>(b.BusinessCount));
    return game::MoneyFormat::Default(b.BaseCost * static_cast<double>(power));
}

// A rounded square in the business's colour with its initial: the picture of a business
// until art is there.
engine::Image* BusinessPicture(GameObject* parent, std::string_view name, Vec2 at, float side, Color color,
                               const std::string& initial) {
    auto* pic = ui::Panel(parent, name, at, {side, side}, color, 26.0f, true);
    pic->outlineWidth = 4.0f;
    pic->outlineColor = Color(0, 0, 0, 50);
    // A simple roof over the initial, so the picture reads as a building.
    ui::Panel(pic->gameObject(), "Roof", {0, -side * 0.30f}, {side * 0.70f, side * 0.14f},
              Color(255, 255, 255, 90), 8.0f);
    ui::Label(pic->gameObject(), "Glyph", initial, {0, side * 0.08f}, {side, side * 0.6f}, side * 0.46f,
              palette::White, engine::TextAlign::Center, true);
    return pic;
}

engine::ParticleSystem* Sparks(GameObject* parent, std::string_view name, Color color, float rate) {
    auto* ps = ui::Node(parent, name, {0, 0}, {20, 20})->AddComponent<engine::ParticleSystem>();
    ps->emissionEnabled = false;
    ps->color = color;
    ps->rate = rate;
    return ps;
}

engine::Animation* Clip(GameObject* o, std::string_view clip, float length) {
    auto* anim = o->AddComponent<engine::Animation>();
    anim->AddClip(std::string(clip), length);
    anim->_defaultClip = std::string(clip);
    return anim;
}

void Fence(GameObject* parent, Vec2 at, float width) {
    GameObject* fences = ui::Node(parent, "Fences", at, {width, 22});
    ui::Panel(fences, "Rail", {0, -2}, {width, 6}, kWood, 3.0f);
    constexpr int kPosts = 6;
    for (int i = 0; i < kPosts; ++i) {
        const float x = -width * 0.5f + 6 + (width - 12) * static_cast<float>(i) / (kPosts - 1);
        ui::Panel(fences, fmt::format("Post{}", i), {x, 0}, {8, 22}, kWoodDark, 3.0f);
    }
}

}  // namespace

Color BusinessColor(int index) {
    const int n = static_cast<int>(kBusinessColors.size());
    return kBusinessColors[static_cast<size_t>(((index % n) + n) % n)];
}

GameObject* BuildBusinessPanel(GameObject* parent, const game::BusinessModel& design, int index, Vec2 at) {
    const Vec2 size = kBusinessPanelSize;
    const Color color = BusinessColor(index);
    const std::string name = design.Name.value_or("");
    const bool bought = design.BusinessCount > 0;

    // Built inactive, so that every component wakes with its references set.
    auto* card =
        ui::Panel(parent, fmt::format("Business{}", design.Id), at, size, palette::CreamDark, 26.0f, true);
    GameObject* root = card->gameObject();
    root->SetActive(false);
    card->sprite = "business_panel_locked";
    card->outlineWidth = 3.0f;
    card->outlineColor = Color(0, 0, 0, 40);
    Clip(root, "PanelUnlocked", 0.4f);

    auto* business = root->AddComponent<game::BusinessHandler>();
    *business->BusinessInfo = design;
    auto* panel = root->AddComponent<game::BusinessUI>();
    panel->Business = business;
    panel->_buildingSprite = {"business_panel", palette::Cream};
    panel->_buyButtonOrginalSprite = {"buy_button", palette::Meadow};
    panel->_buyButtonFadeSprite = {"buy_button_fade", palette::Grey};
    panel->_upgradeButtonOrginalSprite = {"upgrade_button", palette::Gold};
    panel->_upgradeButtonFadeSprite = {"upgrade_button_fade", palette::Grey};
    const engine::Ref<game::BusinessUI> self = panel;
    const engine::Ref<game::BusinessHandler> handler = business;

    // ---- The bought business ----
    GameObject* purchased = ui::Node(root, "PurchasedPanel", {0, 0}, size);
    GameObject* big = ui::Node(purchased, "BigPanel", {0, 0}, size);

    const Vec2 picAt{-250, -14};
    auto* picture = BusinessPicture(big, "Picture", picAt, 140, color, Initial(design));
    // The picture is the second collect control: a tap collects a finished cycle.
    auto* fence = picture->gameObject()->AddComponent<engine::Button>();
    fence->SetEnabled(false);
    fence->onClick.Add([handler] {
        if (handler) handler->CollectEarning();
    });

    auto* managerIcon =
        ui::Panel(picture->gameObject(), "ManagerIcon", {-56, -56}, {52, 52}, palette::White, 0, true);
    managerIcon->shape = engine::ImageShape::Circle;
    managerIcon->color = game::BusinessUI::kNoManagerColor;
    managerIcon->outlineWidth = 3.0f;
    managerIcon->outlineColor = palette::MeadowDark;
    ui::Label(managerIcon->gameObject(), "Text", "M", {0, 0}, {52, 52}, 26, palette::Ink,
              engine::TextAlign::Center, true);
    managerIcon->gameObject()->AddComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->ManagerSlectionClicked();
    });

    auto* badge =
        ui::Panel(picture->gameObject(), "StoreCountBadge", {0, 68}, {100, 38}, palette::MeadowDark, 19.0f);
    badge->outlineWidth = 2.0f;
    badge->outlineColor = palette::White;
    auto* storeCount =
        ui::Label(badge->gameObject(), "StoreCountText", fmt::format("{}", design.BusinessCount), {0, 0},
                  {96, 36}, 26, palette::White, engine::TextAlign::Center, true);

    Fence(big, {picAt.x, 91}, 170);
    GameObject* fences = big->Find("Fences");

    auto* nameText = ui::Label(big, "NameText", name, {80, -70}, {490, 40}, 30, palette::Ink,
                               engine::TextAlign::Left, true);
    GameObject* nameAnimObject =
        ui::Node(big, "NameAnimation", nameText->transform().localPosition, {490, 40});
    auto* nameAnim = Clip(nameAnimObject, "NameAnimation", 0.5f);
    nameAnimObject->SetActive(false);

    // The progress bar: its background takes the tap that starts a stopped timer.
    auto* barBack = ui::Panel(big, "ProgressBar", {0, -18}, {340, 52}, palette::MeadowLight, 22.0f, true);
    barBack->outlineWidth = 3.0f;
    barBack->outlineColor = palette::MeadowDark;
    GameObject* barObject = barBack->gameObject();
    barObject->AddComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->StartTimerClick();
    });
    auto* bar = barObject->AddComponent<game::ProgressBar>();
    auto* fill = ui::Panel(barObject, "Fill", {0, 0}, {340, 52}, palette::Meadow, 22.0f);
    fill->fillAmount = 0.0f;
    auto* animatedFill = ui::Panel(barObject, "AnimatedFill", {0, 0}, {340, 52}, palette::Gold, 22.0f);
    Clip(animatedFill->gameObject(), "Shimmer", 0.6f)->playAutomatically = true;
    animatedFill->gameObject()->SetActive(false);
    auto* earning = ui::Label(barObject, "NextProfitText", game::MoneyFormat::Default(0), {0, 0}, {330, 48},
                              28, palette::Ink, engine::TextAlign::Center, true);
    earning->SetWrap(true);
    auto* cash = Sparks(barObject, "CashSplash", palette::Gold, 18);
    Sparks(cash->gameObject(), "Coins", palette::GoldDark, 10);
    Sparks(cash->gameObject(), "Glints", palette::White, 8);
    auto* collect = ui::MakeButton(barObject, "CollectButton", "Collect", {0, 0}, {340, 52}, palette::Gold,
                                   palette::White, 30);
    collect->onClick.Add([handler] {
        if (handler) handler->CollectEarning();
    });
    collect->gameObject()->SetActive(false);

    bar->_bigPanelContent = fill;
    bar->_bigAnimatedContent = animatedFill->gameObject();
    bar->_collectBtn = collect->gameObject();
    bar->_collectFence = fence;
    bar->_animationCash = cash;
    bar->_nameAnim = nameAnim;

    ui::Panel(big, "TimeLeftBox", {255, -18}, {150, 52}, palette::Cream, 20.0f)->outlineWidth = 2.0f;
    auto* timeLeft = ui::Label(big, "TimeLeftText", "00:00", {255, -18}, {146, 48}, 28, palette::Ink,
                               engine::TextAlign::Center, true);

    // The buy button: one more store; held down, one store per frame.
    auto* buyImage = ui::Panel(big, "BuyButton", {-45, 58}, {256, 80}, palette::Grey, 24.0f, true);
    buyImage->sprite = "upgrade_button_fade";
    buyImage->outlineWidth = 3.0f;
    buyImage->outlineColor = Color(0, 0, 0, 45);
    auto* buy = buyImage->gameObject()->AddComponent<engine::Button>();
    buy->SetInteractable(false);
    buy->onClick.Add([self] {
        if (self) self->BuyStoreClick();
    });
    buy->onPress.Add([self] {
        if (self) self->ButtonPressedState(true);
    });
    buy->onRelease.Add([self] {
        if (self) self->ButtonPressedState(false);
    });
    ui::Label(buy->gameObject(), "Caption", "BUY x1", {0, -26}, {236, 22}, 18, palette::White,
              engine::TextAlign::Center, true);
    // The longest prices take two lines: the amount, then the scale word.
    auto* buyPrice = ui::Label(buy->gameObject(), "BuyButtonText", "", {0, 12}, {250, 52}, 28, palette::White,
                               engine::TextAlign::Center, true);
    buyPrice->SetWrap(true);
    auto* buyScale = ui::Label(buy->gameObject(), "BuyButtonScaleText", "", {0, 12}, {240, 36}, 22,
                               palette::White, engine::TextAlign::Center, true);

    ui::Label(big, "ProfitCaption", "Profit per cycle", {215, 36}, {250, 26}, 20, palette::InkSoft,
              engine::TextAlign::Center);
    auto* storeProfit = ui::Label(big, "StoreProfitText", game::MoneyFormat::Default(0), {215, 76}, {252, 52},
                                  28, palette::GoldDark, engine::TextAlign::Center, true);
    storeProfit->SetWrap(true);

    GameObject* glow = ui::Node(big, "UpgradeGlow", {0, 0}, size);
    Clip(glow, "UpgradeAnimationEffect", 0.4f);

    // ---- The locked business ----
    GameObject* purchase = ui::Node(root, "PurchasePanel", {0, 0}, size);
    auto* lockedPicture =
        BusinessPicture(purchase, "LockedPicture", {-250, 0}, 140, palette::Grey, Initial(design));
    lockedPicture->raycastTarget = false;

    auto* buyBusinessImage =
        ui::Panel(purchase, "BuyBusinessButton", {80, 0}, {470, 150}, palette::Grey, 26.0f, true);
    buyBusinessImage->sprite = "buy_button_fade";
    buyBusinessImage->outlineWidth = 3.0f;
    buyBusinessImage->outlineColor = Color(0, 0, 0, 45);
    auto* buyBusiness = buyBusinessImage->gameObject()->AddComponent<engine::Button>();
    buyBusiness->SetInteractable(false);
    buyBusiness->onClick.Add([self] {
        if (self) self->BuyStoreClick();
    });
    ui::Label(buyBusiness->gameObject(), "StoreNameText", "Unlock \"" + name + "\"", {0, -30}, {450, 44}, 30,
              palette::White, engine::TextAlign::Center, true);
    ui::Label(buyBusiness->gameObject(), "StoreCostText", StoreCostText(design), {0, 30}, {450, 48}, 34,
              palette::White, engine::TextAlign::Center, true)
        ->SetWrap(true);

    // The cash-and-gems offer, in place of the buy button once the countdown ran out.
    auto* unlock = ui::MakeButton(purchase, "UnlockBusinessButton", "Unlock with cash & gems", {80, 0},
                                  {470, 150}, palette::Violet, palette::White, 28);
    ui::ButtonLabel(unlock)->transform().localPosition = {0, -30};
    ui::ButtonLabel(unlock)->transform().size = {450, 44};
    ui::Label(unlock->gameObject(), "CostText", game::MoneyFormat::Default(design.BaseCost), {0, 30},
              {450, 48}, 34, palette::White, engine::TextAlign::Center, true)
        ->SetWrap(true);
    unlock->onClick.Add([self] {
        if (self) self->ShowUnlockOfferDialog();
    });
    unlock->gameObject()->SetActive(false);

    // ---- References ----
    panel->StoreCountText = storeCount;
    panel->ProgressBar = bar;
    panel->BuyButtonText = buyPrice;
    panel->BuyButtonScaleText = buyScale;
    panel->BuyButton = buy;
    panel->BuyBusinessButton = buyBusiness;
    panel->UnlockBusinessButton = unlock;
    panel->StoreProfitText = storeProfit;
    panel->TimeLeftText = timeLeft;
    panel->PurchasedPanel = purchased;
    panel->PurchasePanel = purchase;
    panel->Fences = fences;
    panel->_mileStone = nameAnim;
    panel->_managerIcon = managerIcon;
    panel->_storeEarning = earning;
    panel->_updateGlowAnimation = glow;
    panel->_simpleUpGradeParticle = [](GameObject* parentObject) {
        auto* o = ui::Node(parentObject, "UpgradeParticle", {0, 0}, {20, 20});
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->color = palette::Gold;
        ps->rate = 14;
        o->AddComponent<Burst>(kPurchaseBurst);
        return o;
    };

    // The state the panel opens in; UpdateUI keeps it from then on.
    purchased->SetActive(bought);
    fences->SetActive(bought);
    purchase->SetActive(!bought);
    if (bought) {
        card->sprite = panel->_buildingSprite.sprite;
        card->color = panel->_buildingSprite.color;
    }
    root->SetActive(true);
    return root;
}

}  // namespace scene
