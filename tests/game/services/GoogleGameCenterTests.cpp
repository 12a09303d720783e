/*
 * Checks the Play Games facade: how an income becomes a leaderboard score, what the leaderboard
 * and achievement requests do in different sign-in states, and how signing in and out is reported.
 * The facade's functions are static and find their service through engine::Services, so the
 * fixture registers a ScriptedPlayGames there before the test body runs. A test sets the script,
 * calls the facade, then reads back what the service recorded and what LogCapture holds. One table
 * of requests runs through five situations, so a new request needs one row and no new test.
 */
#include "game/services/GoogleGameCenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/ScriptedPlayGames.h"

using namespace game;
using platform::ScriptedPlayGames;

namespace {

// The value 2^63 - 1 has no exact double; converted to one it becomes 2^63. A range check made in
// doubles therefore has to count equality with it as past the range.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct ScoreCase {
    const char* name;
    double perSecond;
    int64_t score;
};

class LeaderboardScore : public ::testing::TestWithParam<ScoreCase> {};

// The fraction is cut, not rounded: 12.9 gives 12 and -12.9 gives -12, where a floor would give
// -13.
TEST_P(LeaderboardScore, IsTheIncomeCutTowardZeroWithinTheRangeOfALong) {
    EXPECT_EQ(GoogleGameCenter::ScoreOf(GetParam().perSecond), GetParam().score);
}

// Casting a NaN or an out-of-range double to int64_t is undefined in C++, so these rows pin the
// answers chosen before any cast: 0 for NaN, the nearest limit otherwise. Doubles just below 2^63
// lie 1024 apart, which makes 9223372036854774784 the last one that converts exactly; the next
// double, 2^63, already yields kMax.
INSTANTIATE_TEST_SUITE_P(
    Table, LeaderboardScore,
    ::testing::Values(ScoreCase{"fraction_cut", 12.9, 12}, ScoreCase{"whole", 12.0, 12},
                      ScoreCase{"zero", 0.0, 0}, ScoreCase{"below_one", 0.99, 0},
                      ScoreCase{"negative_toward_zero", -12.9, -12},
                      ScoreCase{"not_a_number", std::nan(""), 0},
                      ScoreCase{"the_last_business_past_the_range", 9.3e18, kMax},
                      ScoreCase{"within_the_range", 9.2e18, 9200000000000000000},
                      ScoreCase{"the_largest_double_below_2_63", 9223372036854774784.0, 9223372036854774784},
                      ScoreCase{"exactly_2_63", 9223372036854775808.0, kMax},
                      ScoreCase{"far_past", 1e30, kMax},
                      ScoreCase{"infinity", std::numeric_limits<double>::infinity(), kMax},
                      ScoreCase{"far_below", -1e30, kMin}),
    [](const auto& info) { return std::string(info.param.name); });

struct Facade : ::testing::Test {
    // Declared first, so it is built before the service and the log and destroyed after them.
    engine::ServiceScope scope;
    std::shared_ptr<ScriptedPlayGames> service = std::make_shared<ScriptedPlayGames>();
    engine::LogCapture log;
    // Registered under the interface type the facade looks up, while the fixture keeps the
    // scripted type to steer it and read its records.
    void SetUp() override { engine::Services::Set<platform::PlayGamesService>(service); }

    // Whether the log holds exactly this line.
    bool Logged(std::string_view line) const {
        for (const auto& l : log.Lines())
            if (l.text == line) return true;
        return false;
    }
};

// ---- the requests that need a signed-in player ------------------------------------------

struct RequestCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    std::function<void()> request;
    const char* failureLine;  // when the sign-in fails
    const char* successLine;  // when it runs and the service takes it (empty: none)
    int reports;              // what reaches the service when it runs
    int shows;
};

// An unlocked achievement reaches the service as a progress report, so it counts under reports
// just as a score does. The two show requests have no success line, hence their empty strings.
const RequestCase kRequests[] = {
    {"submit_score", [] { GoogleGameCenter::SubmitScore("board", 12); },
     "GoogleGameCenter::Score Submit Failed.", "GoogleGameCenter::Score Submit Success.", 1, 0},
    {"show_leaderboard", [] { GoogleGameCenter::showLeaderboard("board"); }, "Failed to Show LeaderBoard", "",
     0, 1},
    {"unlock_achievement", [] { GoogleGameCenter::unlockAchievement("award_01"); },
     "GoogleGameCenter::Achievement Unlocked Failed...", "GoogleGameCenter::Achievement Unlocked...", 1, 0},
    {"show_achievements", [] { GoogleGameCenter::showAcievements(); }, "Failed to Show Achievements...", "",
     0, 1},
};

// Facade already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SignedInRequests : public Facade, public ::testing::WithParamInterface<RequestCase> {
protected:
    int Reports() const {
        return static_cast<int>(service->ScoreReports().size() + service->ProgressReports().size());
    }
    int Shows() const {
        return static_cast<int>(service->LeaderboardsShown().size()) + service->AchievementsShown();
    }
};

// The player starts signed out, so the request has to sign in first, and the script makes that
// fail.
TEST_P(SignedInRequests, WithAFailingSignInLogTheirOwnLineAndStop) {
    service->FailSignIn(true);
    GetParam().request();
    EXPECT_EQ(service->SignIns(), (std::vector<platform::SignIn>{platform::SignIn::Silent}))
        << "a request signs in quietly, never in the player's face";
    EXPECT_TRUE(Logged(GetParam().failureLine)) << GetParam().failureLine;
    EXPECT_EQ(Reports() + Shows(), 0) << "nothing runs without a player";
}

TEST_P(SignedInRequests, AfterAQuietSignInRunOnce) {
    GetParam().request();
    EXPECT_EQ(service->SignIns().size(), 1u);
    EXPECT_EQ(Reports(), GetParam().reports);
    EXPECT_EQ(Shows(), GetParam().shows);
    // Looks at the first character to see whether a line is expected, so a row uses "" and never a
    // null pointer.
    if (*GetParam().successLine) {
        EXPECT_TRUE(Logged(GetParam().successLine));
    }
    EXPECT_FALSE(Logged(GetParam().failureLine));
}

TEST_P(SignedInRequests, ForASignedInPlayerRunAtOnce) {
    service->SetSignedIn(true);
    GetParam().request();
    EXPECT_TRUE(service->SignIns().empty());
    EXPECT_EQ(Reports(), GetParam().reports);
    EXPECT_EQ(Shows(), GetParam().shows);
}

// The player is signed in, so the failure comes from the request itself; it is reported with the
// same line as a failed sign-in.
TEST_P(SignedInRequests, WhenTheServiceRefusesLogTheFailure) {
    service->SetSignedIn(true);
    service->FailRequests(true);
    GetParam().request();
    EXPECT_TRUE(Logged(GetParam().failureLine)) << GetParam().failureLine;
}

TEST_P(SignedInRequests, WithoutAServiceLogTheirOwnLine) {
    engine::Services::Reset<platform::PlayGamesService>();
    GetParam().request();
    EXPECT_TRUE(Logged(GetParam().failureLine)) << GetParam().failureLine;
}

INSTANTIATE_TEST_SUITE_P(Table, SignedInRequests, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- sign-in and sign-out ----------------------------------------------------------------

TEST_F(Facade, BeginSignInActivatesAsksThePlayerAndSaysHowItWent) {
    struct Case {
        const char* what;
        bool signedIn;
        bool fails;
        std::vector<platform::SignIn> asked;
        const char* line;  // the answer's line; empty when nothing is asked
        std::vector<bool> answers;
    };
    const Case cases[] = {
        {"signed out, it works",
         false,
         false,
         {platform::SignIn::Interactive},
         "GoogleGameCenter::Signed In...",
         {true}},
        {"signed out, it fails",
         false,
         true,
         {platform::SignIn::Interactive},
         "GoogleGameCenter::Failed to In...",
         {false}},
        {"already signed in: nothing asked", true, false, {}, "", {}},
    };
    // Activations and sign-ins add up inside a service, so each row registers a new one. The log
    // belongs to the fixture and outlives the row, so it is cleared too; otherwise a line from the
    // row before could satisfy the check.
    for (const Case& c : cases) {
        service = std::make_shared<ScriptedPlayGames>();
        engine::Services::Set<platform::PlayGamesService>(service);
        service->SetSignedIn(c.signedIn);
        service->FailSignIn(c.fails);
        log.Clear();
        // Collects the answers instead of keeping the last, so a callback run twice, or not run at
        // all, shows up. For a player already signed in the callback stays uncalled.
        std::vector<bool> answers;
        GoogleGameCenter::beginSignIn([&](bool ok) { answers.push_back(ok); });
        EXPECT_TRUE(Logged("GoogleGameCenter::Trying to SignIn...")) << c.what;
        EXPECT_EQ(service->ActivateCount(), 1) << c.what;
        EXPECT_EQ(service->SignIns(), c.asked) << c.what;
        if (*c.line) {
            EXPECT_TRUE(Logged(c.line)) << c.what;
        }
        EXPECT_EQ(answers, c.answers) << c.what;
    }
}

TEST_F(Facade, AFailedSignOutIsLoggedWithItsReason) {
    service->SetSignedIn(true);
    service->FailRequests(true);
    // An empty optional does not equal false, so the check below also fails when the callback
    // never runs.
    std::optional<bool> answer;
    GoogleGameCenter::signOut([&](bool ok) { answer = ok; });
    EXPECT_TRUE(Logged("GoogleGameCenter::Error While SignOuT scripted sign-out failure"));
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(GoogleGameCenter::isSignedIn());
}

// Award 7 is mapped and reported at 100.0, which is full progress. Award 3 has no entry, so it
// leaves a log line and no report: two calls, one report.
TEST_F(Facade, AnAwardIsReportedByTheIdentifierTheRegistrationGivesIt) {
    PlayGamesDesign design;
    design.achievements = {{1, "meadowmere.award_01"}, {7, "meadowmere.award_07"}};
    GoogleGameCenter::SetDesign(design);
    service->SetSignedIn(true);
    GoogleGameCenter::ReportAward(7);
    GoogleGameCenter::ReportAward(3);
    EXPECT_EQ(service->ProgressReports(),
              (std::vector<ScriptedPlayGames::ProgressReport>{{"meadowmere.award_07", 100.0}}));
    EXPECT_TRUE(log.Contains("the award 3 has no play-games identifier"));
}

}  // namespace
