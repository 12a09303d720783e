#include "scene/GameScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/DesignerData.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/effects/AutoHide.h"
#include "game/screen/GameUI.h"
#include "game/screen/TappingHandler.h"
#include "game/screen/UpgradeRowUI.h"
#include "game/locale/Localised.h"
#include "game/core/GameConstants.h"
#include "game/services/RemoteValues.h"
#include "scene/BusinessPanelView.h"
#include "scene/ManagerPanelView.h"
#include "scene/UiKit.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using game::GameUI;
using game::State;
namespace pal = ui::palette;

constexpr float kWidth = 720.0f;
constexpr float kHeight = 1280.0f;
constexpr float kTopBar = 170.0f;
constexpr float kBottomBar = 130.0f;
constexpr float kPanelHeight = 220.0f;
constexpr float kManagerRowHeight = 162.0f;
constexpr float kUpgradeRowHeight = 130.0f;

void Bind(engine::Button* button, std::function<void()> action) { button->onClick.Add(std::move(action)); }

// A vertical list inside a clipped viewport; returns the content object.
GameObject* ScrollList(GameObject* parent, std::string_view name, Vec2 at, Vec2 size, float contentHeight,
                       engine::ScrollView** viewOut = nullptr) {
    auto* viewport = ui::Node(parent, name, at, size);
    viewport->AddComponent<engine::RectMask>();
    auto* content = ui::Node(viewport, "Content", {0, 0}, {size.x, contentHeight});
    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    scroll->content = content;
    scroll->contentHeight = contentHeight;
    if (viewOut) *viewOut = scroll;
    return content;
}

// The y of row i of a list of rows of height h, inside content of the given height.
float RowY(size_t i, float h, float contentHeight) { return -contentHeight * 0.5f + h * (static_cast<float>(i) + 0.5f); }

engine::Template TapEffect() {
    return [](GameObject* parent) {
        auto* o = ui::Node(parent, "TapEffect", {0, 0}, {46, 46});
        auto* img = o->AddComponent<engine::Image>();
        img->shape = engine::ImageShape::Circle;
        img->color = pal::Gold.WithAlpha(150);
        img->raycastTarget = false;
        o->AddComponent<game::TappingHandler>();
        return o;
    };
}

engine::Template Confetti() {
    return [](GameObject* parent) {
        auto* o = ui::Node(parent, "Confetti", {0, -200}, {kWidth, 400});
        auto* sparks = o->AddComponent<engine::ParticleSystem>();
        sparks->rate = 60;
        auto* t = o->AddComponent<game::TappingHandler>();
        t->Remains = 2.0f;
        return o;
    };
}

// A dialog under DialogPanels, named after its state, closed through the main screen.
ui::DialogParts StateDialog(GameObject* panels, GameUI* screen, State state, std::string_view title, Vec2 size) {
    auto parts = ui::Dialog(panels, game::StateName(state), title, size);
    Bind(parts.close, [screen] { screen->DialogClose(); });
    parts.root->SetActive(false);
    return parts;
}

void ComingLater(const ui::DialogParts& d, std::string_view line) {
    ui::Label(d.content, "Info", line, {0, 0}, {d.content->transform.size.x - 40, 200}, 30, pal::InkSoft)
        ->SetWrap(true);
}

struct MainScreenParts {
    GameUI* ui = nullptr;
    GameObject* column = nullptr;  // scroll content of the business panels
    engine::ScrollView* scroll = nullptr;
    GameObject* panels = nullptr;
};

MainScreenParts BuildMainScreen(GameObject* canvas, size_t businessCount) {
    MainScreenParts m;
    auto* screenObject = ui::Node(canvas, "GameUI", {0, 0}, {kWidth, kHeight});
    GameUI* screen = screenObject->AddComponent<GameUI>();
    m.ui = screen;
    screen->defaultDelayInOffer = 10.0f;

    // The column of businesses between the bars.
    const float viewTop = -kHeight * 0.5f + kTopBar;
    const float viewHeight = kHeight - kTopBar - kBottomBar;
    const float contentHeight = kPanelHeight * static_cast<float>(businessCount) + 20.0f;
    m.column = ScrollList(screenObject, "BusinessColumn", {0, viewTop + viewHeight * 0.5f}, {kWidth, viewHeight},
                          contentHeight, &m.scroll);
    screen->_scrollRectTween = m.scroll;

    // Top bar: balance, gems, income; menu and settings.
    auto* top = ui::Panel(screenObject, "TopBar", {0, -kHeight * 0.5f + kTopBar * 0.5f}, {kWidth, kTopBar},
                          pal::MeadowDark, 0.0f, true)->gameObject();
    screen->CurrentBalanceText = ui::Label(top, "CurrentBalanceText", "", {0, -28}, {440, 64}, 50, pal::Gold,
                                           engine::TextAlign::Center, true);
    screen->BalancePerSecondText =
        ui::Label(top, "BalancePerSecondText", "", {0, 30}, {440, 40}, 28, pal::Cream);
    auto* gems = ui::Panel(top, "GemsPanel", {0, 66}, {200, 40}, pal::Violet, 20.0f)->gameObject();
    screen->GemsText = ui::Label(gems, "GemsText", "", {0, 0}, {190, 36}, 26, pal::White,
                                 engine::TextAlign::Center, true);
    auto* menu = ui::MakeButton(top, "MenuButton", "Menu", {-285, -30}, {120, 70}, pal::Meadow);
    Bind(menu, [screen] { screen->MenuButtonClicked(); });
    auto* alertOnMenu = ui::Panel(menu->gameObject(), "AlertOnMenu", {52, -28}, {24, 24}, pal::Berry, 12.0f);
    alertOnMenu->shape = engine::ImageShape::Circle;
    alertOnMenu->gameObject()->SetActive(false);
    screen->_alertOnMenu = alertOnMenu->gameObject();
    auto* settings = ui::MakeButton(top, "SettingsButton", "Settings", {285, -30}, {130, 70}, pal::Meadow,
                                    pal::White, 24);
    Bind(settings, [screen] { screen->SettingsButtonClicked(); });
    auto* profit = ui::Panel(top, "ProfitImage", {285, 45}, {130, 44}, pal::Gold, 20.0f)->gameObject();
    screen->ProfitText = ui::Label(profit, "ProfitText", "", {0, 0}, {120, 40}, 22, pal::Ink);
    profit->SetActive(false);
    screen->profitImage = profit;

    // Bottom bar.
    auto* bottom = ui::Panel(screenObject, "BottomBar", {0, kHeight * 0.5f - kBottomBar * 0.5f},
                             {kWidth, kBottomBar}, pal::MeadowDark, 0.0f, true)->gameObject();
    struct BarButton {
        const char* name;
        const char* label;
        void (GameUI::*action)();
    };
    const BarButton buttons[] = {
        {"ManagersButton", "Managers", &GameUI::ManagerButtonClick},
        {"UpgradesButton", "Upgrades", &GameUI::UpgradeButtonClick},
        {"TravelButton", "Travel", &GameUI::TravelButtonClick},
        {"AchievementsButton", "Awards", &GameUI::AchievementButtonClick},
        {"StoreButton", "Store", &GameUI::InAppButtonClicked},
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const float x = -kWidth * 0.5f + 72.0f + 144.0f * static_cast<float>(i);
        auto* b = ui::MakeButton(bottom, buttons[i].name, buttons[i].label, {x, 0}, {132, 92},
                                 i == 4 ? pal::Violet : pal::Meadow, pal::White, 24);
        auto action = buttons[i].action;
        Bind(b, [screen, action] { (screen->*action)(); });
        if (i == 3) {
            auto* dot = ui::Panel(b->gameObject(), "AchievementDot", {56, -38}, {26, 26}, pal::Berry, 13.0f);
            dot->shape = engine::ImageShape::Circle;
            dot->gameObject()->SetActive(false);
            screen->_achievementDot = dot->gameObject();
        }
    }
    auto* bar = ui::Panel(screenObject, "NotificationBar", {0, kHeight * 0.5f - kBottomBar - 40},
                          {520, 56}, pal::Gold, 24.0f)->gameObject();
    ui::Label(bar, "Text", "A new award is ready!", {0, 0}, {500, 50}, 26, pal::Ink, engine::TextAlign::Center, true);
    bar->AddComponent<game::AutoHide>()->After = 3.0f;
    bar->SetActive(false);
    screen->_notificationBar = bar;

    // Dialogs: the overlay first, so that it draws under every dialog.
    auto* panels = ui::Node(screenObject, "DialogPanels", {0, 0}, {kWidth, kHeight});
    m.panels = panels;
    screen->DialogPanels = panels;
    auto* overlay = ui::Panel(panels, "OverlayImage", {0, 0}, {kWidth, kHeight}, pal::Overlay, 0.0f, true);
    overlay->gameObject()->SetActive(false);
    screen->overLayImage = overlay->gameObject();
    screen->tapEffect = TapEffect();
    screen->_confettiParticle = Confetti();
    return m;
}

void BuildWelcomeBack(GameObject* panels, GameUI* screen) {
    auto d = StateDialog(panels, screen, State::WelcomeBackPanel, "Welcome back!", {620, 640});
    ui::Label(d.content, "GoneLine", "You were away for", {0, -200}, {560, 40}, 30, pal::InkSoft);
    screen->OfflineTimetext = ui::Label(d.content, "OfflineTimetext", "", {0, -150}, {560, 56}, 44, pal::Ink,
                                        engine::TextAlign::Center, true);
    ui::Label(d.content, "EarnedLine", "Your managers earned", {0, -80}, {560, 40}, 30, pal::InkSoft);
    screen->OfflineEarningText = ui::Label(d.content, "OfflineEarningText", "", {0, -25}, {560, 60}, 46,
                                           pal::GoldDark, engine::TextAlign::Center, true);
    ui::Label(d.content, "DoubleLine", "Watch a video to double it", {0, 50}, {560, 40}, 28, pal::InkSoft);
    auto* twice = ui::MakeButton(d.content, "DoubleButton", "Double it", {0, 130}, {300, 90}, pal::Violet);
    Bind(twice, [screen] { screen->DoubleRewardWelcomeDialogue(); });
    screen->DoubleRewrdWelcomButton = twice;
    // For the first seconds a cover lies over the close control.
    const Vec2 closeAt = d.close->transform().localPosition;
    auto* cover = ui::Panel(d.root, "CrossCoverImage", closeAt, {72, 72}, pal::Cream, 20.0f, true);
    cover->gameObject()->SetActive(false);
    screen->CrossCoverImage = cover->gameObject();
}

void BuildTravel(GameObject* panels, GameUI* screen, const std::vector<game::BusinessModel>& businesses) {
    auto d = StateDialog(panels, screen, State::TravelPanel, "Travel", {620, 760});
    // One button per group of four businesses, scrolling the column to that group.
    const size_t groups = (businesses.size() + 3) / 4;
    for (size_t g = 0; g < groups; ++g) {
        const size_t first = g * 4, last = std::min(businesses.size(), first + 4) - 1;
        const float position = groups > 1 ? 1.0f - static_cast<float>(g) / static_cast<float>(groups - 1) : 1.0f;
        const std::string label = businesses[first].Name.value_or("") + " - " + businesses[last].Name.value_or("");
        auto* b = ui::MakeButton(d.content, fmt::format("Travel{}", g), label,
                                 {0, -230.0f + 120.0f * static_cast<float>(g)}, {540, 96}, pal::Meadow,
                                 pal::White, 26);
        Bind(b, [screen, position] {
            screen->Travel(position);
            screen->DialogClose();
        });
    }
}

void BuildMenu(GameObject* panels, GameUI* screen) {
    auto d = StateDialog(panels, screen, State::MenuPopup, "Menu", {560, 700});
    struct Item {
        const char* name;
        const char* label;
        void (GameUI::*action)();
    };
    const Item items[] = {
        {"SettingsItem", "Settings", &GameUI::SettingsButtonClicked},
        {"LanguagesItem", "Languages", &GameUI::ShowLanguagesPanel},
        {"AchievementsItem", "Awards", &GameUI::AchievementButtonClick},
        {"StoreItem", "Store", &GameUI::InAppButtonClicked},
        {"LeaderboardItem", "Leaderboard", &GameUI::AchievementButtonClicked},
    };
    for (size_t i = 0; i < std::size(items); ++i) {
        auto* b = ui::MakeButton(d.content, items[i].name, items[i].label,
                                 {0, -230.0f + 110.0f * static_cast<float>(i)}, {440, 88}, pal::Meadow);
        auto action = items[i].action;
        Bind(b, [screen, action] { (screen->*action)(); });
    }
}

void BuildUpgrades(GameObject* panels, GameUI* screen, const std::vector<game::BusinessHandler*>& businesses) {
    auto d = StateDialog(panels, screen, State::UpgradePanel, "Upgrades", {660, 1000});
    const Vec2 size = d.content->transform.size;
    const float contentHeight = kUpgradeRowHeight * static_cast<float>(businesses.size());
    auto* list = ScrollList(d.content, "UpgradeList", {0, 0}, size, contentHeight);
    for (size_t i = 0; i < businesses.size(); ++i) {
        auto* rowPanel = ui::Panel(list, fmt::format("Upgrade{}", i + 1), {0, RowY(i, kUpgradeRowHeight, contentHeight)},
                                   {size.x - 10, kUpgradeRowHeight - 12}, pal::CreamDark, 18.0f);
        GameObject* row = rowPanel->gameObject();
        auto* r = row->AddComponent<game::UpgradeRowUI>();
        r->business = businesses[i];
        r->nameText = ui::Label(row, "Name", "", {-90, -28}, {400, 40}, 28, pal::Ink, engine::TextAlign::Left, true);
        r->descriptionText = ui::Label(row, "Description", "", {-100, 18}, {370, 50}, 20, pal::InkSoft,
                                       engine::TextAlign::Left);
        r->descriptionText->SetWrap(true);
        auto* buy = ui::MakeButton(row, "BuyButton", "", {200, 0}, {190, 80}, pal::Gold, pal::Ink, 24);
        r->buyButton = buy;
        r->priceText = ui::ButtonLabel(buy);
    }
}

void BuildUnlockOffer(GameObject* canvas, GameUI* screen) {
    auto* holder = ui::Panel(canvas, "UnlockByGemsAndCashDialog", {0, 0}, {kWidth, kHeight}, pal::Overlay, 0.0f, true)
                       ->gameObject();
    auto d = ui::Dialog(holder, "Card", "Open this business", {600, 520});
    Bind(d.close, [holder] { holder->SetActive(false); });
    screen->_unlockDialogText = ui::Label(d.content, "Text", "", {0, -80}, {540, 200}, 30, pal::Ink);
    screen->_unlockDialogText->SetWrap(true);
    auto* unlock = ui::MakeButton(d.content, "UnlockButton", "Open it", {0, 110}, {320, 92}, pal::Meadow);
    Bind(unlock, [screen] { screen->UnlockButtonOnDialogPressed(); });
    auto* buyGems = ui::MakeButton(d.content, "BuyGemsButton", "Get gems", {0, 110}, {320, 92}, pal::Violet);
    Bind(buyGems, [screen] { screen->BuyGemsButtonOnDialogPressed(); });
    screen->_UnlockButtonOnDialog = unlock->gameObject();
    screen->_BuyGemsButtonOnDialog = buyGems->gameObject();
    screen->_unlockByGemsAndCashDialog = holder;
    holder->SetActive(false);
}

GameObject* SimpleDialog(GameObject* canvas, std::string_view name, std::string_view title, std::string_view line,
                         engine::Text** lineOut = nullptr) {
    auto* holder = ui::Panel(canvas, name, {0, 0}, {kWidth, kHeight}, pal::Overlay, 0.0f, true)->gameObject();
    auto d = ui::Dialog(holder, "Card", title, {580, 440});
    Bind(d.close, [holder] { holder->SetActive(false); });
    auto* text = ui::Label(d.content, "Text", line, {0, -30}, {520, 160}, 32, pal::Ink);
    text->SetWrap(true);
    auto* ok = ui::MakeButton(d.content, "OkButton", "Great!", {0, 110}, {260, 84}, pal::Meadow);
    Bind(ok, [holder] { holder->SetActive(false); });
    if (lineOut) *lineOut = text;
    holder->SetActive(false);
    return holder;
}

}  // namespace

void BuildGameScene(engine::World& world) {
    auto* canvas = GameObject::Create("GameScene");
    canvas->SetActive(false);
    canvas->transform.localPosition = {kWidth * 0.5f, kHeight * 0.5f};
    canvas->transform.size = {kWidth, kHeight};
    ui::Node(canvas, "Main Camera", {0, 0}, {kWidth, kHeight})->AddComponent<engine::Camera>();
    ui::Panel(canvas, "Background", {0, 0}, {kWidth, kHeight}, pal::Sky, 0.0f);

    const auto file = engine::Resources::Root() / "scene.json";
    game::DesignerDataResult design = game::LoadDesignerData(file);
    if (!design.Ok()) {
        // Without the designer data there is no game to run; the save is left untouched.
        ui::Label(canvas, "Error", "The game data could not be read:\n" + design.Error.Message(), {0, 0},
                  {660, 400}, 28, pal::Berry)->SetWrap(true);
        canvas->SetActive(true);
        return;
    }
    const auto& data = *design.Data;

    // The remote values answer with their defaults until a fetch succeeds; the managers read
    // their hire prices from them when they start.
    game::RemoteValues::Instance().Initialize();
    // Until the languages arrive, the managers' texts are English.
    if (!engine::Services::Get<game::Localisation::TextSource>()) {
        engine::Services::Emplace<game::Localisation::TextSource>(
            [](std::string_view key) -> std::optional<std::string> {
                using K = game::GameConstants;
                if (key == K::MANAGER_DIA_LEVEL) return "Level";
                if (key == K::MANAGER_DIA_PROFIT) return "Profit";
                if (key == K::MANAGER_DIA_UPGRADE) return "Upgrade";
                if (key == K::MANAGER_DIA_AUTOCOLLECT) return "Auto collect";
                if (key == K::MANAGER_DIA_FREE) return "Free";
                return std::nullopt;
            });
    }

    GameObject::Create("GameHandler", canvas)->AddComponent<game::GameHandler>();
    auto* persistObject = GameObject::Create("PersistData");
    persistObject->SetActive(false);
    auto* persist = persistObject->AddComponent<game::PersistData>();
    persist->DesignerUpgrades = data.Upgrades;

    MainScreenParts main = BuildMainScreen(canvas, data.Businesses.size());
    GameUI* screen = main.ui;

    std::vector<game::BusinessHandler*> businesses;
    const float contentHeight = main.scroll->contentHeight;
    for (size_t i = 0; i < data.Businesses.size(); ++i) {
        GameObject* o = BuildBusinessPanel(main.column, data.Businesses[i], static_cast<int>(i),
                                           {0, RowY(i, kPanelHeight, contentHeight - 20.0f) + 10.0f});
        auto* handler = o->GetComponent<game::BusinessHandler>();
        businesses.push_back(handler);
        persist->BusinessesHandlers.push_back(handler);
    }

    // Dialogs, in the order of the states.
    GameObject* panels = main.panels;
    GameObject* managerDetail = nullptr;
    {
        auto d = StateDialog(panels, screen, State::ManagerPanel, "Managers", {680, 1060});
        const Vec2 size = d.content->transform.size;
        const float listHeight = kManagerRowHeight * static_cast<float>(data.Managers.size());
        auto* list = ScrollList(d.content, "ManagerList", {0, 0}, size, listHeight);
        // The detail dialog is a dialog panel of its own, so that whatever dialog opens next
        // closes it: left open inside a hidden managers panel it would come back with price
        // buttons that no row answers any more.
        managerDetail = BuildManagerDetailDialog(panels);
        for (size_t i = 0; i < data.Managers.size(); ++i) {
            GameObject* row = BuildManagerRow(list, data.Managers[i], managerDetail,
                                              {0, RowY(i, kManagerRowHeight, listHeight)});
            persist->ManagersHandler.push_back(row->GetComponent<game::ManagerHandler>());
        }
    }
    BuildUpgrades(panels, screen, businesses);
    BuildWelcomeBack(panels, screen);
    BuildTravel(panels, screen, data.Businesses);
    BuildMenu(panels, screen);
    {
        auto d = StateDialog(panels, screen, State::PurchasingPanel, "Store", {620, 760});
        ComingLater(d, "Gem and cash packs will be on sale here.");
        screen->purchasingPanel = d.root;
    }
    ComingLater(StateDialog(panels, screen, State::AchievementsPanel, "Awards", {620, 900}),
                "Awards for your progress will be listed here.");
    ComingLater(StateDialog(panels, screen, State::AdsPopup, "Free reward", {560, 520}),
                "Watch a short video for a reward.");
    ComingLater(StateDialog(panels, screen, State::SpecialOffers, "Special offer", {560, 620}),
                "A special pack at a special price.");
    ComingLater(StateDialog(panels, screen, State::SettingsPanel, "Settings", {560, 620}),
                "Music, sound and notifications.");
    ComingLater(StateDialog(panels, screen, State::LanguagesPanel, "Languages", {560, 760}),
                "Choose the language of the game.");

    managerDetail->SetAsLastSibling();  // above the managers panel it belongs to

    BuildUnlockOffer(canvas, screen);
    screen->_mileStoneDialog = SimpleDialog(canvas, "MileStoneDialog", "Milestone!",
                                            "Your business works twice as fast now. +2 gems");
    engine::Text* rewardText = nullptr;
    screen->_congratulationDialog = SimpleDialog(canvas, "CongratulationDialog", "Congratulations!", "", &rewardText);
    screen->_congratualtionRewardText = rewardText;

    // Every object wakes before any is enabled: the ledger and the main screen are
    // registered before the save loads.
    world.ActivateTogether({canvas, persistObject});
    engine::Debug::Log(fmt::format("Game scene: {} businesses, {} managers", data.Businesses.size(),
                                   data.Managers.size()));
}

}  // namespace scene
