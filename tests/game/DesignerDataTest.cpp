/*
 * Tests the loading of the designer data: first the real scene file, then small documents that are
 * each wrong in one way. The scene tests check game balance as well as structure, so a change of
 * prices or cycles can fail them. The refusal tests start from ValidDocument, spoil it as a value,
 * as text or as a file on disk, and compare the file, field and reason reported. Values go through
 * ParseDesignerData, while files go through LoadDesignerData, whose refusals must also appear in
 * the log.
 */
#include "game/core/DesignerData.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Debug.h"
#include "tests/engine/ScratchFolder.h"

namespace game {
namespace {

using nlohmann::json;

// Built from the source folder given at compile time, so the tests find the file whatever folder
// they are started from.
const std::filesystem::path kScene = std::filesystem::path(MM_SOURCE_DIR) / "data" / "scene.json";

TEST(DesignerData, TheSceneFileLoads) {
    const auto r = LoadDesignerData(kScene);
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    const auto& d = *r.Data;
    // These have to stop the test on failure, because the loop below uses one index for all four
    // lists.
    ASSERT_EQ(d.Businesses.size(), 16u);
    ASSERT_EQ(d.Managers.size(), 16u);
    ASSERT_EQ(d.Upgrades.size(), 16u);
    ASSERT_EQ(d.BusinessIcons.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        const auto& b = d.Businesses[i];
        // Puts the name of the business into each failure message of this round, since the index
        // alone says little.
        SCOPED_TRACE(*b.Name);
        // One manager per business, pointing both ways, with hire and three levels.
        const auto& m = d.Managers[i];
        // The lists must also be in the same order: the manager, the upgrade and the picture at
        // position i all belong to the business at position i.
        EXPECT_EQ(m.Info.BusinessId, b.Id);
        EXPECT_EQ(b.ManagerID, m.Info.ManagerID);
        EXPECT_EQ(m._upgrades.size(), 4u);
        EXPECT_FALSE(m.Info.ManagerUnlocked);
        // Every business and manager has a picture of its own.
        EXPECT_TRUE(d.BusinessIcons[i].starts_with("art/business/")) << d.BusinessIcons[i];
        EXPECT_TRUE(m.Portrait.starts_with("art/managers/")) << m.Portrait;
        EXPECT_EQ(d.Upgrades[i].BusinessId, b.Id);
        // No stores are owned at the start. A count set in the file would give a new game stores
        // nobody has paid for.
        EXPECT_EQ(b.BusinessCount, 0);
        // Bounds for the growth of the price. At 1.07 a price doubles after about ten purchases,
        // at 1.15 after about five.
        EXPECT_GE(b.CostMultiplier, 1.07f);
        EXPECT_LE(b.CostMultiplier, 1.15f);
        if (i > 0) {
            // Each business opens later and runs longer than the one before.
            EXPECT_GT(b.BaseCost, d.Businesses[i - 1].BaseCost * 10);
            EXPECT_GT(b.TimerInSeconds, d.Businesses[i - 1].TimerInSeconds);
            // The first manager is left out of this check because it stands inside the condition
            // on i.
            EXPECT_GT(m._upgrades[1].multiplier, 1.0f);
        }
    }
}

// The awards run from the first minutes to weeks of play, over every kind of goal and reward.
TEST(DesignerData, TheAwardsCoverEveryKindAndTheWholeGame) {
    const auto r = LoadDesignerData(kScene);
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    const auto& d = *r.Data;
    ASSERT_GE(d.Achievements.size(), 40u);
    // Sets keep each value once, so their sizes tell how many different kinds of goal and reward
    // occur in the list.
    std::set<AchievmentType> kinds;
    std::set<RewardType> rewards;
    double mostCash = 0.0;
    int32_t mostStores = 0;
    for (const auto& a : d.Achievements) {
        kinds.insert(a.Type);
        rewards.insert(a.RType);
        // Progress belongs to the player, so no award may start out as reached or collected.
        EXPECT_FALSE(a.IsUnlocked || a.IsCollected);
        // Each kind of goal has its own number: AmountEarned counts for cash goals and Quantity
        // for the others. Reading them only for the matching kind keeps a default value out of the
        // maximum.
        if (a.Type == AchievmentType::ProfitEarned) mostCash = std::max(mostCash, a.AmountEarned);
        if (a.Type == AchievmentType::BusinessUpgrades) mostStores = std::max(mostStores, a.Quantity);
    }
    // Five kinds and two rewards are fixed numbers. A kind added to the game needs an award in the
    // scene file and a new number here.
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_EQ(rewards.size(), 2u);
    // The first award comes with the first store, which a new game can pay for.
    EXPECT_EQ(d.Achievements[0].Type, AchievmentType::BusinessUnlocked);
    // The quantity of 1 together with the price check below means the award is within reach of the
    // starting cash.
    EXPECT_EQ(d.Achievements[0].Quantity, 1);
    EXPECT_LE(d.Businesses[0].BaseCost, 5.0);
    // The last ones ask for the last business and for cash beyond its price.
    EXPECT_GE(mostCash, d.Businesses.back().BaseCost);
    EXPECT_GE(mostStores, 500);
}

// Works out the opening of a new game from the first business's numbers instead of playing it.
// Changing that business's price, profit or cycle moves the result, so all three have to be
// balanced together.
TEST(DesignerData, TheFirstMinutesFitTheTutorial) {
    const auto r = LoadDesignerData(kScene);
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    const auto& first = r.Data->Businesses[0];
    // A new game has 5 in cash: the first store is affordable at once.
    EXPECT_LE(first.BaseCost, 5.0);
    EXPECT_LE(first.TimerInSeconds, 2.0f);
    // Collecting by hand (a cycle plus a moment to tap) reaches 35, the upgrade hint, in about a minute,
    // and the first business's upgrade is then affordable.
    const double perCollect = first.BaseProfit * first.ProfitMultiplier;
    // What is left of the starting 5 after the first store counts towards the 35, and ceil is
    // needed because a cycle cannot be collected in part. For example, a price of 4 and a profit
    // of 1 leave 34 to earn, which takes 34 collections.
    const double collects = std::ceil((35.0 - (5.0 - first.BaseCost)) / perCollect);
    // Adds 0.3 seconds to each cycle for the tap. With 34 collections and a cycle of 1.5 seconds
    // this gives 34 x 1.8 = 61.2 seconds, between the limits of 40 and 75.
    const double seconds = collects * (first.TimerInSeconds + 0.3);
    EXPECT_GE(seconds, 40.0);
    EXPECT_LE(seconds, 75.0);
    // The hint appears at 35, so a higher price would point the player at something still out of
    // reach.
    EXPECT_LE(r.Data->Upgrades[0].Cost, 35.0);
    // The second-business lesson starts at 133: the second business is affordable then.
    EXPECT_LE(r.Data->Businesses[1].BaseCost, 133.0);
    // The first two hires are free, as the remote defaults say.
    EXPECT_EQ(r.Data->Managers[0]._upgrades[0].price, 0.0);
    EXPECT_EQ(r.Data->Managers[1]._upgrades[0].price, 0.0);
}

TEST(DesignerData, AMissingFileIsRefusedAndLogged) {
    // The capture has to exist before the load, as the refusal is logged while loading.
    engine::LogCapture log;
    const auto r = LoadDesignerData("/nonexistent/scene.json");
    EXPECT_FALSE(r.Ok());
    // No field is named when the file itself is the problem, so the message goes straight from the
    // path to the reason.
    EXPECT_EQ(r.Error.Message(), "/nonexistent/scene.json: cannot be opened");
    EXPECT_TRUE(log.Contains("Designer data refused: /nonexistent/scene.json"));
}

// A small valid document; each case breaks one thing.
json ValidDocument() {
    // Starts as null: the first push_back under a key turns it into a list, so the lists need no
    // setup.
    json doc;
    for (int i = 1; i <= 3; ++i) {
        // Businesses get the Ids 1 to 3 and managers 11 to 13. Keeping the ranges apart means that
        // mixing up the two kinds of Id cannot pass unnoticed.
        doc["businesses"].push_back({{"Id", i},
                                     {"Name", "Shop " + std::to_string(i)},
                                     {"BaseCost", 4 * i},
                                     {"BaseProfit", i},
                                     {"ProfitMultiplier", 1},
                                     {"ManagerID", 10 + i},
                                     {"TimerInSeconds", 1.5 * i},
                                     {"CostMultiplier", 1.07},
                                     {"TimerDivision", 25}});
        // Four steps are the fewest a manager may have. They mix both currencies and give each
        // step its own price, so a swapped step would show.
        json steps = json::array();
        steps.push_back({{"_buy", "Gems"}, {"price", 0}, {"multiplier", 1}});
        steps.push_back({{"_buy", "Cash"}, {"price", 100}, {"multiplier", 1.5}});
        steps.push_back({{"_buy", "Cash"}, {"price", 2000}, {"multiplier", 2}});
        steps.push_back({{"_buy", "Gems"}, {"price", 25}, {"multiplier", 3}});
        doc["managers"].push_back(
            {{"ManagerID", 10 + i}, {"BusinessId", i}, {"ManagerName", "M"}, {"_upgrades", steps}});
        doc["upgrades"].push_back({{"UpgradeId", i},
                                   {"BusinessId", i},
                                   {"Name", "U"},
                                   {"Description", "Triples it."},
                                   {"Cost", 35}});
    }
    doc["achievements"] = json::array();
    // The goal of 3 equals the number of businesses, the highest value allowed here. A case below
    // raises it to 4 to cross the limit.
    doc["achievements"].push_back({{"AchievementID", 1},
                                   {"Type", "BusinessUnlocked"},
                                   {"Quantity", 3},
                                   {"RType", "Gems"},
                                   {"GemsReward", 5}});
    // The second award uses the other goal number and the other reward, so the cases can spoil
    // either form.
    doc["achievements"].push_back({{"AchievementID", 2},
                                   {"Type", "ProfitEarned"},
                                   {"AmountEarned", 1e6},
                                   {"RType", "Cash"},
                                   {"CashReward", 2500}});
    return doc;
}

// Adds businesses, each with its manager and its upgrade, until there are `count`.
void GrowTo(json& doc, int count) {
    // Numbering goes on after the last existing Id: from three businesses to sixteen it adds 4 to
    // 16. If the document already has that many, nothing is added.
    for (int i = static_cast<int>(doc["businesses"].size()) + 1; i <= count; ++i) {
        // Copies the first entry and changes only its Ids, so the rest of the new business is as
        // valid as the first one. The original is left untouched.
        json b = doc["businesses"][0];
        b["Id"] = i;
        b["ManagerID"] = 10 + i;
        doc["businesses"].push_back(b);
        // The manager and the upgrade must be added in the same round, because a business without
        // them breaks the links the loader checks.
        json m = doc["managers"][0];
        m["ManagerID"] = 10 + i;
        m["BusinessId"] = i;
        doc["managers"].push_back(m);
        json u = doc["upgrades"][0];
        u["UpgradeId"] = i;
        u["BusinessId"] = i;
        doc["upgrades"].push_back(u);
    }
}

// The document leaves out the player's progress and the pictures, so this test shows which fields
// may be missing and what they become.
TEST(DesignerData, TheValidDocumentLoadsWithDefaultsForPlayState) {
    const auto r = ParseDesignerData(ValidDocument().dump(), "t.json");
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    EXPECT_EQ(r.Data->Businesses[2].BusinessCount, 0);
    // The third cycle is 1.5 x 3 = 4.5 seconds, which shows that the entries keep the order of the
    // file.
    EXPECT_FLOAT_EQ(r.Data->Businesses[2].TimerInSeconds, 4.5f);
    EXPECT_EQ(r.Data->Managers[1]._upgrades[3]._buy, _buyType::Gems);
    EXPECT_EQ(r.Data->Managers[1]._upgrades[1]._buy, _buyType::Cash);
    EXPECT_FLOAT_EQ(r.Data->Managers[1].Info.ProfitMultiplier, 1.0f);
    // An absent image name stays absent and does not become an empty text, unlike the manager's
    // portrait below.
    EXPECT_FALSE(r.Data->Upgrades[0].ImageName.has_value());
    // Without picture names the widgets draw their plain shapes.
    EXPECT_EQ(r.Data->BusinessIcons, std::vector<std::string>(r.Data->Businesses.size()));
    EXPECT_EQ(r.Data->Managers[0].Portrait, "");

    // Sixteen is the largest number accepted. The case with seventeen in the table below is the
    // other side of this limit.
    json sixteen = ValidDocument();
    GrowTo(sixteen, 16);
    const auto full = ParseDesignerData(sixteen.dump(), "t.json");
    ASSERT_TRUE(full.Ok()) << full.Error.Message();
    EXPECT_EQ(full.Data->Businesses.size(), 16u);
}

// One broken value. field is the full path with positions counted from 0, and reason is only a
// part of the text, so the rest of the wording may change without touching the table.
struct Broken {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* field;
    const char* reason;  // a fragment of the reason
};

class DesignerDataBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(DesignerDataBroken, IsRefusedWithFileFieldAndReason) {
    // Each case builds its own document, so a change made by one cannot reach another.
    json doc = ValidDocument();
    GetParam().breakIt(doc);
    const auto r = ParseDesignerData(doc.dump(), "data/scene.json");
    ASSERT_FALSE(r.Ok());
    // The name is only passed along for the messages: the text comes from memory and no such file
    // is opened.
    EXPECT_EQ(r.Error.File, "data/scene.json");
    // Some cases break a second rule as well. Giving the third business the Id 1 also leaves its
    // manager without a business, yet the repeated Id must be the one reported. The order of the
    // loader's checks is therefore part of what is tested here.
    EXPECT_EQ(r.Error.Field, GetParam().field);
    // An empty fragment matches any text, so a case with an empty reason checks only the field.
    EXPECT_NE(r.Error.Reason.find(GetParam().reason), std::string::npos) << r.Error.Reason;
    // The message shown to the designer has to name the field too. For an error at the root the
    // field is empty and this check passes by itself.
    EXPECT_NE(r.Error.Message().find(GetParam().field), std::string::npos);
}

// Many cases stand just past a limit: 65 bytes for a name of at most 64, 257 for a description of
// at most 256, an autosave at 4 or 301 seconds for a range of 5 to 300. Others depend on the
// numbers in ValidDocument: TimerCurrent 2 is too late because the first cycle lasts 1.5 seconds,
// and manager 12 is wrong for the first business because it runs business 2. Changing
// ValidDocument can therefore make a case valid or move its error to another field.
INSTANTIATE_TEST_SUITE_P(
    Table, DesignerDataBroken,
    ::testing::Values(
        Broken{"RootIsAList", [](json& d) { d = json::array(); }, "", "must be an object"},
        Broken{"NoBusinesses", [](json& d) { d.erase("businesses"); }, "businesses", "is missing"},
        Broken{"BusinessesNotAList", [](json& d) { d["businesses"] = 3; }, "businesses", "must be a list"},
        Broken{"BusinessNotAnObject", [](json& d) { d["businesses"][1] = "shop"; }, "businesses[1]",
               "must be an object"},
        Broken{"MissingCycle", [](json& d) { d["businesses"][2].erase("TimerInSeconds"); },
               "businesses[2].TimerInSeconds", "is missing"},
        Broken{"CostAsText", [](json& d) { d["businesses"][0]["BaseCost"] = "4"; }, "businesses[0].BaseCost",
               "must be a number, not a text"},
        Broken{"IdWithFraction", [](json& d) { d["businesses"][0]["Id"] = 1.5; }, "businesses[0].Id",
               "whole number"},
        Broken{"HugeDivision", [](json& d) { d["businesses"][1]["TimerDivision"] = 3000000000LL; },
               "businesses[1].TimerDivision", "out of range"},
        Broken{"ZeroCycle", [](json& d) { d["businesses"][2]["TimerInSeconds"] = 0; },
               "businesses[2].TimerInSeconds", "must be above 0"},
        Broken{"NegativeCycle", [](json& d) { d["businesses"][0]["TimerInSeconds"] = -1.5; },
               "businesses[0].TimerInSeconds", "must be above 0"},
        // Beyond these a save written with the data would be refused as damaged.
        Broken{"CycleLongerThanATimerCounts", [](json& d) { d["businesses"][0]["TimerInSeconds"] = 600000; },
               "businesses[0].TimerInSeconds", "at most 524288"},
        Broken{"MoreStoresThanASaveHolds", [](json& d) { d["businesses"][1]["BusinessCount"] = 2000000000; },
               "businesses[1].BusinessCount", "at most 1000000000"},
        Broken{"ProfitFactorThatTheUpgradeWouldTakePastASave",
               [](json& d) { d["businesses"][1]["ProfitMultiplier"] = 2e12; }, "businesses[1].ProfitMultiplier",
               "at most 1000000000000"},
        Broken{"ElevenPriceSteps",
               [](json& d) {
                   // Repeats the last of the four valid steps until there are eleven, one more
                   // than allowed. As each copy is valid in itself, only the length of the list
                   // can be refused.
                   auto& steps = d["managers"][0]["_upgrades"];
                   while (steps.size() < 11) steps.push_back(steps[3]);
               },
               "managers[0]._upgrades", "at most 10"},
        Broken{"NameLongerThanASaveHolds", [](json& d) { d["businesses"][0]["Name"] = std::string(65, 'n'); },
               "businesses[0].Name", "at most 64 bytes"},
        Broken{"ManagerNameLongerThanASaveHolds",
               [](json& d) { d["managers"][1]["ManagerName"] = std::string(65, 'm'); }, "managers[1].ManagerName",
               "at most 64 bytes"},
        Broken{"DescriptionLongerThanASaveHolds",
               [](json& d) { d["upgrades"][1]["Description"] = std::string(257, 'd'); }, "upgrades[1].Description",
               "at most 256 bytes"},
        Broken{"CycleBeyondFloat", [](json& d) { d["businesses"][0]["TimerInSeconds"] = 1e39; },
               "businesses[0].TimerInSeconds", "too large"},
        Broken{"NegativeCost", [](json& d) { d["businesses"][1]["BaseCost"] = -4; }, "businesses[1].BaseCost",
               "at least 0"},
        Broken{"NegativeProfit", [](json& d) { d["businesses"][1]["BaseProfit"] = -1; },
               "businesses[1].BaseProfit", "at least 0"},
        Broken{"AutosaveTooOften", [](json& d) { d["save"] = {{"autosaveSeconds", 4}}; }, "save.autosaveSeconds",
               "must be from 5 to 300"},
        Broken{"AutosaveTooRarely", [](json& d) { d["save"] = {{"autosaveSeconds", 301}}; },
               "save.autosaveSeconds", "must be from 5 to 300"},
        Broken{"SaveSoonNever", [](json& d) { d["save"] = {{"saveSoonSeconds", 11}}; }, "save.saveSoonSeconds",
               "must be from 0.1 to 10"},
        Broken{"SaveUnknownField", [](json& d) { d["save"] = {{"autosave", 30}}; }, "save.autosave", ""},
        Broken{"ShrinkingPrices", [](json& d) { d["businesses"][0]["CostMultiplier"] = 0.9; },
               "businesses[0].CostMultiplier", "at least 1"},
        Broken{"NegativeDivision", [](json& d) { d["businesses"][0]["TimerDivision"] = -25; },
               "businesses[0].TimerDivision", "at least 0"},
        Broken{"TimerPastItsCycle", [](json& d) { d["businesses"][0]["TimerCurrent"] = 2; },
               "businesses[0].TimerCurrent", "below TimerInSeconds"},
        Broken{"EmptyName", [](json& d) { d["businesses"][0]["Name"] = ""; }, "businesses[0].Name", "empty"},
        Broken{"FlagAsNumber", [](json& d) { d["businesses"][0]["UpgradeUnlocked"] = 1; },
               "businesses[0].UpgradeUnlocked", "true or false"},
        Broken{"RepeatedId", [](json& d) { d["businesses"][2]["Id"] = 1; }, "businesses[2].Id", "repeats"},
        Broken{"BusinessWithoutManager", [](json& d) { d["businesses"][1]["ManagerID"] = 99; },
               "businesses[1].ManagerID", "names no manager"},
        Broken{"NoManagers", [](json& d) { d.erase("managers"); }, "managers", "is missing"},
        Broken{"UnknownAwardKind", [](json& d) { d["achievements"][0]["Type"] = "Fishing"; },
               "achievements[0].Type", "must be one of"},
        Broken{"AwardKindAsNumber", [](json& d) { d["achievements"][0]["Type"] = 0; }, "achievements[0].Type",
               "text"},
        Broken{"UnknownReward", [](json& d) { d["achievements"][1]["RType"] = "Coins"; },
               "achievements[1].RType", "must be one of"},
        Broken{"AwardWithoutGoal", [](json& d) { d["achievements"][0].erase("Quantity"); },
               "achievements[0].Quantity", "is missing"},
        Broken{"ZeroGoal", [](json& d) { d["achievements"][0]["Quantity"] = 0; }, "achievements[0].Quantity",
               "at least 1"},
        Broken{"MoreBusinessesThanTheGameHas", [](json& d) { d["achievements"][0]["Quantity"] = 4; },
               "achievements[0].Quantity", "only 3"},
        Broken{"MoreManagersThanTheGameHas",
               [](json& d) {
                   // Changes the kind along with the quantity, because the limit depends on the
                   // kind: this goal is held against the three managers of the document.
                   d["achievements"][0]["Type"] = "HireManagers";
                   d["achievements"][0]["Quantity"] = 9;
               },
               "achievements[0].Quantity", "only 3"},
        Broken{"StoreGoalBeyondReach",
               [](json& d) {
                   // This kind of goal counts stores, so the number of businesses does not limit
                   // it. The quantity has to exceed a fixed maximum instead.
                   d["achievements"][0]["Type"] = "BusinessUpgrades";
                   d["achievements"][0]["Quantity"] = 2000000;
               },
               "achievements[0].Quantity", "at most"},
        Broken{"NoCashGoal", [](json& d) { d["achievements"][1]["AmountEarned"] = 0; },
               "achievements[1].AmountEarned", "above 0"},
        Broken{"TwoGoals", [](json& d) { d["achievements"][1]["Quantity"] = 3; }, "achievements[1].Quantity",
               "not read"},
        Broken{"NoGems", [](json& d) { d["achievements"][0]["GemsReward"] = 0; },
               "achievements[0].GemsReward", "at least 1"},
        Broken{"GemsOnACashAward", [](json& d) { d["achievements"][1]["GemsReward"] = 3; },
               "achievements[1].GemsReward", "not paid"},
        Broken{"NegativeCashReward", [](json& d) { d["achievements"][1]["CashReward"] = -1; },
               "achievements[1].CashReward", "above 0"},
        Broken{"AwardFlagsFromTheDesigner", [](json& d) { d["achievements"][0]["IsUnlocked"] = true; },
               "achievements[0].IsUnlocked", "not a field"},
        Broken{"RepeatedAwardId", [](json& d) { d["achievements"][1]["AchievementID"] = 1; },
               "achievements[1].AchievementID", "repeats"},
        Broken{"NoAwards", [](json& d) { d.erase("achievements"); }, "achievements", "is missing"},
        Broken{"ThreePriceSteps", [](json& d) { d["managers"][0]["_upgrades"].erase(3); },
               "managers[0]._upgrades", "at least 4"},
        Broken{"UnknownCurrency", [](json& d) { d["managers"][2]["_upgrades"][1]["_buy"] = "Coins"; },
               "managers[2]._upgrades[1]._buy", "\"Cash\" or \"Gems\""},
        Broken{"NegativePrice", [](json& d) { d["managers"][1]["_upgrades"][2]["price"] = -1; },
               "managers[1]._upgrades[2].price", "at least 0"},
        Broken{"ZeroFactor", [](json& d) { d["managers"][1]["_upgrades"][0]["multiplier"] = 0; },
               "managers[1]._upgrades[0].multiplier", "above 0"},
        Broken{"LevelBeyondTheList", [](json& d) { d["managers"][0]["ManagerUpgradeLevel"] = 4; },
               "managers[0].ManagerUpgradeLevel", "below the number of steps"},
        Broken{"ManagerOfNoBusiness", [](json& d) { d["managers"][2]["BusinessId"] = 42; },
               "managers[2].BusinessId", "names no business"},
        Broken{"RepeatedManager", [](json& d) { d["managers"][1]["ManagerID"] = 11; },
               "managers[1].ManagerID", "repeats"},
        Broken{"NoUpgrades", [](json& d) { d.erase("upgrades"); }, "upgrades", "is missing"},
        Broken{"NegativeUpgradeCost", [](json& d) { d["upgrades"][2]["Cost"] = -5; }, "upgrades[2].Cost",
               "at least 0"},
        Broken{"UpgradeWithoutName", [](json& d) { d["upgrades"][0].erase("Name"); }, "upgrades[0].Name",
               "is missing"},
        Broken{"UpgradeOfNoBusiness", [](json& d) { d["upgrades"][1]["BusinessId"] = 0; },
               "upgrades[1].BusinessId", "names no business"},
        Broken{"NoBusinessAtAll", [](json& d) { d["businesses"] = json::array(); }, "businesses",
               "at least one"},
        Broken{"SeventeenBusinesses", [](json& d) { GrowTo(d, 17); }, "businesses", "at most 16"},
        Broken{"ManagerOfAnotherBusiness", [](json& d) { d["businesses"][0]["ManagerID"] = 12; },
               "businesses[0].ManagerID", "runs business 2"},
        Broken{"TwoManagersForOneBusiness", [](json& d) { d["managers"][2]["BusinessId"] = 1; },
               "managers[2].BusinessId", "already has a manager"},
        Broken{"TwoOffersForOneBusiness", [](json& d) { d["upgrades"][2]["BusinessId"] = 2; },
               "upgrades[2].BusinessId", "already has an upgrade"},
        Broken{"MisspeltBusinessField", [](json& d) { d["businesses"][1]["BusinesCount"] = 5; },
               "businesses[1].BusinesCount", "not a field"},
        Broken{"MisspeltManagerField", [](json& d) { d["managers"][0]["ManagerUnlock"] = true; },
               "managers[0].ManagerUnlock", "not a field"},
        Broken{"MisspeltPriceStepField", [](json& d) { d["managers"][1]["_upgrades"][0]["Price"] = 3; },
               "managers[1]._upgrades[0].Price", "not a field"},
        Broken{"PictureOutOfTheDataFolder",
               [](json& d) { d["businesses"][1]["Icon"] = "art/../../etc/passwd"; }, "businesses[1].Icon",
               "only letters"},
        Broken{"AbsolutePicture", [](json& d) { d["managers"][0]["Portrait"] = "/art/managers/m"; },
               "managers[0].Portrait", "relative"},
        Broken{"PictureWithItsExtension", [](json& d) { d["managers"][2]["Portrait"] = "art/m.svg"; },
               "managers[2].Portrait", "only letters"},
        Broken{"EmptyPicturePart", [](json& d) { d["businesses"][0]["Icon"] = "art//b"; },
               "businesses[0].Icon", "relative"},
        Broken{"EmptyPicture", [](json& d) { d["businesses"][0]["Icon"] = ""; }, "businesses[0].Icon",
               "empty"},
        Broken{"PictureAsNumber", [](json& d) { d["businesses"][2]["Icon"] = 7; }, "businesses[2].Icon",
               "must be a text"},
        Broken{"OverlongPicture",
               [](json& d) { d["businesses"][0]["Icon"] = "art/" + std::string(200, 'a'); },
               "businesses[0].Icon", "at most 96"},
        Broken{"MisspeltUpgradeField", [](json& d) { d["upgrades"][0]["Unlock"] = true; },
               "upgrades[0].Unlock", "not a field"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text stops in the middle of an object. No value can be blamed for that, so the field stays
// empty and the reason has to explain it.
TEST(DesignerData, TextThatIsNotJsonIsRefused) {
    const auto r = ParseDesignerData("{ \"businesses\": [ {\"Id\": 1,", "data/scene.json");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error.Field, "");
    EXPECT_NE(r.Error.Reason.find("not valid JSON"), std::string::npos);
}

// Texts no JSON value can express; each is refused with the place of the fault.
struct BadText {
    const char* name;
    const char* replace;  // in the valid document's text
    const char* with;
    const char* field;
    const char* reason;
};

// Shows the case by name in the test output instead of as a row of pointers.
void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.name;
}

class DesignerDataBadText : public ::testing::TestWithParam<BadText> {};

TEST_P(DesignerDataBadText, IsRefusedWithFileFieldAndPlace) {
    // Writing with an indent puts each value on its own line and a space after the colon. The
    // patterns in the table contain that space, and the compact form without it would not match.
    std::string text = ValidDocument().dump(1);
    const std::size_t at = text.find(GetParam().replace);
    // Stops the case if the pattern is gone, for instance after a change to ValidDocument.
    // Otherwise the replacement below would get an invalid position.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string_view(GetParam().replace).size(), GetParam().with);
    // Declared outside the macro, because ASSERT_NO_THROW runs its statement in a block of its own
    // and the result is needed afterwards.
    DesignerDataResult r;
    // The JSON library reports a number too large for a double by throwing. The loader has to turn
    // that into an ordinary refusal, so an exception that gets out fails the test.
    ASSERT_NO_THROW(r = ParseDesignerData(text, "data/scene.json"));
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error.File, "data/scene.json");
    EXPECT_EQ(r.Error.Field, GetParam().field);
    EXPECT_NE(r.Error.Reason.find(GetParam().reason), std::string::npos) << r.Error.Reason;
}

// 1e309 is above the largest double, about 1.8e308. The pattern for the cost begins with a
// quotation mark so that it cannot match inside BaseCost. CutShort removes a key but leaves its
// colon, which is a fault of syntax with no field to name, so only the line is expected.
INSTANTIATE_TEST_SUITE_P(Table, DesignerDataBadText,
                         ::testing::Values(BadText{"CostBeyondADouble", "\"BaseCost\": 4",
                                                   "\"BaseCost\": 1e309", "businesses[0].BaseCost",
                                                   "number overflow"},
                                           BadText{"NegativeCostBeyondADouble", "\"Cost\": 35",
                                                   "\"Cost\": -1e400", "upgrades[0].Cost", "line "},
                                           BadText{"CutShort", "\"managers\"", "", "", "line "}),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that are not a designer file at all: refused by what they are, never read whole.
struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
};

// Prints the name, as neither the function nor the raw struct would tell which case failed.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class DesignerDataBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(DesignerDataBadFile, IsRefusedAndLogged) {
    // A folder for this case alone, so the link, the pipe and the folder made under the same name
    // cannot collide.
    engine::testing::ScratchFolder scratch;
    const auto file = scratch / "scene.json";
    GetParam().make(file);
    // Begins after the file is made, so it holds what the load itself logs.
    engine::LogCapture log;
    const auto r = LoadDesignerData(file);
    ASSERT_FALSE(r.Ok());
    // The error carries the path as it was passed in. For the link this is the name of the link
    // and not of the device behind it.
    EXPECT_EQ(r.Error.File, file.string());
    EXPECT_NE(r.Error.Reason.find(GetParam().reason), std::string::npos) << r.Error.Reason;
    EXPECT_TRUE(log.Contains("Designer data refused: " + file.string()));
}

// Reading these would not just fail: /dev/zero has no end, and opening a named pipe for reading
// normally waits until something opens it for writing. They have to be recognised by their kind
// before any content is read, or the test would hang.
INSTANTIATE_TEST_SUITE_P(
    Files, DesignerDataBadFile,
    ::testing::Values(
        BadFile{"HundredMegabytes",
                [](const std::filesystem::path& f) {
                    // The stream is a temporary, so it is flushed and closed at the end of this
                    // statement. The file must be complete before its size is changed on the next
                    // line.
                    std::ofstream(f) << ValidDocument().dump();
                    // 100u << 20 is 104,857,600 bytes, 25 times the limit of 4,194,304. Growing
                    // the file this way fills it with zero bytes without the test having to write
                    // them.
                    std::filesystem::resize_file(f, 100u << 20);
                },
                "larger than 4194304 bytes"},
        BadFile{"LinkToDevZero",
                [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
                "a device"},
        BadFile{"NamedPipe", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0600); },
                "a named pipe"},
        BadFile{"Folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                "a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
