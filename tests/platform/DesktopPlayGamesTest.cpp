/*
 * Checks the desktop game service, which signs a player in, ranks scores and records achievements,
 * and the JSON file that keeps them between runs. The service tests start their services on one
 * scratch folder, so dropping a service and starting another acts out a restart. Answers arrive in
 * callbacks run by MainThreadQueue, and the fixture's helpers drain it before they read the
 * answer. The later tests leave the service out: they encode a record, spoil either the record or
 * its text, and check the reason Decode gives for refusing it.
 */
#include "platform/DesktopPlayGames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/MainThreadQueue.h"
#include "platform/PlayGamesFile.h"
#include "tests/engine/ScratchFolder.h"

namespace platform {
namespace {

using engine::testing::ScratchFolder;

constexpr std::string_view kBoard = "meadowmere.income_per_second";
constexpr int64_t kDay = 86400;
constexpr int64_t kStart = 1796083200;  // 2026-12-01

// Binary mode gives the exact bytes, which the tests compare before and after. A file that cannot
// be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary and closes at the end of the statement, so the bytes are in the file
// before a service is started on it.
void WriteAll(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A desktop user and a calendar that moves a day at every look.
class PlayGamesService : public ::testing::Test {
protected:
    // The queue outlives a single test, so it is emptied before and after each one. TearDown runs
    // while the scratch folder and the calendar still exist.
    void SetUp() override { MainThreadQueue::Drain(); }
    void TearDown() override { MainThreadQueue::Drain(); }

    // Makes a new service on the same folder, which finds whatever the one before has written. A
    // user of nullopt stands for a desktop whose user name cannot be read.
    std::unique_ptr<DesktopPlayGames> Start(std::optional<std::string> user = "meadow") {
        DesktopPlayGames::Options o;
        o.userName = [user] { return user; };
        // The day moves before it is returned, so the first look gives kStart + kDay, 2 December.
        // Two looks never give the same date, which lets the tests tell a kept date from a new
        // one.
        o.now = [this] { return day += kDay; };
        auto service = std::make_unique<DesktopPlayGames>(folder.Path(), o);
        service->Activate();
        return service;
    }
    // Signs in as the player asks, and waits for the answer.
    bool SignIn(DesktopPlayGames& s, SignIn how = SignIn::Interactive) {
        // Stays empty until the callback has run, which tells an answer still to come from an
        // answer of false.
        std::optional<bool> answer;
        s.Authenticate(how, [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << "the answer comes on a later turn";
        MainThreadQueue::Drain();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(false);
    }
    // Sends one score and runs the queue until the answer is in. True means that the report was
    // accepted, even when it leaves the board unchanged.
    bool Report(DesktopPlayGames& s, int64_t score, std::string_view board = kBoard) {
        std::optional<bool> answer;
        s.ReportScore(score, board, [&](bool ok) { answer = ok; });
        MainThreadQueue::Drain();
        return answer.value_or(false);
    }
    bool Progress(DesktopPlayGames& s, std::string_view id, double percent) {
        std::optional<bool> answer;
        s.ReportProgress(id, percent, [&](bool ok) { answer = ok; });
        MainThreadQueue::Drain();
        return answer.value_or(false);
    }
    // Leaves out the dates, which depend on how often the calendar was looked at, so that the
    // tables need to list values only.
    static std::vector<int64_t> Values(const std::vector<LeaderboardScore>& scores) {
        std::vector<int64_t> out;
        for (const auto& s : scores) out.push_back(s.value);
        return out;
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; whatever follows damaged- in the name is left open.
    std::vector<std::filesystem::path> KeptAside() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
            if (e.path().filename().string().rfind("play-games.json.damaged-", 0) == 0)
                out.push_back(e.path());
        return out;
    }

    engine::ServiceScope scope;
    ScratchFolder folder;
    // The clock of each started service reads this through the fixture, so the dates go on rising
    // across restarts, and no service may outlive the fixture.
    int64_t day = kStart;
};

// ---- the best scores --------------------------------------------------------------------

struct BoardCase {
    const char* name;
    std::vector<int64_t> reported;
    std::vector<int64_t> board;  // best first
};

class BestScores : public PlayGamesService, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BestScores, AreKeptBestFirstAndSurviveARestart) {
    auto s = Start();
    ASSERT_TRUE(SignIn(*s));
    // A score too low for the board is accepted as well: the 5 sent after 10 to 100 answers true
    // and changes nothing.
    for (int64_t score : GetParam().reported) EXPECT_TRUE(Report(*s, score)) << score;
    EXPECT_EQ(Values(s->Scores(kBoard)), GetParam().board);
    // Copied before the service goes, with values and dates, to be compared with what the next one
    // reads.
    const auto kept = s->Scores(kBoard);
    s.reset();
    EXPECT_EQ(Start()->Scores(kBoard), kept) << "read back from the data folder, dates and all";
}

// The board holds ten different values: of 1 to 12 the two lowest drop off, and a 7 sent three
// times takes one row. Zero is a valid score, and the largest int64_t has to come back from the
// file without rounding. The last argument turns the case name into the test name, for which gtest
// takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BestScores,
                         ::testing::Values(BoardCase{"in_any_order", {5, 3, 9}, {9, 5, 3}},
                                           BoardCase{"ten_of_twelve",
                                                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                     {12, 11, 10, 9, 8, 7, 6, 5, 4, 3}},
                                           BoardCase{"below_the_ten_changes_nothing",
                                                     {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 5},
                                                     {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
                                           BoardCase{"a_score_again_is_listed_once", {7, 7, 3, 7}, {7, 3}},
                                           BoardCase{"zero_and_the_largest",
                                                     {0, std::numeric_limits<int64_t>::max()},
                                                     {std::numeric_limits<int64_t>::max(), 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayGamesService, AScoreKeepsTheDateItWasFirstReached) {
    auto s = Start();
    ASSERT_TRUE(SignIn(*s));
    ASSERT_TRUE(Report(*s, 40));
    const int64_t first = s->Scores(kBoard).at(0).time;
    ASSERT_TRUE(Report(*s, 40));  // again, later: no second row
    ASSERT_TRUE(Report(*s, 90));  // the next day
    // The calendar moves a day at each look, so a date exactly one day after the first shows that
    // the repeated 40 did not even ask for the time.
    EXPECT_EQ(s->Scores(kBoard), (std::vector<LeaderboardScore>{{90, first + kDay}, {40, first}}));
}

struct RefusedReport {
    const char* name;
    bool signedIn;
    int64_t score;
    std::string board;
};

class RefusedReports : public PlayGamesService, public ::testing::WithParamInterface<RefusedReport> {};

TEST_P(RefusedReports, AnswerFalseAndKeepNothing) {
    auto s = Start();
    if (GetParam().signedIn) {
        ASSERT_TRUE(SignIn(*s));
    }
    EXPECT_FALSE(Report(*s, GetParam().score, GetParam().board));
    EXPECT_TRUE(s->Scores(GetParam().board).empty());
}

// Each case is wrong in one point only, so no other check can be the one that refuses it. The
// signed-out report, for instance, has a good score and a good identifier.
INSTANTIATE_TEST_SUITE_P(Table, RefusedReports,
                         ::testing::Values(RefusedReport{"signed_out", false, 12, std::string(kBoard)},
                                           RefusedReport{"below_zero", true, -12, std::string(kBoard)},
                                           RefusedReport{"no_identifier", true, 12, ""},
                                           RefusedReport{"a_blank_in_the_identifier", true, 12,
                                                         "income per second"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayGamesService, AScoreThatCannotBeWrittenAnswersFalseAndTheBoardStaysAsItWas) {
    auto s = Start();
    ASSERT_TRUE(SignIn(*s));
    ASSERT_TRUE(Report(*s, 50));
    // A folder where the record goes: the write fails.
    std::filesystem::remove(folder / "play-games.json");
    std::filesystem::create_directory(folder / "play-games.json");
    // A file cannot be renamed over a folder, and a folder with something in it is not removed by
    // a plain delete either, so the write fails even if the way is cleared first.
    std::filesystem::create_directory(folder / "play-games.json" / "inside");
    engine::LogCapture log;
    EXPECT_FALSE(Report(*s, 80));
    // The board in memory has to agree with what was kept: an 80 shown now would be gone at the
    // next start.
    EXPECT_EQ(Values(s->Scores(kBoard)), (std::vector<int64_t>{50}));
    EXPECT_TRUE(log.Contains("the score is not kept"));
}

// ---- achievements -----------------------------------------------------------------------

TEST_F(PlayGamesService, ProgressNeverGoesBackAndAnUnlockKeepsItsDate) {
    auto s = Start();
    ASSERT_TRUE(SignIn(*s));
    EXPECT_TRUE(Progress(*s, "award_01", 40.0));
    EXPECT_TRUE(Progress(*s, "award_01", 100.0));
    // The date of reaching 100. The two reports after it come later on the calendar, so a date
    // written anew would differ from this one.
    const int64_t unlocked = s->Achievements().at(0).time;
    EXPECT_TRUE(Progress(*s, "award_01", 100.0));
    // Lower progress is answered with true, like a low score, but the kept 100 stays.
    EXPECT_TRUE(Progress(*s, "award_01", 10.0));
    EXPECT_EQ(s->Achievements(), (std::vector<AchievementProgress>{{"award_01", 100.0, unlocked}}));
    // NaN is neither below 0 nor above 100, so a check for those two alone would let it through.
    for (double bad : {-1.0, 100.5, std::nan("")}) EXPECT_FALSE(Progress(*s, "award_02", bad)) << bad;
    EXPECT_FALSE(Progress(*s, "award 02", 100.0));
    s.reset();
    // The list holds award_01 alone, so the refused reports for award_02 left nothing in the file
    // either.
    EXPECT_EQ(Start()->Achievements(), (std::vector<AchievementProgress>{{"award_01", 100.0, unlocked}}));
}

// ---- signing in and out -----------------------------------------------------------------

TEST_F(PlayGamesService, TheDesktopUserSignsInAndStaysSignedInUntilSigningOut) {
    auto s = Start();
    EXPECT_FALSE(s->IsAuthenticated()) << "nobody is signed in at the first start";
    EXPECT_FALSE(SignIn(*s, SignIn::Silent)) << "a quiet sign-in asks nobody";
    EXPECT_TRUE(SignIn(*s, SignIn::Interactive));
    EXPECT_EQ(s->PlayerName(), "meadow");

    // The new service is built before the assignment lets the old one go. It therefore reads what
    // was written at sign-in, not something saved when the old service ends.
    s = Start();
    EXPECT_TRUE(s->IsAuthenticated()) << "still signed in at the next start";
    EXPECT_EQ(s->SignOut(), std::nullopt);
    EXPECT_FALSE(s->IsAuthenticated());
    EXPECT_EQ(s->PlayerName(), "");
    // Signing out has to hold against a quiet sign-in; only an interactive one, as at the end of
    // this test, brings the player back.
    EXPECT_FALSE(SignIn(*s, SignIn::Silent)) << "an award does not sign a player in who signed out";

    s = Start();
    EXPECT_FALSE(s->IsAuthenticated()) << "the sign-out is remembered";
    EXPECT_TRUE(SignIn(*s, SignIn::Interactive));
}

TEST_F(PlayGamesService, WithoutTheUsersNameNobodySignsIn) {
    auto s = Start(std::nullopt);
    // Capturing begins after the start, so the message looked for below has to come from the
    // sign-in.
    engine::LogCapture log;
    EXPECT_FALSE(SignIn(*s));
    EXPECT_FALSE(s->IsAuthenticated());
    EXPECT_TRUE(log.Contains("the desktop user's name cannot be read"));
}

TEST_F(PlayGamesService, ScreensNeedASignedInPlayerAndTheGamesPresenter) {
    // Notes what it is asked to show and answers true, so an answer of false in this test comes
    // from the service itself.
    struct Presenter : PlayGamesPresenter {
        std::vector<std::string> shown;
        bool PresentLeaderboard(std::string_view id) override {
            shown.emplace_back(id);
            return true;
        }
        bool PresentAchievements() override {
            shown.emplace_back("achievements");
            return true;
        }
    };
    auto s = Start();
    Presenter presenter;
    EXPECT_FALSE(s->ShowLeaderboardUI(kBoard)) << "signed out";
    ASSERT_TRUE(SignIn(*s));
    EXPECT_FALSE(s->ShowAchievementsUI()) << "no presenter";
    // Registered long after the service was started, and the same service now finds it: the
    // presenter has to be looked up at each call, not once at the start.
    engine::Services::Refer<PlayGamesPresenter>(presenter);
    EXPECT_TRUE(s->ShowLeaderboardUI(kBoard));
    EXPECT_TRUE(s->ShowAchievementsUI());
    EXPECT_EQ(presenter.shown, (std::vector<std::string>{std::string(kBoard), "achievements"}));
}

struct NameCase {
    const char* name;
    std::string raw;
    // Holds nullopt when nothing that can be shown is left of the raw name.
    std::optional<std::string> shown;
};

class ShownNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShownNames, AreBoundedWholeCharactersWithoutControls) {
    EXPECT_EQ(DesktopPlayGames::ShownName(GetParam().raw), GetParam().shown);
}

// The limit counts bytes, not letters: 31 letters and a two-byte one would make 33, so the last is
// dropped whole. In the broken name c3 opens a two-byte letter but an r follows, and ff occurs
// nowhere in UTF-8; only those two bytes go and the letters around them stay. Of the colour code
// only the escape byte is a control character, so [31m remains.
INSTANTIATE_TEST_SUITE_P(
    Table, ShownNames,
    ::testing::Values(NameCase{"a_login_name", "meadow", "meadow"},
                      NameCase{"blanks_around", "  meadow ", "meadow"},
                      NameCase{"control_characters_left_out", "mea\ndow\x1b[31m\x7f", "meadow[31m"},
                      NameCase{"long_cut_to_32_bytes", std::string(40, 'a'), std::string(32, 'a')},
                      // 31 bytes and then a two-byte letter: the letter does not fit whole.
                      NameCase{"cut_between_characters", std::string(31, 'a') + "\xc3\xa4",
                               std::string(31, 'a')},
                      NameCase{"utf8_kept", "J\xc3\xb6rg", "J\xc3\xb6rg"},
                      NameCase{"broken_utf8_left_out", "J\xc3rg\xff", "Jrg"},
                      NameCase{"nothing_left", " \t\n", std::nullopt}, NameCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the file ---------------------------------------------------------------------------

TEST_F(PlayGamesService, ADamagedFileIsKeptAsideLoggedAndAFreshBoardStarts) {
    // Cut off in the middle of the word true, so it is no longer JSON at all.
    const std::string damaged = "{\"version\": 1, \"signedIn\": tru";
    WriteAll(folder / "play-games.json", damaged);
    engine::LogCapture log;
    auto s = Start();
    // Moving the file aside is part of starting, before any score is sent. The test stops here if
    // there is none, because the next line takes the first entry.
    ASSERT_EQ(KeptAside().size(), 1u);
    EXPECT_EQ(ReadAll(KeptAside()[0]), damaged) << "nothing of it is lost";
    EXPECT_TRUE(log.Contains("is refused"));
    EXPECT_TRUE(s->Scores(kBoard).empty());
    ASSERT_TRUE(SignIn(*s));
    EXPECT_TRUE(Report(*s, 12));
    // The new record is written under the usual name, so a further start reads it like any other.
    EXPECT_EQ(Values(Start()->Scores(kBoard)), (std::vector<int64_t>{12}));
}

TEST_F(PlayGamesService, AFileThatCannotBeReadIsNeverWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    auto s = Start();
    ASSERT_TRUE(SignIn(*s));
    ASSERT_TRUE(Report(*s, 30));
    s.reset();
    const std::string before = ReadAll(folder / "play-games.json");
    // Replacing a file by a rename needs rights on the folder, not on the file. The service could
    // therefore still overwrite a record it was unable to read, and this test holds it back from
    // that.
    std::filesystem::permissions(folder / "play-games.json", std::filesystem::perms::none);
    s = Start();
    EXPECT_FALSE(s->IsAuthenticated());
    EXPECT_TRUE(SignIn(*s)) << "signed in for this run";
    // The player is signed in and the score is good, so the refusal is due to the unread file
    // alone.
    EXPECT_FALSE(Report(*s, 90));
    std::filesystem::permissions(folder / "play-games.json", std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadAll(folder / "play-games.json"), before);
    // A file that cannot be read is not taken for a damaged one: it stays under its own name.
    EXPECT_TRUE(KeptAside().empty());
}

// A record that Decode accepts: scores falling, identifiers unique, percentages and dates in
// range. The tables below reach for the second score and the second achievement, and Edited looks
// for the 900, so these have to stay when the record is changed.
PlayGamesRecord AGoodRecord() {
    PlayGamesRecord r;
    r.signedIn = true;
    r.leaderboards = {{std::string(kBoard), {{900, kStart + kDay}, {12, kStart}}}};
    r.achievements = {{"award_01", 100.0, kStart}, {"award_02", 40.0, kStart + 3 * kDay}};
    return r;
}

TEST(PlayGamesFileText, ReadsBackWhatItWrites) {
    const PlayGamesRecord r = AGoodRecord();
    const auto decoded = PlayGamesFile::Decode(PlayGamesFile::Encode(r));
    EXPECT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.record, r);
}

// Every record below is written with a checksum that matches it, so that each check is met on
// its own.
struct RefusedRecord {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*spoil)(PlayGamesRecord&);
    const char* why;
};

class RefusedRecords : public ::testing::TestWithParam<RefusedRecord> {};

TEST_P(RefusedRecords, AreRefusedWithTheirReason) {
    PlayGamesRecord r = AGoodRecord();
    GetParam().spoil(r);
    const auto decoded = PlayGamesFile::Decode(PlayGamesFile::Encode(r));
    EXPECT_NE(decoded.error.find(GetParam().why), std::string::npos) << decoded.error;
    // A refusal gives back a default record, so a caller gets no half-read scores or sign-in.
    EXPECT_EQ(decoded.record, PlayGamesRecord{});
}

// Encode takes a record as it stands, wrong order and excess included, which is what lets these
// cases get as far as Decode. Scores have to fall strictly, so 900 twice is refused for the same
// reason as a swapped pair. The date is the first second of the year 10000, one past the last
// allowed. A number in brackets in a reason counts from 0.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedRecords,
    ::testing::Values(
        RefusedRecord{"a_score_below_zero",
                      [](PlayGamesRecord& r) { r.leaderboards[0].scores[1].value = -1; },
                      "leaderboards[0]: score is out of range"},
        RefusedRecord{
            "scores_out_of_order",
            [](PlayGamesRecord& r) { std::swap(r.leaderboards[0].scores[0], r.leaderboards[0].scores[1]); },
            "scores[1] is not below the one before"},
        RefusedRecord{"a_score_twice", [](PlayGamesRecord& r) { r.leaderboards[0].scores[1].value = 900; },
                      "scores[1] is not below the one before"},
        RefusedRecord{"eleven_scores",
                      [](PlayGamesRecord& r) {
                          r.leaderboards[0].scores.clear();
                          // Counts down from 11 to 1, so the order is right and only the number of
                          // scores is one too many.
                          for (int i = 11; i > 0; --i) r.leaderboards[0].scores.push_back({i, kStart});
                      },
                      "scores holds more than 10"},
        RefusedRecord{"a_date_past_the_year_9999",
                      [](PlayGamesRecord& r) { r.leaderboards[0].scores[0].time = 253402300800; },
                      "time is out of range"},
        RefusedRecord{"a_board_twice",
                      [](PlayGamesRecord& r) { r.leaderboards.push_back(r.leaderboards[0]); },
                      "leaderboards[1]: its id is listed twice"},
        RefusedRecord{"an_identifier_with_a_slash",
                      [](PlayGamesRecord& r) { r.achievements[0].id = "../award"; },
                      "achievements[0]: id is not an identifier"},
        RefusedRecord{"an_award_twice", [](PlayGamesRecord& r) { r.achievements[1].id = "award_01"; },
                      "achievements[1]: its id is listed twice"},
        RefusedRecord{"progress_past_100", [](PlayGamesRecord& r) { r.achievements[1].percent = 100.5; },
                      "percent is not from 0 to 100"},
        RefusedRecord{"progress_below_0", [](PlayGamesRecord& r) { r.achievements[1].percent = -0.5; },
                      "percent is not from 0 to 100"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedText {
    const char* name;
    std::string text;
    const char* why;
};

class RefusedTexts : public ::testing::TestWithParam<RefusedText> {};

TEST_P(RefusedTexts, AreRefusedWithTheirReason) {
    const auto decoded = PlayGamesFile::Decode(GetParam().text);
    EXPECT_NE(decoded.error.find(GetParam().why), std::string::npos) << decoded.error;
}

// Changes the text after its checksum was made, and only at the first match. If the text looked
// for is not there, the good record comes back unchanged and decodes, so the case fails: a change
// in Encode's spacing or key names shows up that way.
std::string Edited(std::string_view from, std::string_view to) {
    std::string text = PlayGamesFile::Encode(AGoodRecord());
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The edited version and sign-in flag no longer match the checksum either, yet each expects its
// own reason, so Decode has to look at them before the checksum. A 901 would still be a valid best
// score, which leaves the checksum as the only thing to notice it. A misspelt checksum key counts
// as a missing one and is reported as a mismatch.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedTexts,
    ::testing::Values(
        RefusedText{"not_json", "{\"version\": 1, ", "not a JSON object"},
        RefusedText{"a_list", "[]", "not a JSON object"},
        RefusedText{"a_newer_version", Edited("\"version\": 1", "\"version\": 2"), "version 2 is not 1"},
        RefusedText{"no_sign_in_flag", Edited("\"signedIn\": true", "\"signedIn\": \"yes\""),
                    "signedIn is not true or false"},
        RefusedText{"a_score_edited_by_hand", Edited("900", "901"), "checksum does not match"},
        RefusedText{"no_checksum", Edited("\"checksum\"", "\"checksun\""), "checksum does not match"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
