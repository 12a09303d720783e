/*
 * Builds the whole game scene while it is inactive, then wakes it. The designer data is loaded
 * first; if it is refused, only an error text is shown and the caller gets nothing. Otherwise the
 * main screen, the services, the business panels and the dialogs are made in that order, and later
 * builders use what earlier ones produced through DialogContext, GameUI::Parts and
 * GameSceneControls. Sibling order is drawing order, so the sequence of calls also decides what
 * covers what. The main screen is wired after the builders have run, and activation, which loads
 * the save, follows that.
 */
#include "scene/GameScene.h"

#include <fmt/format.h>

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/core/AutoSave.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/creatures/CreatureDesign.h"
#include "game/effects/AutoHide.h"
#include "game/locale/ELLocaleManager.h"
#include "game/locale/EnglishTexts.h"
#include "game/screen/GameUI.h"
#include "game/screen/TappingHandler.h"
#include "game/screen/OfferDesign.h"
#include "game/screen/TimedOffers.h"
#include "game/services/AdsManager.h"
#include "game/services/DailyNotification.h"
#include "game/services/GoogleGameCenter.h"
#include "game/services/InAppPurchases.h"
#include "game/services/PlayGamesDesign.h"
#include "game/services/StoreDesign.h"
#include "game/tutorial/TutorialDesign.h"
#include "scene/BirdsView.h"
#include "scene/BusinessPanelView.h"
#include "scene/CreaturesView.h"
#include "scene/DialogBuilders.h"
#include "scene/MessageScene.h"
#include "scene/MoneyTreeView.h"
#include "scene/OfferButtonsView.h"
#include "scene/TutorialView.h"
#include "scene/UiKit.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vec2;
using game::GameUI;
namespace pal = ui::palette;
using K = game::GameConstants;

// Positions count from the centre of the parent and y grows downwards, so the canvas runs from
// -360 to 360 across and from -640 at the top to 640 at the bottom.
constexpr float kWidth = kSceneWidth;
constexpr float kHeight = kSceneHeight;
// The top bar takes y -640 to -470 and the bottom bar 510 to 640. The column's view is worked out
// from both heights, so changing one resizes the view too.
constexpr float kTopBar = 170.0f;
constexpr float kBottomBar = 130.0f;
// The step from one business row to the next: the panel and a gap of 10.
constexpr float kPanelHeight = kBusinessPanelSize.y + 10.0f;

// Gives back a recipe, not an object. The lambda captures nothing, so it can run long after this
// function has returned, under whatever parent it is given.
engine::Template TapEffect() {
    return [](GameObject* parent) {
        auto* o = ui::Node(parent, "TapEffect", {0, 0}, {46, 46});
        auto* img = o->AddComponent<engine::Image>();
        img->shape = engine::ImageShape::Circle;
        img->color = pal::Gold.WithAlpha(150);
        // The mark must not catch input, or it could take the next tap meant for the control under
        // it.
        img->raycastTarget = false;
        o->AddComponent<game::TappingHandler>();
        return o;
    };
}

// Confetti of the meadow's colours, thrown from across the top of a dialog.
engine::Template Confetti() {
    return [](GameObject* parent) {
        auto* o = ui::Node(parent, "Confetti", {0, -200}, {kWidth, 400});
        // One colour for each thrower: the loop reads entries 0 to 4, so the array and the loop's
        // bound have to change together.
        constexpr engine::Color kColours[] = {pal::Gold, pal::Berry, pal::Violet, pal::Meadow, pal::Gold};
        for (int i = 0; i < 5; ++i) {
            // The throwers stand at x -240, -120, 0, 120 and 240, even on both sides of the
            // middle.
            auto* thrower = ui::Node(o, "Sparks" + std::to_string(i),
                                     {-240.0f + 120.0f * static_cast<float>(i), 0}, {40, 40});
            thrower->transform.localScale = {2.2f, 2.2f};
            auto* sparks = thrower->AddComponent<engine::ParticleSystem>();
            sparks->rate = 36;
            sparks->color = kColours[i];
        }
        auto* t = o->AddComponent<game::TappingHandler>();
        t->Remains = 2.0f;
        return o;
    };
}

// What BuildMainScreen hands to BuildGameScene. The pointers own nothing; the objects belong to
// the tree under the canvas. Rows are put on the column, while the scroll view around it holds the
// content height they are placed by.
struct MainScreenParts {
    GameUI* ui = nullptr;
    GameObject* column = nullptr;  // scroll content of the business panels
    engine::ScrollView* scroll = nullptr;
    GameObject* panels = nullptr;
    GameObject* meadow = nullptr;  // creatures and birds: over the column, under the bars
};

// Top bar: the balance with its cash icon and the income below it; the menu button over the gems
// on the left, the settings button on the right.
void BuildTopBar(GameObject* screenObject, GameUI* screen, GameUI::Parts& parts) {
    // The bar takes taps on its empty parts too, so that they do not reach what lies under it.
    auto* top = ui::Panel(screenObject, {.name = "TopBar",
                                         .at = {0, -kHeight * 0.5f + kTopBar * 0.5f},
                                         .size = {kWidth, kTopBar},
                                         .color = pal::MeadowDark,
                                         .radius = 0.0f,
                                         .blocksTaps = true})
                    ->gameObject();
    // The money labels take two lines (amount, scale word) for the longest amounts.
    // The balance and the gems are the holders that the reward fly-ins land on.
    auto* cash = ui::Node(top, "CashHolder", {0, -42}, {460, 76});
    ui::CashIcon(cash, {-198, 0}, 40);
    // The icon ends at x -178 and this label starts at -170, so an amount that fills its width
    // still stays clear of the icon.
    parts.CurrentBalanceText = ui::Label(cash, {.name = "CurrentBalanceText",
                                                .at = {22, 0},
                                                .size = {384, 76},
                                                .fontSize = 48,
                                                .color = pal::Gold,
                                                .bold = true});
    parts.CurrentBalanceText->SetWrap(true);
    // The width of 384 puts the left edge at -192, just clear of the gems holder, which ends at
    // -202.
    parts.BalancePerSecondText = ui::Label(top, {.name = "BalancePerSecondText",
                                                 .at = {0, 40},
                                                 .size = {384, 60},
                                                 .fontSize = 28,
                                                 .color = pal::Cream});
    parts.BalancePerSecondText->SetWrap(true);
    auto* gems = ui::Panel(top, {.name = "GemsHolder",
                                 .at = {-276, 52},
                                 .size = {148, 52},
                                 .color = pal::Violet,
                                 .radius = 24.0f})
                     ->gameObject();
    ui::GemIcon(gems, {-48, 0}, 36);
    parts.GemsText = ui::Label(gems, {.name = "GemsText",
                                      .at = {18, 0},
                                      .size = {100, 48},
                                      .fontSize = 28,
                                      .color = pal::White,
                                      .bold = true});
    auto* menu = ui::MakeButton(top, {.name = "MenuButton",
                                      .key = K::MAIN_MENU,
                                      .at = {-296, -38},
                                      .size = {108, ui::kMinTapSize},
                                      .color = pal::Meadow,
                                      .textColor = pal::Ink});
    // The button is a descendant of the object that carries the screen, so the plain pointer is
    // enough here.
    Bind(menu, [screen] { screen->MenuButtonClicked(); });
    // A badge over the button's upper right corner. It is built hidden, and the main screen gets
    // it through the parts.
    auto* alertOnMenu = ui::Panel(
        menu->gameObject(),
        {.name = "AlertOnMenu", .at = {52, -34}, .size = {24, 24}, .color = pal::Berry, .radius = 12.0f});
    alertOnMenu->shape = engine::ImageShape::Circle;
    alertOnMenu->gameObject()->SetActive(false);
    parts._alertOnMenu = alertOnMenu->gameObject();
    auto* settings = ui::MakeButton(top, {.name = "SettingsButton",
                                          .key = K::MAIN_SETTINGS,
                                          .at = {290, -38},
                                          .size = {120, ui::kMinTapSize},
                                          .color = pal::Meadow,
                                          .textColor = pal::Ink});
    ui::ButtonLabel(settings)->SetBold(false);
    Bind(settings, [screen] { screen->SettingsButtonClicked(); });
    // The offer buttons and the boost's countdown, built with the band under the bar.
    screen->gameObject()->AddComponent<game::TimedOffers>();
}

// Bottom bar: the dialogs' buttons, and the notification bar above it.
void BuildBottomBar(GameObject* screenObject, GameUI* screen, GameUI::Parts& parts,
                    GameSceneControls& controls) {
    auto* bottom = ui::Panel(screenObject, {.name = "BottomBar",
                                            .at = {0, kHeight * 0.5f - kBottomBar * 0.5f},
                                            .size = {kWidth, kBottomBar},
                                            .color = pal::MeadowDark,
                                            .radius = 0.0f,
                                            .blocksTaps = true})
                       ->gameObject();
    // A row of the table below. The member function pointer lets one loop make and bind every
    // button of the bar.
    struct BarButton {
        const char* name;
        std::string_view key;
        void (GameUI::*action)();
    };
    // The loop picks out entries by position: 0 and 1 go into the controls, 3 gets the dot, 4 gets
    // the alert and its own colours. Reordering this table means changing those checks as well.
    const BarButton buttons[] = {
        {"ManagersButton", K::MAIN_MANAGERS, &GameUI::ManagerButtonClick},
        {"UpgradesButton", K::MAIN_UPGRADES, &GameUI::UpgradeButtonClick},
        {"TravelButton", K::MAIN_TRAVEL, &GameUI::TravelButtonClick},
        {"AchievementsButton", K::MAIN_AWARDS, &GameUI::AchievementButtonClick},
        {"StoreButton", K::MAIN_STORE, &GameUI::InAppButtonClicked},
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        // Five slots of 144 fill the width of 720 exactly, with centres at -288, -144, 0, 144 and
        // 288. Buttons 136 wide leave a gap of 8 between them.
        const float x = -kWidth * 0.5f + 72.0f + 144.0f * static_cast<float>(i);
        auto* b = ui::MakeButton(bottom, {.name = buttons[i].name,
                                          .key = buttons[i].key,
                                          .at = {x, 0},
                                          .size = {136, 96},
                                          .color = i == 4 ? pal::Violet : pal::Meadow,
                                          .textColor = i == 4 ? pal::White : pal::Ink,
                                          .fontSize = 26});
        // The regular face: the longest name fits the button at the smallest size.
        ui::ButtonLabel(b)->SetBold(false);
        // Copied out of the table because the table is gone once this function returns, while the
        // button keeps its callback.
        auto action = buttons[i].action;
        Bind(b, [screen, action] { (screen->*action)(); });
        // These two are handed out because the tutorial points at them.
        if (i == 0) controls.managersButton = b;
        if (i == 1) controls.upgradesButton = b;
        if (i == 3) {
            // A child of the button, so it stays at the button's corner wherever the bar puts it.
            // Hidden until there is something to show.
            auto* dot = ui::Panel(b->gameObject(), {.name = "AchievementDot",
                                                    .at = {56, -38},
                                                    .size = {26, 26},
                                                    .color = pal::Berry,
                                                    .radius = 13.0f});
            dot->shape = engine::ImageShape::Circle;
            dot->gameObject()->SetActive(false);
            parts._achievementDot = dot->gameObject();
        }
        if (i == 4) {
            // A free-cash video waits in the store.
            auto* alert = ui::Picture(b->gameObject(), {.name = "StoreAdAlert",
                                                        .sprite = ui::art::Video,
                                                        .at = {42, -28},
                                                        .size = {40, 40},
                                                        .fallback = pal::Gold});
            alert->gameObject()->SetActive(false);
            parts.storeAdAlert = alert->gameObject();
        }
    }
    // Centred at y 470 and 56 high, it covers 442 to 498 and so floats 12 above the bottom bar.
    auto* bar = ui::Panel(screenObject, {.name = "NotificationBar",
                                         .at = {0, kHeight * 0.5f - kBottomBar - 40},
                                         .size = {520, 56},
                                         .color = pal::Gold,
                                         .radius = 24.0f})
                    ->gameObject();
    ui::Label(
        bar, {.name = "Text", .key = K::ACHIEVEMENTS_POPUP, .size = {500, 50}, .fontSize = 26, .bold = true});
    bar->AddComponent<game::AutoHide>()->After = 3.0f;
    bar->SetActive(false);
    parts._notificationBar = bar;
}

// The main screen: the column of businesses between the bars, and the dialog panels over all.
MainScreenParts BuildMainScreen(GameObject* canvas, size_t businessCount, GameUI::Parts& parts,
                                GameSceneControls& controls) {
    MainScreenParts m;
    auto* screenObject = ui::Node(canvas, "GameUI", {0, 0}, {kWidth, kHeight});
    GameUI* screen = screenObject->AddComponent<GameUI>();
    m.ui = screen;
    parts.defaultDelayInOffer = 10.0f;

    // The column of businesses between the bars.
    const float viewTop = -kHeight * 0.5f + kTopBar + kMoneyTreeShelf;
    // The shelf is added to the top and taken off the height, so the view ends at y 510, where the
    // bottom bar begins, whatever the shelf's size.
    const float viewHeight = kHeight - kTopBar - kMoneyTreeShelf - kBottomBar;
    // One step for each business and 20 to spare, so that the rows do not fill the content edge to
    // edge.
    const float contentHeight = kPanelHeight * static_cast<float>(businessCount) + 20.0f;
    // The position given is the view's centre, hence the top plus half the height.
    m.column = ScrollList(screenObject, "BusinessColumn", {0, viewTop + viewHeight * 0.5f},
                          {kWidth, viewHeight}, contentHeight, &m.scroll);
    parts._scrollRectTween = m.scroll;
    // Its place between the column and the bars in the order of creation is what makes its
    // creatures fly over the one and under the others. Moving this line changes what they cover.
    m.meadow = ui::Node(screenObject, "Meadow", {0, 0}, {kWidth, kHeight});

    BuildTopBar(screenObject, screen, parts);
    BuildBottomBar(screenObject, screen, parts, controls);

    // Dialogs: the overlay first, so that it draws under every dialog.
    auto* panels = ui::Node(screenObject, "DialogPanels", {0, 0}, {kWidth, kHeight});
    m.panels = panels;
    parts.DialogPanels = panels;
    // It fills the scene and takes taps, so while it is shown the screen behind a dialog cannot be
    // used.
    auto* overlay = ui::Panel(panels, {.name = "OverlayImage",
                                       .size = {kWidth, kHeight},
                                       .color = pal::Overlay,
                                       .radius = 0.0f,
                                       .blocksTaps = true});
    overlay->gameObject()->SetActive(false);
    parts.overLayImage = overlay->gameObject();
    // Only the recipes are handed over; no effect object exists until one of them is run.
    parts.tapEffect = TapEffect();
    parts._confettiParticle = Confetti();
    return m;
}

}  // namespace

// The order of the steps matters throughout: most of them fill something that a later one reads.
// On refused data the function leaves early, before the ledger, the services or the persistence
// object exist.
std::optional<GameSceneControls> BuildGameScene(engine::World& world) {
    auto* canvas = GameObject::Create("GameScene");
    // Built inactive, so that no component wakes while the fields and links it needs are still
    // being set.
    canvas->SetActive(false);
    // Moves the centre to (360, 640), which lets every child count from the middle of the scene.
    canvas->transform.localPosition = {kWidth * 0.5f, kHeight * 0.5f};
    canvas->transform.size = {kWidth, kHeight};
    ui::Node(canvas, "Main Camera", {0, 0}, {kWidth, kHeight})->AddComponent<engine::Camera>();
    ui::Panel(canvas, {.name = "Background", .size = {kWidth, kHeight}, .color = pal::Sky, .radius = 0.0f});

    const auto file = engine::Resources::Root() / "scene.json";
    // The designs are registered before the file is loaded, since the loaded data is asked for its
    // sections by these types further down.
    game::RegisterCreatureDesigns();
    game::RegisterStoreDesigns();
    game::RegisterOfferDesign();
    game::RegisterTutorialDesign();
    game::RegisterPlayGamesDesign();
    game::DesignerDataResult design = game::LoadDesignerData(file);
    if (!design.Ok()) {
        // Without the designer data there is no game to run; the save is left untouched.
        ui::Label(canvas,
                  {.name = "Error",
                   .text = game::LocalisedTextOr(K::MAIN_DATAERROR, "The game data could not be read:") +
                           "\n" + design.Error.Message(),
                   .size = {660, 400},
                   .fontSize = 28,
                   .color = pal::Berry})
            ->SetWrap(true);
        // The canvas was switched off for building, so it has to be switched on for the error to
        // be seen.
        canvas->SetActive(true);
        // The empty result also tells ComposeGameScene not to start the services.
        return std::nullopt;
    }
    const auto& data = *design.Data;
    // Set on the class itself, so no instance has to exist yet.
    game::GoogleGameCenter::SetDesign(data.Sections.Get<game::PlayGamesDesign>());

    GameObject::Create("GameHandler", canvas)->AddComponent<game::GameHandler>();
    // The text source: the player's language, with English for what it lacks.
    GameObject::Create("LocaleManager", canvas)->AddComponent<game::ELLocaleManager>();
    // A root of its own, not a child of the canvas, so it must be passed to ActivateTogether by
    // name. It stays inactive until then because activating it loads the save, which needs the
    // business handlers and the upgrades to be in place.
    auto* persistObject = GameObject::Create("PersistData");
    persistObject->SetActive(false);
    auto* persist = persistObject->AddComponent<game::PersistData>();
    persist->DesignerUpgrades = data.Upgrades;
    auto* autosave = persistObject->AddComponent<game::AutoSave>();
    autosave->intervalSeconds = data.Save.autosaveSeconds;
    autosave->soonSeconds = data.Save.saveSoonSeconds;

    // Two collections fill up as the building goes on: controls is what the caller and the
    // tutorial get, wiring is what the main screen gets.
    GameSceneControls controls;
    GameUI::Parts wiring;
    MainScreenParts main = BuildMainScreen(canvas, data.Businesses.size(), wiring, controls);
    GameUI* screen = main.ui;

    // The ad rewards, the purchases and the reminders.
    auto* services = GameObject::Create("AdsManager", canvas);
    // Made before the dialogs, because their builders receive this controller through the context.
    auto* ads = services->AddComponent<game::AdsManager>();
    ads->ApplyDesign(data.Sections.Get<game::AdRewardDesign>());
    auto* purchases = services->AddComponent<game::InAppPurchases>();
    purchases->SKUS = data.Sections.Get<game::ProductCatalogue>().SKUS;
    ads->_inAppPurchasesScript = purchases;
    services->AddComponent<game::DailyNotification>();
    // The signal belongs to the GameUI class and not to one screen, so it can outlast this scene.
    // The callback therefore holds a Ref and checks it before use, and the connection itself is
    // handed to the ads manager.
    ads->TakeBackKey(GameUI::OnBackOnMainScreen.Connect([ads = engine::Ref<game::AdsManager>(ads)] {
        if (game::AdsManager* a = ads.Get()) a->BackKeyOnMainScreen();
    }));

    std::vector<game::BusinessHandler*> businesses;
    // Read back from the view, so the rows are placed by the same height that BuildMainScreen gave
    // the content.
    const float contentHeight = main.scroll->contentHeight;
    for (size_t i = 0; i < data.Businesses.size(); ++i) {
        // The icon list may be shorter than the business list: with 16 businesses and 15 icons,
        // the last panel gets an empty name instead of a read past the end.
        const std::string_view icon =
            i < data.BusinessIcons.size() ? data.BusinessIcons[i] : std::string_view{};
        // The 20 to spare is taken off again, so RowY gets exactly the height of all the rows
        // together; the 10 then moves each row down from the top edge.
        const BusinessPanelControls panel =
            BuildBusinessPanel(main.column, data.Businesses[i], static_cast<int>(i),
                               {0, RowY(i, kPanelHeight, contentHeight - 20.0f) + 10.0f}, icon);
        // The same handler goes into three lists, for the dialogs, the save and the caller. All
        // three keep the designer data's order, so index i means the same business in each.
        businesses.push_back(panel.business);
        persist->BusinessesHandlers.push_back(panel.business);
        controls.businesses.push_back(panel);
    }

    // Dialogs, in the order of the states, then those shown directly over everything.
    DialogContext dialogs{.canvas = canvas,
                          .panels = main.panels,
                          .meadow = main.meadow,
                          .screen = screen,
                          .wiring = &wiring,
                          .data = &data,
                          .persist = persist,
                          .ads = ads,
                          .businesses = std::move(businesses)};
    // Kept so that it can be raised once the other panels exist. A dialog added under DialogPanels
    // has to be built before that call, or it would draw over the detail dialog. The context
    // points at the local wiring, so a callback made by a builder must not hold on to that
    // pointer.
    GameObject* managerDetail = BuildManagersDialog(dialogs);
    BuildUpgradesDialog(dialogs);
    BuildWelcomeBackDialog(dialogs);
    BuildTravelDialog(dialogs);
    BuildMenuDialog(dialogs);
    BuildStoreDialog(dialogs);
    BuildAchievementsDialog(dialogs);
    BuildAdsPopupDialog(dialogs);
    BuildOfferPackDialog(dialogs);
    BuildSettingsDialog(dialogs);
    BuildLanguagesDialog(dialogs);
    BuildLeaderboardDialog(dialogs);
    managerDetail->SetAsLastSibling();  // above the managers panel it belongs to
    // From here the dialogs go directly on the canvas, where a later one draws over an earlier
    // one. The exit dialog's builder also adds its toast at that point, so the ad break and the
    // consent screen cover the toast too.
    BuildUnlockOfferDialog(dialogs);
    BuildMilestoneDialog(dialogs);
    BuildCongratulationDialog(dialogs);
    BuildPaymentSheetDialog(dialogs);
    BuildExitDialog(dialogs);
    BuildAdBreakDialog(dialogs);  // over everything, the exit dialog too
    BuildConsentScreen(dialogs);  // over all of it at a start that asks
    // Stored before BuildTutorial is called, which takes the controls and expects to find the tree
    // among them.
    controls.moneyTree = BuildMoneyTree(dialogs);
    BuildOfferButtons(dialogs);
    BuildCreatures(dialogs);
    GameObject* rewardBirds = BuildBirds(dialogs);
    // Comes after everything it points at: the business panels, the two bar buttons, the money
    // tree and the reward birds.
    BuildTutorial(dialogs, controls, rewardBirds);
    // The builders write into the wiring up to this point, so a new builder that fills a part
    // belongs above this line. It also has to happen before the activation below, so that the
    // screen wakes with its parts in place.
    screen->Wire(wiring);

    // Every object wakes before any is enabled: the ledger and the main screen are
    // registered before the save loads.
    world.ActivateTogether({canvas, persistObject});
    // A save that holds progress but cannot be read: no game is played over it.
    if (const auto& refusal = persist->SaveRefusal()) {
        // This can only be known after the activation, since that is when the save is read. The
        // reason for the refusal is put into the message, and the controls are still returned, so
        // the caller treats the scene as built.
        ShowMessage(canvas, game::LocalisedText(K::MAIN_SAVEUNREADABLE, {*refusal}));
    }
    engine::Debug::Log(
        fmt::format("Game scene: {} businesses, {} managers", data.Businesses.size(), data.Managers.size()));
    return controls;
}

}  // namespace scene
