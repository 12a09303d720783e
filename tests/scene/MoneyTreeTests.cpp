// The money tree in the whole game scene, tapped where it is drawn: the streak's payouts and
// its end, one payout per tap at any frame rate, taps through a dialog, when the tree shows,
// and the tap count across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Text.h"
#include "game/audio/SoundCues.h"
#include "game/business/BusinessHandler.h"
#include "game/core/DateTime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/screen/GameUI.h"
#include "game/screen/MoneyTreeHandler.h"
#include "game/screen/MoneyTreeUi.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"
#include "tests/scene/SceneFixture.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFirstPayout = 16.0;  // the scene's _landNumber (2) + 14
constexpr std::string_view kTree = "GameUI/MoneyTree";

struct MoneyTreeFixture : scene::testing::GameSceneTest {
    // Starts at zero in each test, since the test framework builds a new fixture object for each
    // one. Only the handler set in Open() raises it, so it carries on counting if a test closes
    // and reopens the scene.
    int treeSounds = 0;

    // The preferences are kept on disk, and each test opens the scene the way it needs.
    void SetUp() override {
        // The scene is not opened here. The preference store is, so a test can write the values it
        // needs before it calls Open() itself, as OpenWithTheTree() and the stored count tests do.
        Prepare();
        std::filesystem::create_directories(folder);
        engine::PlayerPrefs::OpenInDataFolder(folder);
        AnsweredConsentBefore();
    }
    // The scene closes before the services it used are dropped. The sound handler must go here
    // too: its callback holds a pointer to this fixture, which is destroyed after TearDown().
    void TearDown() override {
        Close();
        engine::Services::Reset<game::SoundCueHandler>();
        engine::Services::Reset<engine::PreferenceStore>();
        Restore();
    }
    void Open() {
        GameSceneTest::Open();
        // Set once the base class has opened the scene, so this counter is the handler in place
        // when the taps begin. The comparison adds 1 for the tree's cue and 0 for another one.
        engine::Services::Set<game::SoundCueHandler>(std::make_shared<game::SoundCueFunction>(
            [this](SoundCue cue) { treeSounds += cue == SoundCue::MoneyTreeFX; }));
    }
    // A new game in which the tree already shows, and nothing but the tree pays.
    void OpenWithTheTree() {
        // Written before Open(), so that the scene finds the flag when it starts; the assertion
        // after it checks that the tree came up from the preference alone.
        engine::PlayerPrefs::SetString(Prefs::showMoneyTree.key, kYes);
        Open();
        ASSERT_TRUE(TreeShown());
    }

    bool TreeShown() const {
        const GameObject* tree = Find(kTree);
        return tree && tree->activeInHierarchy();
    }
    MoneyTreeUi& Ui() const { return *Find(kTree)->GetComponent<MoneyTreeUi>(); }
    // The power rests at 1 and is expected to rise by 1 with each streak tap. A tap made at power
    // p pays 15 + p: the first pays 16 and leaves the power at 2, the tenth pays 25 and leaves it
    // at 11.
    float Power() const { return Find(kTree)->GetComponent<MoneyTreeHandler>()->MoneyTreeInfo->_profitPower; }
    double Balance() const { return GameHandler::instance->CurrentBalance(); }
    std::string Label() const {
        return Find("GameUI/MoneyTree/ProfitBar/ProfitText")->GetComponent<engine::Text>()->text();
    }
    bool CashFalls() const { return Find("GameUI/MoneyTree/CashAnimation")->activeSelf(); }
    // Reads the preference, not the counter the tree's interface holds, so a tap that was counted
    // but not stored fails the tests that use this.
    int StoredTaps() const {
        return engine::PlayerPrefs::GetInt(Prefs::tapCounterForReward.key, Prefs::tapCounterForReward.absent);
    }

    engine::Vec2 TreeCentre() const {
        const engine::Rect r = Find(kTree)->transform.WorldRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // The pointer goes to a place on the screen, not to the tree object, so whatever lies over the
    // tree can take it. The dialog tests depend on this; Tap() below names its target instead.
    void Press() { events.PointerDown(TreeCentre()); }
    void Release() { events.PointerUp(TreeCentre()); }  // over the tree: release, then click
    // Taps whatever is at the path, shown or not.
    void Tap(std::string_view path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        events.TapObject(o);
        world->Step(kFrame);
    }

    // Plays a script of words: "T" a tap (press and release in one frame), "D" press, "U"
    // release, "C" a click without a press, "W0.5" half a second of frames. Returns what each
    // release or click paid.
    std::vector<double> Play(const std::string& script) {
        // Gets one entry for each T, U or C word, in script order. "T W0.1 T" gives two entries,
        // 16 and 17; the wait adds none.
        std::vector<double> paid;
        std::istringstream words(script);
        for (std::string w; words >> w;) {
            // The balance is read again before the frame is stepped, so an entry holds only what
            // the release or click paid on the spot. A payout that came a frame later would be
            // missing from it.
            const double before = Balance();
            switch (w[0]) {
                case 'T':
                    Press();
                    Release();
                    break;
                case 'D':
                    Press();
                    break;
                case 'U':
                    Release();
                    break;
                case 'C':
                    // Calls the button directly, with no pointer event before it. This is how the
                    // tests separate the payout, which the click makes, from the streak, which
                    // needs a press.
                    Find(kTree)->GetComponent<engine::Button>()->Click();
                    break;
                case 'W':
                    Seconds(std::stod(w.substr(1)));
                    // Goes on to the next word of the script, past the payout entry and the extra
                    // frame below. A wait therefore lasts only its own time, while T, D, U and C
                    // each take one frame more.
                    continue;
                default:
                    ADD_FAILURE() << "unknown word " << w;
                    continue;
            }
            if (w[0] != 'D') paid.push_back(Balance() - before);
            world->Step(kFrame);
        }
        return paid;
    }
};

// The space after each copy keeps the words apart: two copies of "T W0.1" become "T W0.1 T W0.1 ",
// which Play() reads as four words. The one left at the end is skipped by the stream.
std::string Repeat(const std::string& words, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += words + " ";
    return out;
}

// ---- Streaks ----

struct StreakCase {
    const char* name;
    std::string script;
    std::vector<double> paid;  // above the first payout
    float power;               // at the end
    int sounds;                // streak taps: sound, shake and falling cash
};

// The test framework finds this overload by the parameter's type and prints the case's name in a
// failure message instead of the bytes of the struct.
void PrintTo(const StreakCase& c, std::ostream* os) {
    *os << c.name;
}

struct Streaks : MoneyTreeFixture, ::testing::WithParamInterface<StreakCase> {};

TEST_P(Streaks, PayOneMoreForEachTapUntilAPause) {
    const StreakCase& c = GetParam();
    OpenWithTheTree();
    const std::vector<double> paid = Play(c.script);
    std::vector<double> expected;
    // The table lists only what a tap adds to the first payout, so {0, 1, 0} becomes 16, 17, 16.
    for (double extra : c.paid) expected.push_back(kFirstPayout + extra);
    EXPECT_EQ(paid, expected);
    EXPECT_FLOAT_EQ(Power(), c.power);
    EXPECT_EQ(treeSounds, c.sounds);
    // A script yields one entry per completed tap, so the stored count must equal the number of
    // entries. Clicks without a press are included: they count as taps although they leave the
    // streak alone.
    EXPECT_EQ(StoredTaps(), static_cast<int>(expected.size()));
}

// The waits lie on either side of the 1.5 s pause that ends a streak. In HeldThroughTheCheck the
// second release comes about 1.7 s after the first, yet pays 17, because the press at about 1.4 s
// keeps the streak alive while it is held. In ReleasedAtTheCheck the press comes only after 1.6 s,
// so the tap pays 16 again. OneTap ends one frame after its release and still has power 2; with
// the pause added it is back at 1.
INSTANTIATE_TEST_SUITE_P(
    Taps, Streaks,
    ::testing::Values(
        StreakCase{"OneTap", "T", {0}, 2.0f, 1}, StreakCase{"OneTapThenAPause", "T W1.6", {0}, 1.0f, 1},
        StreakCase{"TenQuickTaps", Repeat("T W0.1", 10), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 11.0f, 10},
        // Taps at a steady pace never pause for 1.5 s, wherever the checks fall.
        StreakCase{
            "SteadyTapsForFourSeconds", Repeat("T W0.4", 10), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 11.0f, 10},
        StreakCase{"APauseStartsAgain", "T W0.1 T W1.6 T", {0, 1, 0}, 2.0f, 3},
        StreakCase{"HeldThroughTheCheck", "T W1.4 D W0.3 U", {0, 1}, 3.0f, 2},
        StreakCase{"HeldLongOnTheFirstTap", "D W3 U W0.2 T", {0, 1}, 3.0f, 2},
        StreakCase{"ReleasedAtTheCheck", "T W1.6 D U", {0, 0}, 2.0f, 2},
        StreakCase{"AClickWithoutAPress", "C", {0}, 1.0f, 0},
        StreakCase{"ClicksWithoutAPressNeverRaiseThePower", "C W0.1 C W0.1 C", {0, 0, 0}, 1.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The bare click runs first, while nothing is playing yet. The tap after it shows that the same
// two checks do see the shake and the cash when a press is there.
TEST_F(MoneyTreeFixture, AClickWithoutAPressNeitherShakesNorDropsCash) {
    OpenWithTheTree();
    Play("C");
    EXPECT_FALSE(Find(kTree)->GetComponent<engine::Animation>()->IsPlaying(MoneyTreeUi::kShakeClip));
    EXPECT_FALSE(CashFalls());
    Play("T");
    EXPECT_TRUE(Find(kTree)->GetComponent<engine::Animation>()->IsPlaying(MoneyTreeUi::kShakeClip));
    EXPECT_TRUE(CashFalls());
    // The extra tenth of a second keeps the check clear of the exact frame on which the cash is
    // switched off.
    Seconds(MoneyTreeUi::kCashSeconds + 0.1);
    EXPECT_FALSE(CashFalls());
}

TEST_F(MoneyTreeFixture, TheTreeSwaysAtRestAndShakesHarderOnAStreakTap) {
    OpenWithTheTree();
    const GameObject* picture = Find("GameUI/MoneyTree/Picture");
    // Steps the scene itself and keeps the largest turn to either side, so each call uses up the
    // time it measures and the order of the calls below matters.
    const auto widestTurn = [&](double seconds) {
        float widest = 0.0f;
        for (double t = 0.0; t < seconds; t += kFrame) {
            world->Step(kFrame);
            widest = std::max(widest, std::fabs(picture->transform.localRotation));
        }
        return widest;
    };
    const float sway = widestTurn(4.0);
    EXPECT_GT(sway, 1.0f);
    EXPECT_LT(sway, 5.0f);
    Play("T");
    // Measured straight after the tap, in about 24 frames, while the shake runs. The limits are
    // relative to the sway measured before: with a sway of 3, the shake must pass 4 and the later
    // swaying must stay within 3.25.
    EXPECT_GT(widestTurn(0.4), sway + 1.0f);
    EXPECT_LE(widestTurn(4.0), sway + 0.25f) << "back to swaying after the shake";
}

TEST_F(MoneyTreeFixture, ATapCountsInTheNextIncomeFigure) {
    OpenWithTheTree();
    const double collected = GameUI::instance->AmountCollected();
    Press();
    Release();
    // No frame is stepped between the release and this reading, so the payout has to be in the
    // collected amount at once.
    EXPECT_DOUBLE_EQ(GameUI::instance->AmountCollected() - collected, kFirstPayout);
}

// The label follows the streak: its payout while it runs, "Tap To Earn" the moment it ends,
// with no balance change needed in between.
TEST_F(MoneyTreeFixture, TheLabelShowsTheStreaksPayoutUntilTheStreakEnds) {
    OpenWithTheTree();
    EXPECT_EQ(Label(), MoneyTreeUi::TapToEarn());
    Play("T W0.1 T");
    EXPECT_EQ(Label(), "17");
    // With the frame that Play() adds after the tap, this is about 1.32 s after the last release,
    // still inside the 1.5 s. The next wait brings it to about 1.62 s, just past the end.
    Seconds(1.3);
    EXPECT_EQ(Label(), "17") << "the streak still runs";
    Seconds(0.3);
    EXPECT_EQ(Label(), MoneyTreeUi::TapToEarn()) << "the streak ended 1.5 s after the last release";
    Play("T");
    EXPECT_EQ(Label(), "16") << "a new streak starts from the first payout";
}

// ---- Frame rates ----

struct FrameRateCase {
    const char* name;
    double frame;  // seconds
    // Frames stepped between press and release. Zero puts both into one frame.
    int framesHeld;
};

void PrintTo(const FrameRateCase& c, std::ostream* os) {
    *os << c.name;
}

struct FrameRates : MoneyTreeFixture, ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(FrameRates, ATapPaysOnce) {
    const FrameRateCase& c = GetParam();
    OpenWithTheTree();
    const double before = Balance();
    Press();
    for (int i = 0; i < c.framesHeld; ++i) world->Step(c.frame);
    Release();
    // Checked before another frame passes: with frames of a full second, the five that follow
    // would outlast the pause and end the streak.
    EXPECT_FLOAT_EQ(Power(), 2.0f);
    // Leaves time for a second payout or count to show up, should the tap be handled again in a
    // later frame.
    for (int i = 0; i < 5; ++i) world->Step(c.frame);
    EXPECT_DOUBLE_EQ(Balance() - before, kFirstPayout);
    EXPECT_EQ(StoredTaps(), 1);
}

// The tap is held from no time at all up to a full second: three frames at 240 Hz make 0.0125 s,
// two of 0.25 s make half a second.
INSTANTIATE_TEST_SUITE_P(Frames, FrameRates,
                         ::testing::Values(FrameRateCase{"PressAndReleaseInOneFrame", kFrame, 0},
                                           FrameRateCase{"At240Hz", 1.0 / 240.0, 3},
                                           FrameRateCase{"At60Hz", kFrame, 3},
                                           FrameRateCase{"At20Hz", 1.0 / 20.0, 1},
                                           FrameRateCase{"TwelveFixedStepsAFrame", 0.25, 2},
                                           FrameRateCase{"ALongFrame", 1.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Dialogs ----

struct DialogCase {
    const char* name;
    const char* button;  // opens it; none: shown directly over everything
    // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
    // game through its instances. Used only when there is no button.
    void (*show)();
};

void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

struct ThroughADialog : MoneyTreeFixture, ::testing::WithParamInterface<DialogCase> {};

TEST_P(ThroughADialog, ATapDoesNotReachTheTree) {
    const DialogCase& c = GetParam();
    OpenWithTheTree();
    if (c.button) {
        Tap(c.button);
        // Without this check a button that opened nothing would leave the tree uncovered, and the
        // failure would seem to lie with the tap.
        ASSERT_NE(GameUI::instance->CurrentState(), State::Main);
    } else {
        c.show();
    }
    Seconds(1.0);  // the dialog has come in
    const double before = Balance();
    Press();
    Release();
    Seconds(0.1);
    // The tap must leave no trace at all: no money, no count, no streak power and no click
    // remembered for later.
    EXPECT_DOUBLE_EQ(Balance(), before);
    EXPECT_EQ(StoredTaps(), 0);
    EXPECT_FLOAT_EQ(Power(), 1.0f);
    EXPECT_FALSE(Ui().buttonClicked);
}

// The first seven rows open a dialog by its button on a bar; the last two call the screen
// directly, as nothing on the bars opens them here.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ThroughADialog,
    ::testing::Values(DialogCase{"Managers", "GameUI/BottomBar/ManagersButton", nullptr},
                      DialogCase{"Upgrades", "GameUI/BottomBar/UpgradesButton", nullptr},
                      DialogCase{"Travel", "GameUI/BottomBar/TravelButton", nullptr},
                      DialogCase{"Achievements", "GameUI/BottomBar/AchievementsButton", nullptr},
                      DialogCase{"Store", "GameUI/BottomBar/StoreButton", nullptr},
                      DialogCase{"Menu", "GameUI/TopBar/MenuButton", nullptr},
                      DialogCase{"Settings", "GameUI/TopBar/SettingsButton", nullptr},
                      DialogCase{"Milestone", nullptr, [] { GameUI::instance->ShowMileStoneDialog(); }},
                      DialogCase{"UnlockOffer", nullptr,
                                 [] {
                                     GameUI::instance->UnlockBusinessOnGems(
                                         2, PersistData::instance->BusinessesHandlers[1].Get());
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Restarts ----

TEST_F(MoneyTreeFixture, TheTapCountSurvivesARestartAndTheStreakDoesNot) {
    OpenWithTheTree();
    Play("T W0.1 T W0.1 T");
    ASSERT_EQ(StoredTaps(), 3);
    ASSERT_FLOAT_EQ(Power(), 4.0f);
    // The last tap was one frame ago, so the streak was still running at power 4. Its loss below
    // comes from the restart and not from a pause.
    Close();
    engine::PlayerPrefs::OpenInDataFolder(folder);  // a new run reads the stored preferences
    Open();
    ASSERT_TRUE(TreeShown());
    EXPECT_EQ(Ui().tapCounterForReward(), 3);
    EXPECT_FLOAT_EQ(Power(), 1.0f);
    EXPECT_FALSE(Ui().buttonClicked);
    // Only the count came back, so this tap starts at the first payout again while the stored
    // count goes on from 3 to 4.
    EXPECT_EQ(Play("T"), std::vector<double>{kFirstPayout});
    EXPECT_EQ(StoredTaps(), 4);
}

// The tenth tap opens the first tap award: the dot on the Awards button tells the player.
TEST_F(MoneyTreeFixture, TheTapThatReachesAnAwardsGoalOpensIt) {
    OpenWithTheTree();
    // Finds the first tap award in the list, passing over empty entries, and gives null if there
    // is none. The pointer refers to the game's own row, so later changes to it are seen.
    auto tapRow = [this]() -> const AchievementModel* {
        for (const auto& a : PersistData::instance->Achievements)
            if (a && a->Type == AchievmentType::TapRewardsUnlocked) return a.get();
        return nullptr;
    };
    const AchievementModel* row = tapRow();
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->Quantity, 1);
    // Written while the scene is open, so the next tap has to build on the stored value. With a
    // goal of 10 the count starts at 8: the first tap makes 9, one short, and the second makes 10.
    engine::PlayerPrefs::SetInt(Prefs::tapCounterForReward.key, row->Quantity - 2);
    Play("T");
    EXPECT_FALSE(row->IsUnlocked) << "one tap short";
    Play("W2 T");
    EXPECT_TRUE(row->IsUnlocked);
    EXPECT_TRUE(Find("GameUI/BottomBar/AchievementsButton/AchievementDot")->activeSelf());
}

// A stored count that no run of the game writes (a damaged preference file) is read within range.
struct StoredCountCase {
    const char* name;
    int32_t stored;
    int32_t afterATap;
};

void PrintTo(const StoredCountCase& c, std::ostream* os) {
    *os << c.name;
}

struct StoredCount : MoneyTreeFixture, ::testing::WithParamInterface<StoredCountCase> {};

TEST_P(StoredCount, GrowsByOneWithinRange) {
    const StoredCountCase& c = GetParam();
    // Must come before the scene opens, so that the odd value is there when the game starts.
    engine::PlayerPrefs::SetInt(Prefs::tapCounterForReward.key, c.stored);
    OpenWithTheTree();
    const double before = Balance();
    Play("T");
    EXPECT_EQ(StoredTaps(), c.afterATap);
    EXPECT_DOUBLE_EQ(Balance() - before, kFirstPayout) << "the tap pays whatever the count";
}

// A negative count is taken as zero, so -5 becomes 1 after a tap. The largest 32-bit value stays
// where it is instead of wrapping round to a negative one.
INSTANTIATE_TEST_SUITE_P(Counts, StoredCount,
                         ::testing::Values(StoredCountCase{"Usual", 41, 42},
                                           StoredCountCase{"Negative", -5, 1},
                                           StoredCountCase{"AtTheTop", std::numeric_limits<int32_t>::max(),
                                                           std::numeric_limits<int32_t>::max()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
