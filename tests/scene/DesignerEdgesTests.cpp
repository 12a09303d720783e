// Designer data at the edge of each range the data check accepts: the game started with it, played
// a little and closed writes a save that the next start loads with the same data, never one it
// refuses as damaged (which would start a new game and move the good save aside every time).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/Resources.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameHandler.h"
#include "game/core/RecordFields.h"
#include "tests/game/SceneFile.h"
#include "tests/scene/SceneFixture.h"

namespace scene::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct DesignerEdge {
    const char* name;
    std::function<void(json&)> edit;                 // the designer's value at its edge
    std::function<void(GameSceneTest&)> play = {};   // what play does to it before the game closes
    std::function<void(GameSceneTest&)> check = {};  // after the second start
};

// The shipped designer data with one change, in a resource folder of its own; the rest of the
// resources are the shipped ones.
class DesignerEdgeTest : public GameSceneTest, public ::testing::WithParamInterface<DesignerEdge> {
public:
    void SetUp() override {
        Prepare();
        _previousRoot = engine::Resources::Root();
        _resources = folder.string() + "-resources";
        fs::create_directories(_resources);
        for (const auto& entry : fs::directory_iterator(_previousRoot)) {
            if (entry.path().filename() != "scene.json")
                fs::create_symlink(entry.path(), _resources / entry.path().filename());
        }
        json doc = game::testing::SceneFile();
        GetParam().edit(doc);
        std::ofstream(_resources / "scene.json") << doc.dump(1);
        engine::Resources::SetRoot(_resources);
    }
    void TearDown() override {
        Close();
        engine::Resources::SetRoot(_previousRoot);
        fs::remove_all(_resources);
        Restore();
    }

private:
    fs::path _previousRoot;
    fs::path _resources;
};

void PrintTo(const DesignerEdge& edge, std::ostream* out) {
    *out << edge.name;
}

void Rich(GameSceneTest&) {
    game::GameHandler::instance->SetBalance(1e300);
}

TEST_P(DesignerEdgeTest, ASaveWrittenWithTheDataLoadsWithIt) {
    Open();
    ASSERT_NE(game::PersistData::instance, nullptr) << "the data check refused the edge";
    ASSERT_EQ(game::PersistData::instance->lastLoad().source, "new game");
    if (GetParam().play) GetParam().play(*this);
    Seconds(2.0);
    Close();

    now =
        game::DateTime::FromUtcTicks(now.UtcTicks() + 90 * game::DateTime::TicksPerSecond, now.OffsetMinutes);
    Open();
    EXPECT_EQ(game::PersistData::instance->lastLoad().source, "save file");
    for (const auto& entry : fs::directory_iterator(folder / "userData"))
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    if (GetParam().check) GetParam().check(*this);
}

json FiveSteps(json steps, size_t count) {
    while (steps.size() < count) {
        json next = steps.back();
        next["price"] = next["price"].get<double>() * 10;
        next["multiplier"] = next["multiplier"].get<double>() + 1;
        steps.push_back(next);
    }
    return steps;
}

const DesignerEdge kEdges[] = {
    {"LongestCycle",
     [](json& d) {
         d["businesses"][0]["TimerInSeconds"] = game::kLongestCycleSeconds;
         d["businesses"][0]["BusinessCount"] = 1;
     }},
    {"TimerJustBeforeTheCycleEnds",
     [](json& d) {
         d["businesses"][0]["BusinessCount"] = 1;
         d["businesses"][0]["TimerCurrent"] = 1.4999;
     }},
    {"FifthPriceStepAtLevelFour",
     [](json& d) {
         d["managers"][0]["_upgrades"] = FiveSteps(d["managers"][0]["_upgrades"], 5);
         d["managers"][0]["ManagerUnlocked"] = true;
         d["managers"][0]["ManagerUpgradeLevel"] = 4;
         d["businesses"][0]["BusinessCount"] = 1;
     },
     {},
     [](GameSceneTest&) {
         EXPECT_EQ(game::PersistData::instance->ManagersHandler[0]->ManagerInfo->ManagerUpgradeLevel, 4);
     }},
    {"LongestPriceListAtTheTop",
     [](json& d) {
         d["managers"][1]["_upgrades"] = FiveSteps(d["managers"][1]["_upgrades"], game::kMostPriceSteps);
         d["managers"][1]["ManagerUnlocked"] = true;
         d["managers"][1]["ManagerUpgradeLevel"] = game::kHighestManagerLevel;
         d["businesses"][1]["BusinessCount"] = 1;
     },
     {},
     [](GameSceneTest&) {
         EXPECT_EQ(game::PersistData::instance->ManagersHandler[1]->ManagerInfo->ManagerUpgradeLevel,
                   game::kHighestManagerLevel);
     }},
    // With free stores of a price that never grows, buying stops at the most a save holds.
    {"MostStartingStoresThenOneMore",
     [](json& d) {
         d["businesses"][0]["BusinessCount"] = game::kMostStores;
         d["businesses"][0]["BaseCost"] = 0;
         d["businesses"][0]["CostMultiplier"] = 1;
     },
     [](GameSceneTest& t) { t.Business(0)->BuyStore(); },
     [](GameSceneTest& t) { EXPECT_EQ(t.Business(0)->BusinessInfo->BusinessCount, game::kMostStores); }},
    {"LastStoreBeforeTheMostReachesAMilestone",
     [](json& d) {
         d["businesses"][0]["BusinessCount"] = game::kMostStores - 1;
         d["businesses"][0]["BaseCost"] = 0;
         d["businesses"][0]["CostMultiplier"] = 1;
         d["businesses"][0]["TimerDivision"] = 1;
         d["businesses"][0]["TimerInSeconds"] = 0.0001;
     },
     [](GameSceneTest& t) { t.Business(0)->BuyStore(); }},
    // The upgrade triples the largest factor the designer may set.
    {"LargestProfitFactorUpgraded",
     [](json& d) {
         d["businesses"][0]["ProfitMultiplier"] = game::kMostDesignedProfitFactor;
         d["businesses"][0]["BusinessCount"] = 1;
     },
     [](GameSceneTest& t) {
         Rich(t);
         t.Business(0)->UnlockUpgrade();
     },
     [](GameSceneTest& t) {
         EXPECT_DOUBLE_EQ(t.Business(0)->BusinessInfo->ProfitMultiplier,
                          game::kMostDesignedProfitFactor * game::kUpgradeProfitFactor);
     }},
    {"CheapestStorePrices", [](json& d) { d["businesses"][2]["CostMultiplier"] = 1; }},
    // The low edges: nothing to pay, nothing earned, no milestones, a manager's factor of 0.
    {"EverythingAtZero",
     [](json& d) {
         auto& b = d["businesses"][0];
         b["BaseCost"] = 0;
         b["BaseProfit"] = 0;
         b["ProfitMultiplier"] = 0;
         b["TimerDivision"] = 0;
         b["BusinessCount"] = 1;
         d["managers"][0]["ProfitMultiplier"] = 0;
         d["upgrades"][0]["Cost"] = 0;
         d["upgrades"][0]["Description"] = "";
     },
     [](GameSceneTest& t) {
         t.Business(0)->BuyStore();
         t.Business(0)->UnlockUpgrade();
     }},
    // A cycle far below the fixed step, halved at every store.
    {"ShortestCycleHalvedAtEveryStore",
     [](json& d) {
         d["businesses"][0]["TimerInSeconds"] = 1e-30;
         d["businesses"][0]["TimerDivision"] = 1;
         d["businesses"][0]["BaseCost"] = 0;
     },
     [](GameSceneTest& t) {
         for (int i = 0; i < 3; ++i) t.Business(0)->BuyStore();
     }},
    {"LongestTexts",
     [](json& d) {
         d["businesses"][0]["Name"] = std::string(game::kMaxNameBytes - 2, 'b') + "\xc3\xa9";
         d["managers"][0]["ManagerName"] = std::string(game::kMaxNameBytes, 'm');
         d["upgrades"][0]["Name"] = std::string(game::kMaxNameBytes, 'u');
         d["upgrades"][0]["Description"] = std::string(game::kMaxDescriptionBytes, 'd');
     },
     {},
     [](GameSceneTest& t) { EXPECT_EQ(t.Business(0)->BusinessInfo->Name->size(), game::kMaxNameBytes); }},
    {"LargestAwards",
     [](json& d) {
         d["achievements"][1]["Quantity"] = game::kMostAwardQuantity;
         d["achievements"][1]["GemsReward"] = game::kMostAwardGems;
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, DesignerEdgeTest, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scene::testing
