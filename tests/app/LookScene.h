#pragma once
// The game scene as a player sees it, built headless and drawn into an offscreen canvas at a
// window scale: a fixed random seed, a manual game clock and a fixed calendar clock, so that
// every run draws the same pixels. Helpers play it as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "app/FontLibrary.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/Viewport.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/ScrollView.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/DateTime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/core/PersistData.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedPurchaseService.h"
#include "platform/ScriptedRemoteConfig.h"
#include "platform/StoreCatalogue.h"
#include "scene/GameComposition.h"
#include "tests/app/AppTestSupport.h"
#include "tests/scene/TutorialDone.h"

namespace app::testing {

inline constexpr uint32_t kLookSeed = 20261223u;

// The nine languages by their files' suffixes, in the order of their stored codes.
inline constexpr const char* kLanguages[] = {"en", "es", "ja", "fr", "ru", "ko", "th", "id", "gr"};

inline std::filesystem::path LanguageFilePath(std::string_view language) {
    return std::filesystem::path(MM_SOURCE_DIR) / "data" / "LanguagesFile" /
           ("local_lang_" + std::string(language) + ".json");
}
inline bool HasLanguageFile(std::string_view language) {
    return std::filesystem::exists(LanguageFilePath(language));
}

class LookScene {
public:
    ScratchFolder data;
    game::DateTime now = game::DateTime::FromLocal(2026, 12, 23, 9, 0, 0, 60);
    std::unique_ptr<engine::World> world;
    OffscreenCanvas canvas;
    std::unique_ptr<Renderer> renderer;
    engine::EventSystem events;
    std::shared_ptr<platform::ScriptedPurchaseService> store = std::make_shared<platform::ScriptedPurchaseService>();
    float scale;

    // In English, or in the language of that file suffix (its file must be there); by default a
    // player who answered the consent screen and saw the languages dialog on an earlier start,
    // past the tutorial, unless `tutorialDone` is false: a new player's first start.
    explicit LookScene(float windowScale, std::string_view language = "en", bool answeredConsent = true,
                       bool tutorialDone = true)
        : canvas(static_cast<int>(std::lround(kDesignWidth * windowScale)),
                 static_cast<int>(std::lround(kDesignHeight * windowScale))),
          scale(windowScale) {
        _previousClock = engine::Services::Share<game::WallClock>();
        engine::Services::Set<game::WallClock>(
            std::make_shared<game::FunctionWallClock>([this] { return now; }));
        engine::Application::SetPersistentDataPath(data.Path());
        engine::Services::Reset<engine::PreferenceStore>();
        // A player who answered the consent screen and saw the languages dialog on an earlier
        // start (the consent screen's own pictures set no answer).
        if (answeredConsent) {
            engine::PlayerPrefs::SetInt("ConsentValue", 2);
            engine::PlayerPrefs::SetInt("LanguageDialogShowed", 1);
        }
        if (tutorialDone) scene::testing::MarkTutorialDone();
        engine::Input::Reset();
        engine::Random::InitState(kLookSeed);
        game::RemoteValues::ResetForTests();
        engine::Services::Set<platform::RemoteConfigService>(
            std::make_shared<platform::ScriptedRemoteConfig>());
        // A store that knows the designer data's prices, as the desktop's test store does, so
        // that the price labels show what a player sees (unless the test brought its own).
        if (engine::Services::Get<platform::PurchaseService>()) store.reset();
        else engine::Services::Set<platform::PurchaseService>(store);
        if (language != "en") SpeakIn(language);
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        scene::ComposeGame(*world);
        world->Step(0.0);
        if (store) {
            if (const auto* catalogue = engine::Services::Get<platform::StoreCatalogue>())
                store->SetCatalogue(catalogue->products);
            store->SucceedInitialization();
        }
        renderer = std::make_unique<Renderer>(canvas, ResourceRootFor({}));
        renderer->SetViewport(Viewport::Fit(canvas.width(), canvas.height()));
    }
    ~LookScene() {
        world->Quit();
        world.reset();
        if (store) engine::Services::Reset<platform::PurchaseService>();
        engine::Services::Reset<platform::StoreCatalogue>();
        game::RemoteValues::ResetForTests();
        engine::Application::SetPersistentDataPath({});
        engine::Services::Set<game::WallClock>(_previousClock);
    }
    LookScene(const LookScene&) = delete;
    LookScene& operator=(const LookScene&) = delete;

    engine::GameObject* Root() const { return engine::GameObject::FindByName("GameScene"); }
    engine::GameObject* Find(std::string_view path) const {
        engine::GameObject* root = Root();
        return root ? root->Find(path) : nullptr;
    }
    // Scrolls the list the object is in until its centre shows.
    void ScrollIntoView(engine::GameObject* o) {
        engine::ScrollView* list = nullptr;
        for (engine::GameObject* a = o->parent(); a && !list; a = a->parent())
            list = a->GetComponent<engine::ScrollView>();
        if (!list) return;
        const auto centreShows = [o] {
            const engine::Rect r = o->transform.WorldRect();
            return engine::EventSystem::InsideMasks(o, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        };
        for (int step = 20; step >= 0 && !centreShows(); --step)
            list->SetVerticalNormalizedPosition(static_cast<float>(step) / 20.0f);
    }
    // A click at the centre of the control's place in the picture, as the window sends it.
    void Click(std::string_view path) {
        engine::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        ScrollIntoView(o);
        const PixelRect r = renderer->viewport().ToPixels(o->transform.WorldRect());
        const engine::Vec2 at =
            renderer->viewport().ToDesign({static_cast<float>(r.x) + static_cast<float>(r.w) * 0.5f,
                                           static_cast<float>(r.y) + static_cast<float>(r.h) * 0.5f});
        events.PointerDown(at);
        events.PointerUp(at);
        world->Step(1.0 / 60.0);
    }
    void Seconds(double s) { world->RunFor(s, 1.0 / 60.0); }
    // The calendar moves on while the window is minimized.
    void MinimizedFor(int seconds) {
        world->SendApplicationPause(true);
        world->SendApplicationFocus(false);
        now = game::DateTime::FromUtcTicks(now.UtcTicks() + seconds * game::DateTime::TicksPerSecond,
                                           now.OffsetMinutes);
        world->SendApplicationPause(false);
        world->SendApplicationFocus(true);
        world->Step(1.0 / 60.0);
    }
    void Draw() { renderer->Draw(*world); }

private:
    // The language stored as the player's choice: the localisation manager loads its file, as
    // at a start of the game.
    void SpeakIn(std::string_view language) {
        for (int code = 0; code < static_cast<int>(std::size(kLanguages)); ++code)
            if (language == kLanguages[code])
                engine::PlayerPrefs::SetInt(game::GameConstants::selectedLanguage, code);
    }

    std::shared_ptr<game::WallClock> _previousClock;
};

inline std::string BusinessPath(int n, std::string_view rest) {
    return "GameUI/BusinessColumn/Content/Business" + std::to_string(n) + "/" + std::string(rest);
}
inline std::string ManagerRowPath(int n, std::string_view rest) {
    return "GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager" + std::to_string(n) + "/" +
           std::string(rest);
}

// A game some minutes in: the first six businesses bought and the first two managers hired,
// with enough cash left to buy more.
inline void PlayToSixBusinessesAndTwoManagers(LookScene& s) {
    game::GameHandler::instance->SetBalance(5.0e9);
    s.world->Step(1.0 / 60.0);
    for (int n = 1; n <= 6; ++n) s.Click(BusinessPath(n, "PurchasePanel/BuyBusinessButton"));
    s.Find("GameUI/BusinessColumn")->GetComponent<engine::ScrollView>()->SetVerticalNormalizedPosition(1.0f);
    s.Click("GameUI/BottomBar/ManagersButton");
    s.Seconds(1.0);
    for (int n = 1; n <= 2; ++n) s.Click(ManagerRowPath(n, "BG/View"));
    s.Click("GameUI/DialogPanels/ManagerPanel/CloseButton");
    s.Seconds(2.25);
}

// The widest amount with the longest scale word the money format writes.
inline std::string LongestMoney() {
    std::string longest;
    for (int e = 0; e <= 305; ++e) {
        std::string s = game::MoneyFormat::Default(888.88 * std::pow(10.0, e));
        if (s.size() > longest.size()) longest = std::move(s);
    }
    return longest;
}

// "Upgrade  " and the plain number of the longest manager price in the designer data: the
// longest price a manager row's button shows.
inline std::string LongestManagerButton() {
    std::string longest;
    for (const auto& ref : game::PersistData::instance->ManagersHandler) {
        const auto* ui = ref.Get()->GetComponent<game::ManagerUI>();
        // Cash prices carry a "$" and get the widest amount anyway; gem prices are counts.
        for (const auto& step : ui->_upgrades) {
            if (step._buy != game::_buyType::Gems) continue;
            std::string s = game::ManagerUI::PlainNumber(step.price);
            if (s.size() > longest.size()) longest = std::move(s);
        }
    }
    return longest;
}

}  // namespace app::testing
