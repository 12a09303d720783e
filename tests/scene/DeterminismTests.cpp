// The whole game scene, played by one script for three minutes of game time, ends in the same
// state from the same seed, and in another state from another seed. The end state is a hash of
// the records (as the save file writes them), the ledger and every object of the scene (its
// place, scale, active flag and text), so a replay can be checked by one number.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/widgets/Text.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/core/SaveCodec.h"
#include "game/creatures/TouchOnRewardedBirds.h"
#include "game/screen/GameUI.h"
#include "tests/scene/SceneFixture.h"

namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMinutes = 3;
constexpr std::string_view kColumn = "GameUI/BusinessColumn/Content/";

// FNV-1a, 64 bits: the same number for the same bytes on every run and every machine.
class Hash {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) _value = (_value ^ p[i]) * 0x100000001b3ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(std::string_view s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    uint64_t value() const { return _value; }

private:
    uint64_t _value = 0xcbf29ce484222325ull;
};

struct EndState {
    uint64_t records = 0;  // every record, as the save file writes it
    uint64_t ledger = 0;   // balance and gems
    uint64_t objects = 0;  // every object of the scene
    double balance = 0.0;
    int gems = 0;
    int birdTaps = 0;
    int hired = 0;

    uint64_t All() const {
        Hash h;
        h.Value(records);
        h.Value(ledger);
        h.Value(objects);
        return h.value();
    }
};

void HashObject(const GameObject& o, Hash& h) {
    h.Text(o.name());
    h.Value(o.activeSelf());
    h.Value(o.transform.localPosition.x);
    h.Value(o.transform.localPosition.y);
    h.Value(o.transform.localScale.x);
    h.Value(o.transform.localScale.y);
    if (const auto* text = o.GetComponent<engine::Text>()) h.Text(text->text());
    h.Value(o.childCount());
    for (std::size_t i = 0; i < o.childCount(); ++i) HashObject(*o.GetChild(i), h);
}

struct Determinism : scene::testing::GameSceneTest {
    int birdTaps = 0;

    // Each run opens and closes its own scene.
    void SetUp() override {}
    void TearDown() override {}

    EndState Run(uint32_t seed) {
        engine::ServiceScope services;
        Prepare();
        engine::Services::Set(std::make_shared<engine::RandomGenerator>(seed));
        Open();
        // Past the tutorial, the reward birds come by from the start, so that three minutes of
        // play see some.
        birdTaps = 0;
        Play();
        EndState end = Measure();
        Close();
        Restore();
        return end;
    }

    // A tap on a control only while the player can see it.
    void TapIfShown(const std::string& path) {
        GameObject* o = Find(path);
        if (o && o->activeInHierarchy()) events.TapObject(o);
    }

    // Taps every bird on screen that has not paid yet, at its centre.
    void TapBirds() {
        std::vector<engine::Vec2> targets;
        for (const auto& root : world->roots()) Birds(*root, targets);
        for (engine::Vec2 at : targets) {
            ++birdTaps;
            events.Tap(at);
            world->Step(kFrame);
        }
    }
    void Birds(GameObject& o, std::vector<engine::Vec2>& targets) {
        if (!o.activeInHierarchy()) return;
        if (auto* bird = o.GetComponent<game::TouchOnRewardedBirds>(); bird && !bird->RewardeGiven) {
            const engine::Rect r = o.transform.WorldRect();
            targets.push_back({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) Birds(*o.GetChild(i), targets);
    }

    // The script: buys and collects the first two businesses, taps the money tree and every
    // bird, hires the first two managers, and closes what opens over the game.
    void Play() {
        const std::string first = std::string(kColumn) + "Business1/";
        const std::string second = std::string(kColumn) + "Business2/";
        const std::string managers = "GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/";
        const int frames = kMinutes * 60 * 60;
        for (int f = 0; f < frames; ++f) {
            if (f % 20 == 0) {
                TapIfShown(first + "PurchasedPanel/BigPanel/ProgressBar/CollectButton");
                TapIfShown(second + "PurchasedPanel/BigPanel/ProgressBar/CollectButton");
            }
            if (f % 90 == 0) {
                TapIfShown(first + "PurchasePanel/BuyBusinessButton");
                TapIfShown(first + "PurchasedPanel/BigPanel/BuyButton");
                TapIfShown(second + "PurchasePanel/BuyBusinessButton");
                TapIfShown(second + "PurchasedPanel/BigPanel/BuyButton");
            }
            if (f % 45 == 0) TapIfShown("GameUI/MoneyTree");
            if (f % 15 == 0) TapBirds();
            if (f % 600 == 300) {
                // A hire, then back to the game; a dialog left open by anything else closes too.
                TapIfShown("GameUI/BottomBar/ManagersButton");
                world->Step(kFrame);
                TapIfShown(managers + (f < 6000 ? "Manager1" : "Manager2") + "/BG/View");
                world->Step(kFrame);
                TapIfShown("MileStoneDialog/Card/Content/OkButton");
                if (game::GameUI::instance->CurrentState() != game::State::Main)
                    game::GameUI::instance->DialogClose();
            }
            world->Step(kFrame);
        }
    }

    EndState Measure() {
        EndState end;
        game::PersistData& persist = *game::PersistData::instance;
        game::GameHandler& ledger = *game::GameHandler::instance;
        Hash records;
        const std::vector<uint8_t> saved = game::SaveCodec::EncodePayload(*persist.GameData);
        records.Bytes(saved.data(), saved.size());
        end.records = records.value();
        Hash money;
        end.balance = ledger.CurrentBalance();
        end.gems = ledger.TotalGems();
        money.Value(end.balance);
        money.Value(end.gems);
        end.ledger = money.value();
        Hash objects;
        for (const auto& root : world->roots()) HashObject(*root, objects);
        end.objects = objects.value();
        end.birdTaps = birdTaps;
        for (const auto& m : persist.Managers) end.hired += m && m->ManagerUnlocked;
        return end;
    }
};

std::ostream& operator<<(std::ostream& out, const EndState& s) {
    return out << std::hex << "state " << s.All() << " (records " << s.records << ", ledger " << s.ledger
               << ", objects " << s.objects << std::dec << "), balance " << s.balance << ", gems " << s.gems
               << ", " << s.hired << " managers, " << s.birdTaps << " taps on birds";
}

TEST_F(Determinism, OneSeedAndOneScriptEndInOneState) {
    const EndState a = Run(20261231);
    const EndState b = Run(20261231);
    std::cout << "seed 20261231, " << kMinutes << " minutes: " << a << "\n";
    EXPECT_EQ(a.records, b.records) << "the records";
    EXPECT_EQ(a.ledger, b.ledger) << "the balance and gems: " << a.balance << " / " << b.balance;
    EXPECT_EQ(a.objects, b.objects) << "the objects of the scene";
    EXPECT_GT(a.balance, 5.0) << "the script played: the businesses earned";
    EXPECT_EQ(a.hired, 2) << "the script hired both managers";
    EXPECT_GT(a.birdTaps, 0) << "the script tapped birds";

    const EndState c = Run(7);
    std::cout << "seed 7: " << c << "\n";
    // The creatures wander and the birds start where the random source says.
    EXPECT_NE(c.objects, a.objects) << "another seed leaves the scene's objects elsewhere";
    EXPECT_NE(c.All(), a.All());
}

}  // namespace
