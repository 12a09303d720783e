/*
 * Checks that a save holding a value outside its range is refused with a message naming the
 * record, the field and the value, and that values on the edge of a range still load. Table rows
 * each change a full game, which BadGame builds fresh for each test. The bad rows go through three
 * layers: CheckSaveRanges, then encoding and decoding, then a store that must fall back to its
 * backup. The edge rows must pass the first two. Manager levels are also checked against list
 * lengths passed in by the caller, apart from the fixed range.
 */
#include "game/core/SaveValidation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/Debug.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveFileStore.h"
#include "tests/game/SaveFixtures.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using savetest::MakeFullGame;
using savetest::ReadBytes;
using savetest::SameGame;

// NaN compares false with every number, so a check written as value < 0 would let it through; the
// rows that use it hold the checks to refusing it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();

// One value of a save set out of its range, and the sentence that names it.
struct BadValue {
    // Becomes part of the test name, so gtest needs it to be letters, digits or underscores and
    // different from the other rows of its table.
    const char* name;
    std::function<void(GameDataModel&)> apply;
    // The start of the expected message. A row may stop early, as the NaN timer does at the
    // opening bracket, to leave the range open. The edge rows leave it empty, and their test does
    // not read it.
    const char* detail;
};

// Indexes in the messages are zero-based list positions, not ids: Businesses[2] is the record with
// Id 3. The timer's limit depends on the record itself: the first business has a cycle of 1.5 s,
// so its timer may go up to 1.5000001, the next float above 1.5, and 1.75 is refused.
const BadValue kBadValues[] = {
    // The root.
    {"NegativeBalance", [](auto& g) { g.CurrentBalance = -0.5; }, "CurrentBalance is -0.5 (at least 0)"},
    {"NaNBalance", [](auto& g) { g.CurrentBalance = kNaN; }, "CurrentBalance is nan (at least 0)"},
    {"InfiniteBalance", [](auto& g) { g.CurrentBalance = kInf; }, "CurrentBalance is inf (at least 0)"},
    {"NegativeTotalBalance", [](auto& g) { g.TotalBalance = -1.0; }, "TotalBalance is -1 (at least 0)"},
    {"NaNTotalBalance", [](auto& g) { g.TotalBalance = kNaN; }, "TotalBalance is nan (at least 0)"},
    {"NegativeGems", [](auto& g) { g.TotalGems = -1; }, "TotalGems is -1 (at least 0)"},
    // A business.
    {"NegativeStoreCount", [](auto& g) { g.Businesses[2]->BusinessCount = -4; },
     "Businesses[2].BusinessCount is -4 (0 to 1000000000)"},
    // At a cost factor of 1 every store has a price, and the next purchase would overflow the count.
    {"MoreStoresThanCanBeBought", [](auto& g) { g.Businesses[2]->BusinessCount = INT32_MAX; },
     "Businesses[2].BusinessCount is 2147483647 (0 to 1000000000)"},
    {"NegativeBaseCost", [](auto& g) { g.Businesses[0]->BaseCost = -4.0; },
     "Businesses[0].BaseCost is -4 (at least 0)"},
    {"InfiniteBaseCost", [](auto& g) { g.Businesses[0]->BaseCost = kInf; },
     "Businesses[0].BaseCost is inf (at least 0)"},
    {"NegativeBaseProfit", [](auto& g) { g.Businesses[5]->BaseProfit = -1.5; },
     "Businesses[5].BaseProfit is -1.5 (at least 0)"},
    {"NaNBaseProfit", [](auto& g) { g.Businesses[5]->BaseProfit = kNaN; },
     "Businesses[5].BaseProfit is nan (at least 0)"},
    {"InfiniteBaseProfit", [](auto& g) { g.Businesses[5]->BaseProfit = -kInf; },
     "Businesses[5].BaseProfit is -inf (at least 0)"},
    {"NegativeProfitFactor", [](auto& g) { g.Businesses[1]->ProfitMultiplier = -3.0; },
     "Businesses[1].ProfitMultiplier is -3 (at least 0)"},
    {"NaNProfitFactor", [](auto& g) { g.Businesses[1]->ProfitMultiplier = kNaN; },
     "Businesses[1].ProfitMultiplier is nan (at least 0)"},
    {"ZeroCycle", [](auto& g) { g.Businesses[3]->TimerInSeconds = 0.0f; },
     "Businesses[3].TimerInSeconds is 0 (above 0, at most 524288)"},
    {"NegativeCycle", [](auto& g) { g.Businesses[3]->TimerInSeconds = -1.5f; },
     "Businesses[3].TimerInSeconds is -1.5 (above 0, at most 524288)"},
    {"InfiniteCycle", [](auto& g) { g.Businesses[3]->TimerInSeconds = kInff; },
     "Businesses[3].TimerInSeconds is inf (above 0, at most 524288)"},
    {"NaNCycle", [](auto& g) { g.Businesses[3]->TimerInSeconds = kNaNf; },
     "Businesses[3].TimerInSeconds is nan (above 0, at most 524288)"},
    // A float timer stepped by the fixed step never reaches the end of a longer cycle.
    {"CycleLongerThanATimerCounts", [](auto& g) { g.Businesses[3]->TimerInSeconds = 1e6f; },
     "Businesses[3].TimerInSeconds is 1000000 (above 0, at most 524288)"},
    {"TimerPastTheCycle", [](auto& g) { g.Businesses[0]->TimerCurrent = 1.75f; },
     "Businesses[0].TimerCurrent is 1.75 (0 to 1.5000001)"},
    {"NaNTimer", [](auto& g) { g.Businesses[0]->TimerCurrent = kNaNf; },
     "Businesses[0].TimerCurrent is nan ("},
    {"InfiniteTimer", [](auto& g) { g.Businesses[0]->TimerCurrent = -kInff; },
     "Businesses[0].TimerCurrent is -inf ("},
    // A clock set back leaves the timers alone, so no save holds a negative one; it would hold
    // its business still for as long.
    {"NegativeTimer", [](auto& g) { g.Businesses[0]->TimerCurrent = -86400.0f; },
     "Businesses[0].TimerCurrent is -86400 (0 to 1.5000001)"},
    {"TimerBackFurtherThanAnyClock", [](auto& g) { g.Businesses[0]->TimerCurrent = -1e12f; },
     "Businesses[0].TimerCurrent is -1000000000000 (0 to 1.5000001)"},
    {"ZeroCostFactor", [](auto& g) { g.Businesses[4]->CostMultiplier = 0.0f; },
     "Businesses[4].CostMultiplier is 0 (above 0)"},
    {"NegativeCostFactor", [](auto& g) { g.Businesses[4]->CostMultiplier = -1.07f; },
     "Businesses[4].CostMultiplier is -1.07 (above 0)"},
    {"NaNCostFactor", [](auto& g) { g.Businesses[4]->CostMultiplier = kNaNf; },
     "Businesses[4].CostMultiplier is nan (above 0)"},
    {"NegativeMilestoneStep", [](auto& g) { g.Businesses[15]->TimerDivision = -25; },
     "Businesses[15].TimerDivision is -25 (at least 0)"},
    // A manager.
    {"NegativeManagerLevel", [](auto& g) { g.Managers[3]->ManagerUpgradeLevel = -3; },
     "Managers[3].ManagerUpgradeLevel is -3 (0 to 3)"},
    {"ManagerLevelPastTheList", [](auto& g) { g.Managers[3]->ManagerUpgradeLevel = 4; },
     "Managers[3].ManagerUpgradeLevel is 4 (0 to 3)"},
    {"NegativeManagerFactor", [](auto& g) { g.Managers[7]->ProfitMultiplier = -1.5f; },
     "Managers[7].ProfitMultiplier is -1.5 (at least 0)"},
    {"InfiniteManagerFactor", [](auto& g) { g.Managers[7]->ProfitMultiplier = kInff; },
     "Managers[7].ProfitMultiplier is inf (at least 0)"},
    // An achievement.
    {"UnknownAchievementType", [](auto& g) { g.Achievements[1]->Type = static_cast<AchievmentType>(5); },
     "Achievements[1].Type is 5 (0 to 4)"},
    {"NegativeAchievementType", [](auto& g) { g.Achievements[1]->Type = static_cast<AchievmentType>(-1); },
     "Achievements[1].Type is -1 (0 to 4)"},
    {"UnknownRewardType", [](auto& g) { g.Achievements[2]->RType = static_cast<RewardType>(2); },
     "Achievements[2].RType is 2 (0 to 1)"},
    {"NegativeTarget", [](auto& g) { g.Achievements[4]->Quantity = -10; },
     "Achievements[4].Quantity is -10 (at least 0)"},
    {"NaNAmountTarget", [](auto& g) { g.Achievements[4]->AmountEarned = kNaN; },
     "Achievements[4].AmountEarned is nan (at least 0)"},
    {"NegativeGemReward", [](auto& g) { g.Achievements[6]->GemsReward = -5; },
     "Achievements[6].GemsReward is -5 (at least 0)"},
    {"InfiniteCashReward", [](auto& g) { g.Achievements[6]->CashReward = kInf; },
     "Achievements[6].CashReward is inf (at least 0)"},
    // A business upgrade.
    {"NegativeUpgradeCost", [](auto& g) { (*g.Upgrades)[9]->Cost = -35.0; },
     "Upgrades[9].Cost is -35 (at least 0)"},
    {"NaNUpgradeCost", [](auto& g) { (*g.Upgrades)[9]->Cost = kNaN; },
     "Upgrades[9].Cost is nan (at least 0)"},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadValue.
// Without it a failing test would print the raw bytes of the struct.
void PrintTo(const BadValue& bad, std::ostream* out) {
    *out << bad.name;
}

std::string BadValueName(const ::testing::TestParamInfo<BadValue>& info) {
    return info.param.name;
}

// The record, field and value of a refusal, without its range.
std::string Named(const BadValue& bad) {
    // Cuts before the first opening bracket that follows a space: "Managers[3].ManagerUpgradeLevel
    // is 4 (0 to 3)" becomes "Managers[3].ManagerUpgradeLevel is 4".
    const std::string detail = bad.detail;
    return detail.substr(0, detail.find(" ("));
}

std::shared_ptr<GameDataModel> BadGame(const BadValue& bad) {
    // Variant 3 differs from the variant 1 used as the good save below, so a load that returned
    // the wrong one would show.
    auto g = MakeFullGame(3);
    bad.apply(*g);
    return g;
}

class SaveValidationBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(SaveValidationBadValue, IsNamedWithItsRecordFieldAndRange) {
    // Shows that the untouched game passes, so the message below can only come from the row's
    // change.
    EXPECT_TRUE(CheckSaveRanges(*MakeFullGame(3)).empty());
    const std::string problem = CheckSaveRanges(*BadGame(GetParam()));
    // rfind with position 0 looks only at the start, which makes this a starts-with test. An empty
    // problem gives npos and fails, so a value that slips through is caught too.
    EXPECT_EQ(problem.rfind(GetParam().detail, 0), 0u) << problem;
}

TEST_P(SaveValidationBadValue, MakesAFileWithAGoodChecksumUndecodable) {
    // The bad value is encoded with the rest, not patched into finished bytes, so the checksum
    // covers it and cannot be the reason for the refusal.
    const auto decoded = SaveCodec::Decode(SaveCodec::Encode(*BadGame(GetParam())));
    EXPECT_EQ(decoded.Error, SaveDecodeError::NotAGameRecord);
    EXPECT_EQ(decoded.Data, nullptr);
    EXPECT_NE(decoded.Detail.find(Named(GetParam())), std::string::npos) << decoded.Detail;
}

// The store treats it like any damaged file: the previous save is used, the bad one kept aside.
TEST_P(SaveValidationBadValue, LoadsTheBackupAndKeepsTheFileAside) {
    savetest::TempFolder folder;
    SaveFileStore store(folder.Path().string() + "/userData", "/myGameData.dat");
    const auto good = MakeFullGame(1);
    ASSERT_TRUE(store.Save(*good));
    ASSERT_TRUE(store.Save(*BadGame(GetParam())));  // the good one becomes the backup
    // Taken before Load, which is expected to move the refused file away from this path.
    const auto badBytes = ReadBytes(store.FilePath());

    // Starts after both saves, so the message found below was logged during Load.
    engine::LogCapture log;
    const SaveLoadResult loaded = store.Load();
    // Fatal, because the next line dereferences Data; the size check further down guards
    // KeptAside[0] in the same way.
    ASSERT_EQ(loaded.Source, SaveSource::Backup);
    EXPECT_TRUE(SameGame(*loaded.Data, *good));
    EXPECT_TRUE(log.Contains(Named(GetParam())));
    ASSERT_EQ(loaded.KeptAside.size(), 1u);
    EXPECT_EQ(ReadBytes(loaded.KeptAside[0]), badBytes);
    EXPECT_FALSE(fs::exists(store.FilePath()));
}

INSTANTIATE_TEST_SUITE_P(Table, SaveValidationBadValue, ::testing::ValuesIn(kBadValues), BadValueName);

// Values at the edge of their range that play can write: none may cost the player a save.
const BadValue kEdgeValues[] = {
    {"NothingLeft", [](auto& g) { g.CurrentBalance = 0.0; }, ""},
    {"NegativeZeroBalance", [](auto& g) { g.CurrentBalance = -0.0; }, ""},
    {"NoGems", [](auto& g) { g.TotalGems = 0; }, ""},
    {"LockedBusiness", [](auto& g) { g.Businesses[0]->BusinessCount = 0; }, ""},
    {"MostStores", [](auto& g) { g.Businesses[0]->BusinessCount = kMostStores; }, ""},
    {"NoMilestones", [](auto& g) { g.Businesses[0]->TimerDivision = 0; }, ""},
    {"EarnsNothing", [](auto& g) { g.Businesses[0]->ProfitMultiplier = 0.0; }, ""},
    {"ShortestCycle",
     [](auto& g) {
         // Both values change together: the timer of 0.375 s that variant 3 starts with would lie
         // past a cycle of 0.25 s and be refused, which is not what this row is about.
         g.Businesses[0]->TimerInSeconds = 0.25f;
         g.Businesses[0]->TimerCurrent = 0.125f;
     },
     ""},
    {"LongestCycle", [](auto& g) { g.Businesses[0]->TimerInSeconds = kLongestCycleSeconds; }, ""},
    {"TimerAtTheCycleEnd", [](auto& g) { g.Businesses[0]->TimerCurrent = g.Businesses[0]->TimerInSeconds; },
     ""},
    // The time away adds to a timer in double precision and stores a float, which can round up
    // to the float just above the cycle's end.
    {"TimerRoundedPastTheCycleEnd",
     [](auto& g) {
         auto& b = *g.Businesses[0];
         // The second argument only gives the direction. From 1.5 towards 3 the result is the next
         // float up, about 1.5000001, which is the upper limit shown in the refused timer rows.
         b.TimerCurrent = std::nextafter(b.TimerInSeconds, 2.0f * b.TimerInSeconds);
     },
     ""},
    {"ManagerAtLevelZero", [](auto& g) { g.Managers[0]->ManagerUpgradeLevel = 0; }, ""},
    {"ManagerAtTheLastLevel", [](auto& g) { g.Managers[0]->ManagerUpgradeLevel = kHighestManagerLevel; }, ""},
    {"ManagerNotHired", [](auto& g) { g.Managers[0]->ProfitMultiplier = 0.0f; }, ""},
    {"FreeUpgrade", [](auto& g) { (*g.Upgrades)[0]->Cost = 0.0; }, ""},
    {"LastAchievementType", [](auto& g) { g.Achievements[0]->Type = AchievmentType::TapRewardsUnlocked; },
     ""},
    {"NoUpgradeList", [](auto& g) { g.Upgrades.reset(); }, ""},
};

class SaveValidationEdgeValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(SaveValidationEdgeValue, LoadsAsSaved) {
    const auto g = BadGame(GetParam());
    EXPECT_EQ(CheckSaveRanges(*g), "");
    const auto decoded = SaveCodec::Decode(SaveCodec::Encode(*g));
    ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
    // Equality treats -0.0 and 0.0 alike, so the negative zero row asks only that the save loads,
    // not that the sign survives.
    EXPECT_TRUE(SameGame(*decoded.Data, *g));
}

INSTANTIATE_TEST_SUITE_P(Table, SaveValidationEdgeValue, ::testing::ValuesIn(kEdgeValues), BadValueName);

// The levels against the scene's own price lists, for a scene whose lists differ in length.
struct LevelCase {
    const char* name;
    int32_t level;
    std::size_t steps;   // of manager 2's list
    const char* detail;  // empty when it fits
};

class SaveValidationSceneLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SaveValidationSceneLevel, IsCheckedAgainstThatManagersList) {
    const LevelCase& c = GetParam();
    auto g = MakeFullGame(3);
    // The other managers sit at level 0 with four steps each, so a complaint can only be about
    // manager 2, counted from zero.
    for (auto& m : g->Managers) m->ManagerUpgradeLevel = 0;
    g->Managers[2]->ManagerUpgradeLevel = c.level;
    std::vector<std::size_t> lengths(g->Managers.size(), 4);
    lengths[2] = c.steps;
    // The whole message is compared here, range included, because the upper end must follow the
    // list's length.
    EXPECT_EQ(CheckManagerLevels(*g, lengths), c.detail);
}

// The highest level is the number of steps less one: six steps allow level 5, two steps refuse
// level 2 with the range 0 to 1. Level 5 fits here although the fixed range in CheckSaveRanges
// ends at 3, as the two checks are separate. With no steps the level is not checked, so even 9
// passes.
const LevelCase kLevelCases[] = {
    {"FirstStep", 0, 4, ""},
    {"LastStepOfFour", 3, 4, ""},
    {"LastStepOfSix", 5, 6, ""},
    {"PastAListOfFour", 4, 4, "Managers[2].ManagerUpgradeLevel is 4 (0 to 3)"},
    {"PastAListOfTwo", 2, 2, "Managers[2].ManagerUpgradeLevel is 2 (0 to 1)"},
    {"Negative", -3, 4, "Managers[2].ManagerUpgradeLevel is -3 (0 to 3)"},
    {"NoListInTheScene", 9, 0, ""},
};

std::string LevelCaseName(const ::testing::TestParamInfo<LevelCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SaveValidationSceneLevel, ::testing::ValuesIn(kLevelCases), LevelCaseName);

TEST(SaveValidation, ASceneWithFewerManagersChecksOnlyThoseItHas) {
    auto g = MakeFullGame(3);
    g->Managers[10]->ManagerUpgradeLevel = 7;
    // Sixteen managers meet eight lengths. The first eight have levels 0 to 3 and fit four steps;
    // Managers[10] at level 7 lies past the end of the lengths, so it must be left out.
    const std::vector<std::size_t> eight(8, 4);
    EXPECT_EQ(CheckManagerLevels(*g, eight), "");
}

}  // namespace
}  // namespace game
