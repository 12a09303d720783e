#pragma once
// A new player who does what the tutorial's hints say: a few times a second it looks at the hint
// on screen and taps what it points at (opening the managers panel for a manager hint and hiring
// from its row), taps the money tree when nothing else is asked, and closes anything else that
// opens. It notes the game time at which each hint first showed.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "game/screen/GameUI.h"

namespace scene::testing {

class TutorialPlayer {
public:
    static constexpr double kFrame = 1.0 / 30.0;
    static constexpr double kActEvery = 0.25;
    static constexpr const char* kHints[] = {"buyBussinessArrow",          "collectRevenueArrow",
                                             "collectRevenueOnBuilding",   "unlockManger",
                                             "upgradeBussinessArrow",      "moneyTreeArrow",
                                             "secondBusinessBuyArrow",     "secondBusinessCollectArrow",
                                             "secondBusinessManagerArrow", "BirdTouchTutorial"};

    TutorialPlayer(engine::World& world, engine::EventSystem& events) : _world(world), _events(events) {}

    // When each hint first showed, in game seconds since this player began.
    const std::vector<std::pair<std::string, double>>& Reached() const { return _reached; }
    double Played() const { return _played; }
    int Taps() const { return _taps; }

    static engine::GameObject* Find(std::string_view path) {
        engine::GameObject* root = engine::GameObject::FindByName("GameScene");
        return root ? root->Find(path) : nullptr;
    }
    static std::string BusinessPath(int n, std::string_view rest) {
        return "GameUI/BusinessColumn/Content/Business" + std::to_string(n) + "/" + std::string(rest);
    }
    static std::string HirePath(int n) {
        return "GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager" + std::to_string(n) +
               "/BG/View";
    }
    // The hint a player sees now, or "".
    static std::string ShownHint() {
        const engine::GameObject* layer = Find("GameUI/TutorialHints");
        if (!layer || !layer->activeInHierarchy()) return {};
        for (const char* h : kHints) {
            const engine::GameObject* o = layer->Find(h);
            if (o && o->activeSelf()) return h;
        }
        return {};
    }

    // Plays until `done` holds or `seconds` of game time have gone by; whether `done` held.
    template <class Done>
    bool PlayUntil(Done done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            _world.Step(kFrame);
            _played += kFrame;
            Note();
            if (done()) return true;
            _sinceAct += kFrame;
            if (_sinceAct >= kActEvery) {
                _sinceAct = 0;
                Act();
            }
        }
        return done();
    }
    void PlayFor(double seconds) {
        PlayUntil([] { return false; }, seconds);
    }

private:
    void Note() {
        const std::string hint = ShownHint();
        if (hint.empty() || _seen.count(hint)) return;
        _seen[hint] = true;
        _reached.emplace_back(hint, _played);
    }
    // Taps `path` when a player could: shown, and its button takes the click.
    bool TapIfUsable(const std::string& path) {
        engine::GameObject* o = Find(path);
        if (!o || !o->activeInHierarchy()) return false;
        if (auto* b = o->GetComponent<engine::Button>(); b && (!b->enabled() || !b->interactable()))
            return false;
        _events.TapObject(o);
        ++_taps;
        return true;
    }
    void Hire(int n) {
        if (!_managersOpen) {
            if (TapIfUsable("GameUI/BottomBar/ManagersButton")) _managersOpen = true;
            return;
        }
        TapIfUsable(HirePath(n));
        TapIfUsable("GameUI/DialogPanels/ManagerPanel/CloseButton");
        _managersOpen = false;
    }
    void Act() {
        game::GameUI* screen = game::GameUI::instance;
        if (!_managersOpen && screen && screen->OpenCount() > 0) {
            screen->BackKeyPressed();  // whatever opened on its own (a welcome back, an offer)
            return;
        }
        const std::string hint = _managersOpen ? _lastHint : ShownHint();
        if (!hint.empty()) _lastHint = hint;
        if (hint == "buyBussinessArrow")
            TapIfUsable(BusinessPath(1, "PurchasePanel/BuyBusinessButton"));
        else if (hint == "collectRevenueArrow")
            TapIfUsable(BusinessPath(1, "PurchasedPanel/BigPanel/ProgressBar/CollectButton"));
        else if (hint == "collectRevenueOnBuilding")
            TapIfUsable(BusinessPath(1, "PurchasedPanel/BigPanel/Picture"));
        else if (hint == "unlockManger")
            Hire(1);
        else if (hint == "upgradeBussinessArrow")
            TapIfUsable(BusinessPath(1, "PurchasedPanel/BigPanel/BuyButton"));
        else if (hint == "secondBusinessBuyArrow")
            TapIfUsable(BusinessPath(2, "PurchasePanel/BuyBusinessButton"));
        else if (hint == "secondBusinessCollectArrow")
            TapIfUsable(BusinessPath(2, "PurchasedPanel/BigPanel/ProgressBar/CollectButton"));
        else if (hint == "secondBusinessManagerArrow")
            Hire(2);
        else if (hint == "BirdTouchTutorial")
            TapIfUsable("GameUI/Meadow/TutorialBird/TutorialBee");
        else
            TapIfUsable("GameUI/MoneyTree");  // "moneyTreeArrow", or nothing asked: the tree pays
    }

    engine::World& _world;
    engine::EventSystem& _events;
    std::vector<std::pair<std::string, double>> _reached;
    std::map<std::string, bool> _seen;
    std::string _lastHint;
    bool _managersOpen = false;
    double _played = 0.0;
    double _sinceAct = 0.0;
    int _taps = 0;
};

}  // namespace scene::testing
