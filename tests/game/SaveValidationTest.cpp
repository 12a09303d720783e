/*
 * Checks the limits on a save's values and texts with tables of small edits to an otherwise good
 * game. An out-of-range value must be refused by the range check itself, by the codec although the
 * file is intact, and by the store, which then falls back to the previous save. Values at the edge
 * of a range must come back unchanged, and an over-long text is cut while the rest of the save
 * loads. Writing does not refuse these values, which is what lets the tests put them into files.
 */
#include "game/core/SaveValidation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <fmt/format.h>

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

// NaN makes every ordering comparison false, so a check that only asks whether a value is below
// its minimum would let it pass. The NaN rows make sure that the range check turns it down too.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Float fields get float constants, so the value is stored without a narrowing conversion.
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();

// One value of a save set out of its range, and the sentence that names it.
struct BadValue {
    const char* name;
    // Changes a freshly built full game in place. The indexes used in the rows rely on its 16
    // businesses, managers and upgrades and its 12 achievements.
    std::function<void(GameDataModel&)> apply;
    // Compared as the start of the message, so a row may stop early, as the NaN timer does at the
    // opening bracket. Rows for allowed values leave it empty.
    const char* detail;
};

// The messages give the field, its value and then the range. A timer's upper limit depends on its
// own cycle: the first business has a cycle of 1.5 seconds, and the next float above that prints
// as 1.5000001, so 1.75 is out of range.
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
     "Businesses[1].ProfitMultiplier is -3 (0 to 3000000000000)"},
    {"NaNProfitFactor", [](auto& g) { g.Businesses[1]->ProfitMultiplier = kNaN; },
     "Businesses[1].ProfitMultiplier is nan (0 to 3000000000000)"},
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
     "Managers[3].ManagerUpgradeLevel is -3 (0 to 9)"},
    {"ManagerLevelPastTheLongestList", [](auto& g) { g.Managers[3]->ManagerUpgradeLevel = 10; },
     "Managers[3].ManagerUpgradeLevel is 10 (0 to 9)"},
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

// GoogleTest finds this through the argument's type and prints the row's name in failures, in
// place of the raw bytes of the struct.
void PrintTo(const BadValue& bad, std::ostream* out) {
    *out << bad.name;
}

std::string BadValueName(const ::testing::TestParamInfo<BadValue>& info) {
    // Names become part of the test's name, so they must be unique in their table and made of
    // letters, digits and underscores.
    return info.param.name;
}

// The record, field and value of a refusal, without its range.
std::string Named(const BadValue& bad) {
    const std::string detail = bad.detail;
    // "TotalGems is -1 (at least 0)" becomes "TotalGems is -1". Without a bracket, find returns
    // npos and the whole text is kept. The codec and store tests look for this shorter form inside
    // longer messages.
    return detail.substr(0, detail.find(" ("));
}

std::shared_ptr<GameDataModel> BadGame(const BadValue& bad) {
    // A new game per call, so one row's edit cannot reach another test. With variant 3 the first
    // business has its timer at 0.375 of a 1.5 second cycle, which matters to rows that shorten
    // the cycle.
    auto g = MakeFullGame(3);
    bad.apply(*g);
    return g;
}

class SaveValidationBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(SaveValidationBadValue, IsNamedWithItsRecordFieldAndRange) {
    // The unedited game has to pass first; otherwise the problem found next could come from the
    // fixture and not from the row's edit.
    EXPECT_TRUE(CheckSaveRanges(*MakeFullGame(3)).empty());
    const std::string problem = CheckSaveRanges(*BadGame(GetParam()));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the expected text and allows more after it.
    EXPECT_EQ(problem.rfind(GetParam().detail, 0), 0u) << problem;
}

TEST_P(SaveValidationBadValue, MakesAFileWithAGoodChecksumUndecodable) {
    // The checksum is computed over the bad value, so it matches, and only the check of the
    // decoded content can refuse the file.
    const auto decoded = SaveCodec::Decode(SaveCodec::Encode(*BadGame(GetParam())));
    EXPECT_EQ(decoded.Error, SaveDecodeError::NotAGameRecord);
    // A refused file yields no partly filled game that a caller could use by mistake.
    EXPECT_EQ(decoded.Data, nullptr);
    EXPECT_NE(decoded.Detail.find(Named(GetParam())), std::string::npos) << decoded.Detail;
}

// The store treats it like any damaged file: the previous save is used, the bad one kept aside.
TEST_P(SaveValidationBadValue, LoadsTheBackupAndKeepsTheFileAside) {
    savetest::TempFolder folder;
    SaveFileStore store(folder.Path().string() + "/userData", "/myGameData.dat");
    const auto good = MakeFullGame(1);
    ASSERT_TRUE(store.Save(*good));
    // The order of the two saves matters: the bad game goes last, so it is the main file and the
    // load meets it first.
    ASSERT_TRUE(store.Save(*BadGame(GetParam())));  // the good one becomes the backup
    // Taken now because the load renames the file; these bytes are compared with the copy put
    // aside.
    const auto badBytes = ReadBytes(store.FilePath());

    engine::LogCapture log;
    const SaveLoadResult loaded = store.Load();
    ASSERT_EQ(loaded.Source, SaveSource::Backup);
    EXPECT_TRUE(SameGame(*loaded.Data, *good));
    // The log must name the field and its value, since the player's game only shows that an older
    // save was loaded.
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
         // The timer has to shrink along with the cycle: the fixture's 0.375 would lie past a
         // cycle of 0.25, and the row would fail for the timer instead of testing the cycle.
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
         // The second argument only gives the direction, here upwards. For a cycle of 1.5 the
         // result is about 1.5000001, which is the highest timer value still accepted.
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
    // Comparing with an empty text, rather than testing for emptiness, puts the refusal itself
    // into the failure output.
    EXPECT_EQ(CheckSaveRanges(*g), "");
    const auto decoded = SaveCodec::Decode(SaveCodec::Encode(*g));
    ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
    // Acceptance alone is not enough: a value moved to its limit on the way would decode without
    // error but fail here. Negative and positive zero count as equal in this comparison.
    EXPECT_TRUE(SameGame(*decoded.Data, *g));
}

INSTANTIATE_TEST_SUITE_P(Table, SaveValidationEdgeValue, ::testing::ValuesIn(kEdgeValues), BadValueName);

// A text longer than its field allows, in a save that is otherwise good: the text is cut to its
// bound and said in the log; the save, and the player's progress, load.
struct LongText {
    const char* name;
    // Returns a reference to the field, so the same function sets the long text in one game and
    // reads the cut text from another.
    std::function<std::optional<std::string>&(GameDataModel&)> field;
    // Counted in bytes, not characters.
    std::size_t bound;
    // The text that the note about a cut must contain, with the record's index where the field
    // belongs to a list.
    const char* place;
};

// The return type "auto&" is needed: a lambda without it would return a copy, and the non-const
// reference that the field function promises cannot bind to that.
const LongText kLongTexts[] = {{"WorldName", [](GameDataModel& g) -> auto& {return g.WorldName;
}  // namespace
, kMaxNameBytes, "WorldName"
}  // namespace game
, {"CurrencyName", [](GameDataModel& g) -> auto& {return g.CurrencyName;
}
, kMaxNameBytes, "CurrencyName"
}
, {"BusinessName", [](GameDataModel& g) -> auto& {return g.Businesses[3]->Name;
}
, kMaxNameBytes, "Businesses[3].Name"
}
, {"ManagerName", [](GameDataModel& g) -> auto& {return g.Managers[15]->ManagerName;
}
, kMaxNameBytes, "Managers[15].ManagerName"
}
, {"UpgradeName", [](GameDataModel& g) -> auto& {return (*g.Upgrades)[0]->Name;
}
, kMaxNameBytes, "Upgrades[0].Name"
}
, {"UpgradeDescription", [](GameDataModel& g) -> auto& {return (*g.Upgrades)[1]->Description;
}
, kMaxDescriptionBytes, "Upgrades[1].Description"
}
, {"UpgradePicture", [](GameDataModel& g) -> auto& {return (*g.Upgrades)[2]->ImageName;
}
, kMaxPictureNameBytes, "Upgrades[2].ImageName"
}
, {"BootId", [](GameDataModel& g) -> auto& {return g.BootId;
}
, kMaxBootIdBytes, "BootId"
}
,
}
;

class SaveValidationLongText : public ::testing::TestWithParam<LongText> {};

TEST_P(SaveValidationLongText, IsCutToItsBoundAndTheSaveLoads) {
    const LongText& c = GetParam();
    // At the bound the text stays whole and no note is made; one byte more is cut back to the
    // bound with one note; 100000 bytes shows that the size of the excess does not matter.
    for (const std::size_t length : {c.bound, c.bound + 1, std::size_t{100000}}) {
        SCOPED_TRACE(length);
        auto g = MakeFullGame(2);
        c.field(*g) = std::string(length, 'x');
        const auto decoded = SaveCodec::Decode(SaveCodec::Encode(*g));
        ASSERT_TRUE(decoded.Ok()) << decoded.Detail;
        const auto& text = c.field(*decoded.Data);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->size(), std::min(length, c.bound));
        // One note is made for each cut text. The fixture's other texts are short, so a second
        // note would mean that a text within its bound was touched.
        EXPECT_EQ(decoded.Mended.size(), length > c.bound ? 1u : 0u);
        if (!decoded.Mended.empty()) {
            EXPECT_NE(decoded.Mended[0].find(c.place), std::string::npos);
        }
        // Everything else is as saved.
        c.field(*g) = text;
        // The expected game has just been given the cut text, so any difference left lies in some
        // other field.
        EXPECT_TRUE(SameGame(*decoded.Data, *g));
    }
}

// The store loads such a save as it is, not the backup, and says what it cut.
TEST_P(SaveValidationLongText, TheStoreLoadsTheSaveItselfAndSaysWhatWasCut) {
    savetest::TempFolder folder;
    SaveFileStore store(folder.Path().string() + "/userData", "/myGameData.dat");
    // Provides a good backup. Without one, loading the main file would not show that the store
    // preferred it to an older save.
    ASSERT_TRUE(store.Save(*MakeFullGame(1)));
    auto g = MakeFullGame(2);
    GetParam().field(*g) = std::string(100000, 'x');
    ASSERT_TRUE(store.Save(*g));
    engine::LogCapture log;
    const SaveLoadResult loaded = store.Load();
    EXPECT_EQ(loaded.Source, SaveSource::Main);
    // A cut text is mended, not damage, so the file stays where it is.
    EXPECT_TRUE(loaded.KeptAside.empty());
    EXPECT_TRUE(log.Contains(GetParam().place));
    ASSERT_TRUE(loaded.Data);
    // Read from the loaded game: the cut applies to what the player gets, not only to the message
    // in the log.
    EXPECT_EQ(GetParam().field(*loaded.Data)->size(), GetParam().bound);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveValidationLongText, ::testing::ValuesIn(kLongTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// A cut never splits a character: the text stays valid UTF-8.
TEST(SaveValidation, ACutEndsBetweenCharacters) {
    auto g = MakeFullGame(2);
    // Leaves room for one byte, while the next character takes three.
    std::string name(kMaxNameBytes - 1, 'a');
    name += "\xe2\x82\xac\xe2\x82\xac";  // two euro signs across the bound
    g->Businesses[0]->Name = name;
    // Works on the game in place and returns one note per text it shortened.
    const std::vector<std::string> notes = CutLongTexts(*g);
    ASSERT_EQ(notes.size(), 1u);
    // The note gives the old length, here the bound plus 5, and the bound itself. The text that is
    // left can be a little shorter than that bound.
    EXPECT_EQ(notes[0],
              fmt::format("Businesses[0].Name had {} bytes; cut to {}", name.size(), kMaxNameBytes));
    // A cut exactly at the bound would keep only the first byte of the first euro sign. The cut
    // steps back to the character's start, so the text ends one byte below the bound.
    EXPECT_EQ(*g->Businesses[0]->Name, std::string(kMaxNameBytes - 1, 'a'));
}

}  // namespace
}  // namespace game
