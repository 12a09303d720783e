// What the reward birds are worth to a new game: a scripted player who taps every bird it can
// reach against one who taps none, the same seed, the same hour of play. Birds are a welcome
// bonus: the tapper gets cash and gems, and reaches each business a little sooner, never in a
// fraction of the time. The bird lesson's bee pays one windfall early on, which opens the next
// business or two at once; past those the birds are only a bonus. With MM_PRINT_MILESTONES set,
// both players' milestones are printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/widgets/Image.h"
#include "game/business/BusinessHandler.h"
#include "game/business/BusinessUI.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/creatures/TouchOnRewardedBirds.h"
#include "game/screen/DialogState.h"
#include "game/screen/GameUI.h"
#include "game/tutorial/TutorialHandler.h"
#include "tests/scene/SceneFixture.h"

namespace {

using engine::GameObject;
using game::GameHandler;

constexpr double kFrame = 1.0 / 30.0;
constexpr double kDecision = 0.5;  // the player looks at the screen twice a second
constexpr double kHour = 3600.0;
constexpr double kNever = std::numeric_limits<double>::infinity();

struct Milestones {
    std::vector<double> business;  // when each business got its first store
    double firstManager = kNever;
    int managers = 0;
    double birdCash = 0.0;
    int birdGems = 0;
    int birdsTapped = 0;
    std::vector<double> balanceAt;  // at 5, 15, 30 and 60 minutes
};

struct BirdBonus : scene::testing::GameSceneTest {
    // A player past the tutorial's lessons of the first two businesses: the birds begin, as in
    // the game, with the bird lesson once the second manager is hired.
    void SetUp() override {
        Prepare();
        engine::Random::InitState(2026);
        tutorialDone = false;
        scene::testing::MarkTutorialDone();
        engine::PlayerPrefs::SetInt(game::Prefs::showRandomAwardTutorial.key, 0);
        engine::PlayerPrefs::SetString(game::Prefs::birdFlyFirstTime.key, game::kYes);
        Open();
    }
    // What the second manager's hire button tells the tutorial.
    void SecondManagerHired() {
        if (_lessonStarted || !game::PersistData::instance->ManagersHandler[1]->ManagerInfo->ManagerUnlocked) return;
        _lessonStarted = true;
        if (auto* t = world->FindObjectOfType<game::TutorialHandler>()) t->ShowSecondUnlockManager(false);
    }
    bool _lessonStarted = false;

    static double Cost(const game::UpgradeManagers& step) { return step.price; }

    // Collects what waits, then buys the cheapest thing it can pay for, again and again; gem
    // prices are paid whenever the gems are there.
    void Decide() {
        game::GameUI* screen = game::GameUI::instance;
        if (screen->CurrentState() != game::State::Main) screen->DialogClose();
        GameHandler& ledger = *GameHandler::instance;
        auto& businesses = game::PersistData::instance->BusinessesHandlers;
        for (const auto& ref : businesses) {
            game::BusinessHandler* b = ref.Get();
            if (b->BusinessInfo->BusinessCount == 0) continue;
            if (b->BusinessInfo->CollectProfit) b->CollectEarning();
            b->StartTimer();
        }
        for (int bought = 0; bought < 200; ++bought) {
            double cheapest = kNever;
            std::function<void()> buy;
            bool firstLocked = true;
            for (const auto& ref : businesses) {
                game::BusinessHandler* b = ref.Get();
                const bool owned = b->BusinessInfo->BusinessCount > 0;
                if (!owned && !firstLocked) continue;
                if (!owned) firstLocked = false;
                if (b->NextStoreCost() < cheapest) {
                    cheapest = b->NextStoreCost();
                    buy = [b] { b->GetComponent<game::BusinessUI>()->BuyStoreClick(); };
                }
                if (owned && !b->BusinessInfo->UpgradeUnlocked && b->Upgrade()->Cost < cheapest) {
                    cheapest = b->Upgrade()->Cost;
                    buy = [b] { b->UnlockUpgrade(); };
                }
            }
            for (const auto& ref : game::PersistData::instance->ManagersHandler) {
                game::ManagerHandler* h = ref.Get();
                auto* ui = h->GetComponent<game::ManagerUI>();
                const game::ManagerModel& m = *h->ManagerInfo;
                if (h->Business()->BusinessInfo->BusinessCount == 0) continue;
                const int next = m.ManagerUnlocked ? m.ManagerUpgradeLevel + 1 : 0;
                if (next >= static_cast<int>(ui->_upgrades.size())) continue;
                const game::UpgradeManagers& step = ui->_upgrades[static_cast<size_t>(next)];
                if (step._buy == game::_buyType::Gems) {
                    if (ledger.CanGemsBuy(game::ManagerUI::GemPrice(step.price))) ui->UnlockManager();
                } else if (Cost(step) < cheapest) {
                    cheapest = Cost(step);
                    buy = [ui] { ui->UnlockManager(); };
                }
            }
            if (!buy || !ledger.CanBuy(cheapest)) break;
            buy();
        }
        if (screen->CurrentState() != game::State::Main) screen->DialogClose();
    }

    // A tap on every unpaid bird whose middle is over the column, where a tap reaches it.
    void TapBirds(Milestones& m) {
        const engine::Rect column = Find("GameUI/BusinessColumn")->transform.WorldRect();
        for (auto* bird : Find("GameUI/Meadow")->GetComponentsInChildren<game::TouchOnRewardedBirds>()) {
            if (bird->RewardeGiven) continue;
            const engine::Rect r = bird->gameObject()->transform.WorldRect();
            const engine::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
            if (!column.Contains(at) || at.x < 40 || at.x > 680) continue;
            const double cash = GameHandler::instance->CurrentBalance();
            const int gems = GameHandler::instance->TotalGems();
            events.Tap(at);
            world->Step(kFrame);
            if (!bird->RewardeGiven) continue;
            ++m.birdsTapped;
            m.birdCash += GameHandler::instance->CurrentBalance() - cash;
            m.birdGems += GameHandler::instance->TotalGems() - gems;
        }
    }

    Milestones Play(bool tapsBirds) {
        Milestones m;
        auto& businesses = game::PersistData::instance->BusinessesHandlers;
        m.business.assign(businesses.size(), kNever);
        const double checks[] = {300, 900, 1800, 3599};
        size_t nextCheck = 0;
        double sinceDecision = kDecision;
        for (double t = 0; t < kHour; t += kFrame) {
            if (sinceDecision >= kDecision) {
                Decide();
                SecondManagerHired();
                sinceDecision = 0;
            }
            if (tapsBirds) TapBirds(m);
            world->Step(kFrame);
            sinceDecision += kFrame;
            for (size_t i = 0; i < businesses.size(); ++i)
                if (m.business[i] == kNever && businesses[i]->BusinessInfo->BusinessCount > 0)
                    m.business[i] = t;
            int managers = 0;
            for (const auto& ref : game::PersistData::instance->ManagersHandler)
                managers += ref.Get()->ManagerInfo->ManagerUnlocked;
            if (managers > 0 && m.firstManager == kNever) m.firstManager = t;
            m.managers = managers;
            if (nextCheck < std::size(checks) && t >= checks[nextCheck]) {
                m.balanceAt.push_back(GameHandler::instance->CurrentBalance());
                ++nextCheck;
            }
        }
        return m;
    }
};

void Print(const char* who, const Milestones& m) {
    std::cout << who << ": first manager at " << m.firstManager << " s, " << m.managers
              << " managers at 60 min; " << m.birdsTapped << " birds tapped for $" << m.birdCash << " and "
              << m.birdGems << " gems\n  business:";
    for (size_t i = 0; i < m.business.size(); ++i)
        if (m.business[i] != kNever)
            std::cout << " " << i + 1 << "@" << static_cast<int>(m.business[i]) << "s";
    std::cout << "\n  balance at 5/15/30/60 min:";
    for (double b : m.balanceAt) std::cout << " " << b;
    std::cout << "\n";
}

TEST_F(BirdBonus, TappingEveryBirdIsABonusNotTheWayToPlay) {
    const Milestones tapper = Play(true);
    Close();
    Restore();
    _lessonStarted = false;
    SetUp();
    const Milestones idle = Play(false);
    if (std::getenv("MM_PRINT_MILESTONES")) {
        Print("taps every bird", tapper);
        Print("taps no bird", idle);
    }
    EXPECT_GT(tapper.birdsTapped, 0) << "birds come by and pay";
    EXPECT_GT(tapper.birdCash + tapper.birdGems, 0.0);
    EXPECT_EQ(idle.birdsTapped, 0);
    size_t reachedByBoth = 0;
    constexpr size_t kPastTheBeesWindfall = 4;  // the fifth business on
    for (size_t i = 1; i < idle.business.size(); ++i) {
        if (idle.business[i] == kNever) continue;
        ++reachedByBoth;
        ASSERT_NE(tapper.business[i], kNever) << "business " << i + 1;
        EXPECT_LE(tapper.business[i], idle.business[i]) << "business " << i + 1;
        // A bonus brings a business forward a little, never to a fraction of the time.
        if (i >= kPastTheBeesWindfall) {
            EXPECT_GE(tapper.business[i], idle.business[i] * 0.75) << "business " << i + 1;
        }
    }
    EXPECT_GE(reachedByBoth, 4u) << "an hour of play opens several businesses";
}

}  // namespace
