// Play games in the whole game scene, over the scripted service: the awards reported as they
// unlock, the leaderboard dialog opened from the menu through the stack, its two pages and its
// sign-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/widgets/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/locale/EnglishTexts.h"
#include "game/screen/GameUI.h"
#include "game/services/GoogleGameCenter.h"
#include "game/services/LeaderboardDialog.h"
#include "platform/ScriptedPlayGames.h"
#include "tests/scene/SceneFixture.h"

using namespace game;

namespace {

using Progress = platform::ScriptedPlayGames::ProgressReport;
using K = GameConstants;

// Runs the Play Games features in the composed scene against a scripted service that records what
// it is asked. A test sets how the service behaves (signed in, failing sign-in, failing requests),
// acts through taps or GoogleGameCenter calls, then checks the recorded reports and requests, the
// panels that are active and the texts on them. The fixture and the Services registry share one
// service object, so a change a test makes halfway through is what the game meets at its next
// call.
constexpr std::string_view kBoard = "GameUI/DialogPanels/LeaderboardPanel";

struct PlayGamesScene : scene::testing::GameSceneTest {
    engine::ServiceScope scope;
    std::shared_ptr<platform::ScriptedPlayGames> playGames = std::make_shared<platform::ScriptedPlayGames>();

    // Stands in for the base SetUp instead of calling it, because the service has to be registered
    // between its two halves: after Prepare, and before Open composes the scene and runs its first
    // step. The inherited TearDown still closes and restores everything.
    void SetUp() override {
        Prepare();
        engine::Services::Set<platform::PlayGamesService>(playGames);
        Open();
    }
    // Sets the balance to the next store's cost plus 1, so the purchase is affordable whatever
    // price the designer data holds.
    void OpenFirstBusiness() {
        GameHandler::instance->SetBalance(Business(0)->NextStoreCost() + 1.0);
        Tap("GameUI/BusinessColumn/Content/Business1/PurchasePanel/BuyBusinessButton");
    }
    // The item sits inside the menu popup and Tap insists on an active control, so the menu has to
    // be open one frame after the first tap.
    void PressLeaderboard() {
        Tap("GameUI/TopBar/MenuButton");
        Tap("GameUI/DialogPanels/MenuPopup/Content/LeaderboardItem");
    }
    // Reads the whole chain of parents, so a page inside a closed panel is not shown. A path that
    // finds nothing also gives false.
    bool Shown(std::string_view path) const {
        const engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // Gives an empty string while no toast is up, so text left from an earlier one is not taken
    // for a new message.
    std::string Toast() const {
        return Shown("Toast") ? Find("Toast/Text")->GetComponent<engine::Text>()->text() : std::string();
    }
    // Uses the found panel unchecked, so a test first asserts that the board is shown.
    LeaderboardDialog* Dialog() const { return Find(kBoard)->GetComponent<LeaderboardDialog>(); }
    std::string Path(std::string_view rest) const { return std::string(kBoard) + "/" + std::string(rest); }
};

TEST_F(PlayGamesScene, AnAwardIsReportedAsItUnlocks) {
    playGames->SetSignedIn(true);
    OpenFirstBusiness();
    // Comparing the whole list also rules out a second report and any other award.
    EXPECT_EQ(playGames->ProgressReports(), (std::vector<Progress>{{"meadowmere.award_01", 100.0}}));
}

TEST_F(PlayGamesScene, AnAwardUnlockedWhileSignedOutIsReportedOnceThePlayerSignsIn) {
    playGames->FailSignIn(true);  // as the desktop's quiet sign-in for a player who signed out
    engine::LogCapture log;
    OpenFirstBusiness();
    EXPECT_TRUE(playGames->ProgressReports().empty());
    EXPECT_TRUE(log.Contains("GoogleGameCenter::Achievement Unlocked Failed..."));
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, 1) << "the game goes on";

    playGames->FailSignIn(false);
    // The same press that opens the board for a signed-in player only signs this one in, and the
    // award held back since the purchase goes out with it.
    PressLeaderboard();
    EXPECT_EQ(playGames->ProgressReports(), (std::vector<Progress>{{"meadowmere.award_01", 100.0}}));
    EXPECT_EQ(Toast(), LocalisedText(K::LEADERBOARD_DIA_NOWSIGNEDIN, {"player"}));
    EXPECT_EQ(GameUI::instance->CurrentState(), State::MenuPopup) << "the menu stays under the toast";
}

TEST_F(PlayGamesScene, TheMenuOpensTheBoardAndItsTabsAskTheServiceForEachPage) {
    playGames->SetSignedIn(true);
    playGames->SetPlayerName("meadow");
    PressLeaderboard();
    ASSERT_EQ(GameUI::instance->CurrentState(), State::LeaderboardPanel);
    EXPECT_FALSE(Shown("GameUI/DialogPanels/MenuPopup")) << "the board takes the menu's place";
    EXPECT_TRUE(Shown("GameUI/DialogPanels/OverlayImage"));
    EXPECT_TRUE(Shown(Path("Content/ScoresPage")));
    EXPECT_FALSE(Shown(Path("Content/AwardsPage")));
    EXPECT_EQ(Find(Path("Content/PlayerText"))->GetComponent<engine::Text>()->text(),
              LocalisedText(K::LEADERBOARD_DIA_SIGNEDIN, {"meadow"}));
    // The press submitted a score of 0 (nothing earns yet), the one row.
    EXPECT_TRUE(Shown(Path("Content/ScoresPage/Score1")));
    EXPECT_FALSE(Shown(Path("Content/ScoresPage/Score2")));
    EXPECT_FALSE(Shown(Path("Content/ScoresPage/EmptyText")));

    Tap(Path("Content/AwardsTab"));
    // The board opened on the scores, so this tab makes the first request for achievements.
    EXPECT_EQ(playGames->AchievementsShown(), 1);
    EXPECT_TRUE(Shown(Path("Content/AwardsPage")));
    EXPECT_FALSE(Shown(Path("Content/ScoresPage")));
    Tap(Path("Content/ScoresTab"));
    // One request came from opening the board and the second from returning to the tab: the page
    // is asked for again, not just shown again.
    EXPECT_EQ(playGames->LeaderboardsShown().size(), 2u);
    EXPECT_TRUE(Shown(Path("Content/ScoresPage")));

    Tap(Path("CloseButton"));
    EXPECT_EQ(GameUI::instance->CurrentState(), State::Main);
    // Zero also proves the menu was not left waiting underneath the board.
    EXPECT_EQ(GameUI::instance->OpenCount(), 0u);
}

TEST_F(PlayGamesScene, TheAwardsPageShowsWhatTheServiceHoldsUnlocked) {
    playGames->SetSignedIn(true);
    OpenFirstBusiness();
    // Opens the board straight on the awards page, without passing through the menu.
    GoogleGameCenter::showAcievements();
    ASSERT_TRUE(Shown(Path("Content/AwardsPage")));
    LeaderboardDialog* d = Dialog();
    ASSERT_FALSE(d->awardRows.empty());
    EXPECT_EQ(d->awardRows[0].id, "meadowmere.award_01");
    EXPECT_FALSE(d->awardRows[0].lock.Get()->activeSelf());
    EXPECT_FALSE(d->awardRows[0].date.Get()->text().empty());
    // Only the first award was earned, so the second row keeps its lock.
    EXPECT_TRUE(d->awardRows[1].lock.Get()->activeSelf());
    // The total comes from the rows themselves, so adding awards to the data does not break this
    // check.
    EXPECT_EQ(d->awardsCount.Get()->text(),
              LocalisedText(K::LEADERBOARD_DIA_AWARDSCOUNT, {"1", std::to_string(d->awardRows.size())}));
}

TEST_F(PlayGamesScene, SigningOutClosesTheBoardOrSaysWhyNot) {
    // Here `stillOpen` is the expected answer to two questions, whether the board is up and
    // whether the player is still signed in, since both change together.
    struct Case {
        const char* what;
        bool fails;
        bool stillOpen;
        std::string_view toast;
    };
    const Case cases[] = {{"signed out", false, false, K::LEADERBOARD_DIA_SIGNEDOUT},
                          {"the service refuses", true, true, K::LEADERBOARD_DIA_SIGNOUTFAILED}};
    for (const Case& c : cases) {
        // Both cases run in one scene and the first ends signed out, so the sign-in and the
        // working requests are set up afresh each time.
        playGames->SetSignedIn(true);
        playGames->FailRequests(false);
        GoogleGameCenter::showLeaderboard(GoogleGameCenter::leaderboard_earnings_per_second());
        ASSERT_TRUE(Shown(kBoard)) << c.what;
        // Set only once the board is open, so the refusal meets the sign-out and not the opening.
        playGames->FailRequests(c.fails);
        Tap(Path("Content/SignOutButton"));
        EXPECT_EQ(Shown(kBoard), c.stillOpen) << c.what;
        EXPECT_EQ(GoogleGameCenter::isSignedIn(), c.stillOpen) << c.what;
        EXPECT_EQ(Toast(), LocalisedText(c.toast)) << c.what;
        // A refused sign-out leaves the board up; closing it lets a following case start without
        // it.
        GameUI::instance->DialogClose();
    }
}

}  // namespace
