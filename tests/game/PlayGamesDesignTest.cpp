// The game's registration with the play-games service in the designer data: the leaderboard's
// identifier and each award's, refused by field.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/core/DesignerData.h"
#include "game/services/PlayGamesDesign.h"
#include "tests/game/SceneFile.h"

namespace game {
namespace {

using nlohmann::json;
using testing::SceneFile;
using testing::SceneFilePath;

// The comma operator drops the result of the call and yields true, so the registration runs as a
// side effect of initialising this constant, before any test body. Without it the parser would
// meet a playGames section that nobody had registered here.
[[maybe_unused]] const bool kRegistered = (RegisterPlayGamesDesign(), true);

// The ASSERT leaves the test before r.Data is dereferenced on a failed load. The loop starts from
// the awards themselves, so an award added to the scene file without an identifier fails here.
TEST(PlayGamesDesign, TheSceneFileNamesTheLeaderboardAndEveryAward) {
    const auto r = LoadDesignerData(SceneFilePath());
    ASSERT_TRUE(r.Ok()) << r.Error.Message();
    const PlayGamesDesign& d = r.Data->Sections.Get<PlayGamesDesign>();
    EXPECT_EQ(d.leaderboard_earnings_per_second, "meadowmere.income_per_second");
    for (const AchievementModel& a : r.Data->Achievements)
        EXPECT_TRUE(d.IdOf(a.AchievementID).has_value()) << "award " << a.AchievementID << " is not reported";
}

struct BadRegistration {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(json&)> spoil;
    std::string refusedField;
};

// googletest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const BadRegistration& c, std::ostream* os) {
    *os << c.name;
}

class PlayGamesRefusals : public ::testing::TestWithParam<BadRegistration> {};

// The damage is done to a parsed copy and written back to text, so the refusal comes from the same
// reading path as a real document. Each case spoils one field, which makes the reported field
// unambiguous.
TEST_P(PlayGamesRefusals, NameTheField) {
    json doc = SceneFile();
    GetParam().spoil(doc);
    const auto r = ParseDesignerData(doc.dump(), "scene.json");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error.Field, GetParam().refusedField) << r.Error.Message();
}

// Indices in the expected field count from zero. For a repeated number or identifier the later
// entry is blamed: award 1 written into entry [1] is refused there, not at [0]. These cases rely
// on the scene file listing at least three awards.
INSTANTIATE_TEST_SUITE_P(
    Fields, PlayGamesRefusals,
    ::testing::Values(
        BadRegistration{
            "ABlankInTheBoard",
            [](json& d) { d["playGames"]["leaderboard_earnings_per_second"] = "income per second"; },
            "playGames.leaderboard_earnings_per_second"},
        BadRegistration{"AnEmptyBoard",
                        [](json& d) { d["playGames"]["leaderboard_earnings_per_second"] = ""; },
                        "playGames.leaderboard_earnings_per_second"},
        BadRegistration{
            "ABoardTooLong",
            [](json& d) { d["playGames"]["leaderboard_earnings_per_second"] = std::string(65, 'a'); },
            "playGames.leaderboard_earnings_per_second"},
        BadRegistration{"AnAwardNamedTwice",
                        [](json& d) { d["playGames"]["achievements"][1]["AchievementID"] = 1; },
                        "playGames.achievements[1].AchievementID"},
        BadRegistration{"AnAwardNumberZero",
                        [](json& d) { d["playGames"]["achievements"][0]["AchievementID"] = 0; },
                        "playGames.achievements[0].AchievementID"},
        BadRegistration{"AnIdentifierTwice",
                        [](json& d) { d["playGames"]["achievements"][2]["id"] = "meadowmere.award_01"; },
                        "playGames.achievements[2].id"},
        BadRegistration{"AnIdentifierWithASlash",
                        [](json& d) { d["playGames"]["achievements"][0]["id"] = "../award"; },
                        "playGames.achievements[0].id"},
        BadRegistration{"AMisspeltField", [](json& d) { d["playGames"]["leaderbord"] = "x"; },
                        "playGames.leaderbord"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
