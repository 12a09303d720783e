// The whole game scene: the ad break, the payment sheet, the exit dialog and the toast as the
// services show them, played with taps and the back key. Each break and each sheet reports its
// end once; none closes what lies under it; a break over the exit dialog leaves it there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/core/MoneyFormat.h"
#include "game/screen/GameUI.h"
#include "game/services/AdBreakDialog.h"
#include "game/services/InAppPurchases.h"
#include "game/services/PaymentSheetDialog.h"
#include "platform/AdService.h"
#include "platform/DesktopAdService.h"
#include "platform/DeviceHelper.h"
#include "platform/PurchaseService.h"
#include "tests/scene/SceneFixture.h"

using namespace game;
using engine::GameObject;
using platform::AdBreak;
using platform::AdBreakEnd;
using platform::PaymentAnswer;

namespace {

// Plays ad breaks, payment sheets, the exit dialog, the toast and the store in the full scene, and
// checks what is left open afterwards. The fixture presents breaks and sheets through the
// registered presenter services; each callback appends to a vector, so a test sees both the value
// reported and whether it came twice. Taps, the Escape key and steps of the manual clock move the
// scene on. Two tables of cases cover the ways a break and a sheet can finish, each run over
// another open dialog that must survive.
struct AdViews : scene::testing::GameSceneTest {
    std::vector<AdBreakEnd> ends;
    std::vector<PaymentAnswer> answers;
    // Counts the back presses that got through to the main screen. It stays 0 when a dialog took
    // the key, which is how tests tell "closed the dialog" from "also acted on the screen below".
    int backOnMain = 0;
    engine::ScopedConnection backListener;

    void SetUp() override {
        GameSceneTest::SetUp();
        engine::PlayerPrefs::SetString(GameConstants::tutorialShowed, "Yes");
        backListener = GameUI::OnBackOnMainScreen.Connect([this] { ++backOnMain; });
    }
    GameUI& Screen() const { return *GameUI::instance; }
    // Dereferences the found object unchecked, so call it only once a break has been presented.
    AdBreakDialog& Break() const { return *Find("AdBreak")->GetComponent<AdBreakDialog>(); }
    // Returns whether the break was accepted; how it ended arrives later in `ends`. By default a
    // break lasts 5 seconds and its skip wait is 3, and the timings in the cases below are chosen
    // around those two numbers.
    bool Present(AdBreak::Kind kind, float seconds = 5.0f, float skipAfter = 3.0f) {
        auto* presenter = engine::Services::Get<platform::AdBreakPresenter>();
        EXPECT_NE(presenter, nullptr);
        // A missing presenter has already been recorded as a failure above; the short circuit then
        // returns false instead of crashing the run.
        return presenter &&
               presenter->Present({.kind = kind, .placement = 0, .seconds = seconds, .skipAfter = skipAfter},
                                  [this](AdBreakEnd how) { ends.push_back(how); });
    }
    // Offers a product that has a title, so the fallback naming is not involved. Like Present, it
    // returns only whether the sheet was accepted, and the answer lands in `answers`.
    bool Sheet() {
        platform::Product p;
        p.definition.id = "meadowmere.gems100";
        p.metadata = {1.99, "1.99", "USD", "100 Gems"};
        auto* sheet = engine::Services::Get<platform::PaymentSheetPresenter>();
        EXPECT_NE(sheet, nullptr);
        return sheet && sheet->Present(p, [this](PaymentAnswer a) { answers.push_back(a); });
    }
    platform::DeviceHelper& Device() const { return *engine::Services::Get<platform::DeviceHelper>(); }
    // The step after the key gives the scene a frame to act on it, so callers can check the result
    // at once.
    void Back() {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        world->Step(1.0 / 60.0);
    }
    // Gives an empty string when nothing is open, so a test can compare with "" and needs no null
    // check.
    std::string Top() const {
        GameObject* top = Screen().TopOpen();
        return top ? top->name() : "";
    }
    // False both when no such object exists and when it, or a parent of it, is inactive. An
    // EXPECT_FALSE on this therefore holds whether a dialog is hidden or was never made.
    bool Shown(std::string_view path) const {
        const GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Countdown() const {
        return Find("AdBreak/Countdown/Text")->GetComponent<engine::Text>()->text();
    }
};

// ---- the break's countdown and its three ends ----

TEST_F(AdViews, TheCountdownGoesDownInWholeSecondsWithTheBar) {
    ASSERT_TRUE(Present(AdBreak::Kind::RewardedVideo, 5.0f));
    EXPECT_EQ(Top(), "AdBreak");
    EXPECT_EQ(Countdown(), "5");
    const auto* fill = Find("AdBreak/Progress/Fill")->GetComponent<engine::Image>();
    Seconds(1.5);
    // The text rounds up: after 1.5 of 5 seconds, 3.5 are left and it reads "4".
    EXPECT_EQ(Countdown(), "4");
    // The bar fills with the time gone, not the time left: 1.5 / 5 = 0.3. The tolerance of 0.02 is
    // a tenth of a second of this break.
    EXPECT_NEAR(fill->fillAmount, 0.3f, 0.02f);
    Seconds(3.0);
    // 4.5 seconds are gone and the half second left still reads "1", so the number does not drop
    // to 0 while the break runs.
    EXPECT_EQ(Countdown(), "1");
    EXPECT_TRUE(ends.empty());
}

struct EndCase {
    const char* name;
    AdBreak::Kind kind;
    // Takes the fixture as an argument because the table is built before any test object exists.
    std::function<void(AdViews&)> play;  // from the break's start
    AdBreakEnd expected;
};
// Found by the test framework through the type's namespace; without it a failing case would be
// printed as raw bytes instead of its name.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class BreakEnds : public AdViews, public ::testing::WithParamInterface<EndCase> {};

// Each case starts from the same place, settings open with a break on top, and its `play` must
// bring the break to an end by itself. The checks then look for one report of the right kind and
// for the settings still on top in both the stack and the screen's state.
TEST_P(BreakEnds, AreReportedOnceAndLeaveWhatWasOpen) {
    const EndCase& c = GetParam();
    // The settings lie under the break; ending it must not close them as the main screen's
    // dialog close would (which would also ask for another interstitial).
    Screen().SettingsButtonClicked();
    world->Step(1.0 / 60.0);
    ASSERT_EQ(Screen().CurrentState(), State::SettingsPanel);
    ASSERT_TRUE(Present(c.kind));
    c.play(*this);
    // Must be an ASSERT: the next line indexes the vector, which would be out of range if no end
    // had come.
    ASSERT_EQ(ends.size(), 1u) << c.name;
    EXPECT_EQ(ends[0], c.expected) << c.name;
    EXPECT_FALSE(Shown("AdBreak"));
    EXPECT_EQ(Top(), "SettingsPanel");
    EXPECT_EQ(Screen().CurrentState(), State::SettingsPanel);
    // Nothing more comes, whatever the player does next.
    Seconds(10.0);
    // The settings are on top now, so this key belongs to them. It must not reach the finished
    // break and report a second end.
    Back();
    EXPECT_EQ(ends.size(), 1u);
}

// Closing a video depends on when it happens: before the 5 seconds are up it is Closed, after that
// it is Completed even if the player does not wait for the end. An interstitial has no early
// close, only a skip after its wait. The last argument turns each case's name into the test's
// name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakEnds,
    ::testing::Values(EndCase{"VideoWatched", AdBreak::Kind::RewardedVideo,
                              [](AdViews& t) {
                                  // Just past the 5 second countdown. A video then stays up for a
                                  // short "reward earned" stage, and its end is reported only
                                  // after that, unlike the interstitial, which has ended by 5.1.
                                  t.Seconds(5.1);
                                  EXPECT_TRUE(t.Shown("AdBreak/RewardEarned"));
                                  EXPECT_TRUE(t.ends.empty())
                                      << "\"Reward earned\" shows before the break ends";
                                  // Brings the total to 6.4 seconds, beyond the end of that stage.
                                  t.Seconds(1.3);
                              },
                              AdBreakEnd::Completed},
                      EndCase{"VideoClosedEarly", AdBreak::Kind::RewardedVideo,
                              [](AdViews& t) {
                                  t.Seconds(2.0);
                                  t.Tap("AdBreak/CloseButton");
                              },
                              AdBreakEnd::Closed},
                      EndCase{"VideoClosedByTheBackKey", AdBreak::Kind::RewardedVideo,
                              [](AdViews& t) {
                                  t.Seconds(1.0);
                                  t.Back();
                              },
                              AdBreakEnd::Closed},
                      EndCase{"VideoClosedWhileRewardEarnedShows", AdBreak::Kind::RewardedVideo,
                              [](AdViews& t) {
                                  // The countdown has run out but the break is still on screen.
                                  // The reward is already earned, so the close button must not
                                  // turn it into Closed.
                                  t.Seconds(5.2);
                                  t.Tap("AdBreak/CloseButton");
                              },
                              AdBreakEnd::Completed},
                      EndCase{"InterstitialWatched", AdBreak::Kind::Interstitial,
                              [](AdViews& t) { t.Seconds(5.1); }, AdBreakEnd::Completed},
                      EndCase{"InterstitialSkipped", AdBreak::Kind::Interstitial,
                              [](AdViews& t) {
                                  // A tenth of a second short of the 3 second wait; the 0.2 that
                                  // follows brings the total to 3.1, just past it.
                                  t.Seconds(2.9);
                                  EXPECT_FALSE(t.Shown("AdBreak/SkipButton")) << "not before its wait";
                                  t.Seconds(0.2);
                                  t.Tap("AdBreak/SkipButton");
                              },
                              AdBreakEnd::Skipped},
                      EndCase{"InterstitialSkippedByTheBackKey", AdBreak::Kind::Interstitial,
                              [](AdViews& t) {
                                  t.Seconds(1.0);
                                  t.Back();
                                  EXPECT_TRUE(t.Shown("AdBreak"))
                                      << "the back key waits for the skip control";
                                  EXPECT_TRUE(t.ends.empty());
                                  // 1.0 + 2.1 = 3.1 seconds, so the same key that did nothing
                                  // before now counts as a skip.
                                  t.Seconds(2.1);
                                  t.Back();
                              },
                              AdBreakEnd::Skipped}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdViews, OneBreakAtATimeAndTheFacesTakeTurns) {
    ASSERT_TRUE(Present(AdBreak::Kind::Interstitial));
    EXPECT_TRUE(Shown("AdBreak/Card/Tip"));
    // The refused call must not run its callback either; the single end counted after the first
    // break has run out confirms it.
    EXPECT_FALSE(Present(AdBreak::Kind::RewardedVideo)) << "a second break while one shows";
    Seconds(5.1);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_TRUE(Present(AdBreak::Kind::Interstitial));
    // The second interstitial shows the other face, and the first one has to be hidden, not just
    // covered.
    EXPECT_TRUE(Shown("AdBreak/Card/Business"));
    EXPECT_FALSE(Shown("AdBreak/Card/Tip"));
}

// Minimized, the game's clock stops: a break never runs out while nobody sees it.
TEST_F(AdViews, TheBreakCountsGameTime) {
    ASSERT_TRUE(Present(AdBreak::Kind::RewardedVideo));
    Seconds(1.0);
    world->SendApplicationPause(true);
    world->SendApplicationFocus(false);
    // Moves the clock without stepping the world, so the whole absence would fall into the next
    // frame if the pause did not hold it back.
    world->manualClock()->Advance(600.0);  // ten minutes away
    world->SendApplicationPause(false);
    world->SendApplicationFocus(true);
    // The first frame after the return is where a 600 second jump would end the 5 second break at
    // once.
    world->Step(1.0 / 60.0);
    EXPECT_TRUE(Shown("AdBreak"));
    EXPECT_TRUE(ends.empty());
    // One second was played before the pause, so about 4 remain; 3.5 leaves room for the odd
    // frame.
    EXPECT_GT(Break().SecondsLeft(), 3.5f);
}

// A length no player would sit through, or none at all, is shown as a short break.
TEST_F(AdViews, AnUnreasonableLengthIsShownAsAShortBreak) {
    // Both values are out of range: a length of a billion seconds and a negative skip wait.
    ASSERT_TRUE(Present(AdBreak::Kind::Interstitial, 1.0e9f, -4.0f));
    EXPECT_FLOAT_EQ(Break().SecondsLeft(), 5.0f);
    Seconds(5.1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], AdBreakEnd::Completed);
}

// ---- the exit dialog ----

TEST_F(AdViews, TheExitAdLiesOverTheExitDialogWhichIsThereWhenItEnds) {
    Device().ShowExitDialog();
    world->Step(1.0 / 60.0);
    ASSERT_EQ(Top(), "ExitDialog");
    ASSERT_TRUE(Present(AdBreak::Kind::Interstitial));
    EXPECT_EQ(Top(), "AdBreak");
    // Later siblings are drawn on top, so the stack order and the drawing order are checked
    // separately.
    EXPECT_GT(Find("AdBreak")->GetSiblingIndex(), Find("ExitDialog")->GetSiblingIndex()) << "drawn over it";
    Back();  // not yet skippable
    EXPECT_EQ(Top(), "AdBreak");
    Seconds(5.1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Top(), "ExitDialog");
    EXPECT_TRUE(Shown("ExitDialog"));
}

TEST_F(AdViews, StayClosesTheExitDialogAndTheBackKeyDoesToo) {
    Device().ShowExitDialog();
    world->Step(1.0 / 60.0);
    Tap("ExitDialog/Card/Content/StayButton");
    EXPECT_FALSE(Shown("ExitDialog"));
    EXPECT_EQ(Top(), "");
    // Opening it again also shows that a dialog closed by Stay can be used a second time.
    Device().ShowExitDialog();
    world->Step(1.0 / 60.0);
    Back();
    EXPECT_FALSE(Shown("ExitDialog"));
    EXPECT_EQ(backOnMain, 0) << "the back key closed the dialog only";
    EXPECT_FALSE(world->quitRequested());
}

// Quit ends the game the way closing the window does: the world quits and saves.
TEST_F(AdViews, QuitSavesAsClosingTheWindowDoes) {
    GameHandler::instance->SetBalance(123456.0);
    GameHandler::instance->SetGems(77);
    Device().ShowExitDialog();
    world->Step(1.0 / 60.0);
    // The button only asks for the quit; the saving happens in Close() below.
    Tap("ExitDialog/Card/Content/QuitButton");
    ASSERT_TRUE(world->quitRequested());
    Close();  // what the front-end does when its loop ends, for the window's close as for this
    // A fresh scene has to read the values back from the save, so they match only if they reached
    // the disk.
    Open();
    EXPECT_DOUBLE_EQ(GameHandler::instance->CurrentBalance(), 123456.0);
    EXPECT_EQ(GameHandler::instance->TotalGems(), 77);
}

// ---- the payment sheet ----

struct SheetCase {
    const char* name;
    std::function<void(AdViews&)> answer;
    PaymentAnswer expected;
};
void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetAnswers : public AdViews, public ::testing::WithParamInterface<SheetCase> {};

// The sheet lies over the store as a break lies over the settings. The second Sheet() is refused
// while the first shows, and since both callbacks write to the same vector, one answer at the end
// means the refused one stayed silent.
TEST_P(SheetAnswers, AreGivenOnceAndTheStoreStaysOpen) {
    const SheetCase& c = GetParam();
    Screen().OpenStore();
    world->Step(1.0 / 60.0);
    ASSERT_TRUE(Sheet());
    world->Step(1.0 / 60.0);
    EXPECT_EQ(Top(), "PaymentSheet");
    EXPECT_EQ(Find("PaymentSheet/Card/Content/PriceText")->GetComponent<engine::Text>()->text(), "USD 1.99");
    EXPECT_FALSE(Sheet()) << "one sheet at a time";
    c.answer(*this);
    ASSERT_EQ(answers.size(), 1u) << c.name;
    EXPECT_EQ(answers[0], c.expected);
    EXPECT_FALSE(Shown("PaymentSheet"));
    EXPECT_EQ(Top(), "PurchasingPanel");
    Back();  // the store closes now, and nothing more is answered
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(answers.size(), 1u);
}

// Both ways of dismissing the sheet without choosing, the close control and the back key, count as
// Cancel, so leaving it can neither buy nor report a failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetAnswers,
    ::testing::Values(SheetCase{"Confirm",
                                [](AdViews& t) { t.Tap("PaymentSheet/Card/Content/ConfirmButton"); },
                                PaymentAnswer::Confirm},
                      SheetCase{"Cancel", [](AdViews& t) { t.Tap("PaymentSheet/Card/Content/CancelButton"); },
                                PaymentAnswer::Cancel},
                      SheetCase{"Fail", [](AdViews& t) { t.Tap("PaymentSheet/Card/Content/FailButton"); },
                                PaymentAnswer::Fail},
                      SheetCase{"CloseControl", [](AdViews& t) { t.Tap("PaymentSheet/Card/CloseButton"); },
                                PaymentAnswer::Cancel},
                      SheetCase{"BackKey", [](AdViews& t) { t.Back(); }, PaymentAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// A store that gives no title (the desktop's test store): the sheet names the pack as the store
// shows it; a product the game does not know is named by its identifier.
TEST_F(AdViews, WithoutATitleTheSheetNamesThePackItself) {
    const auto& skus = game::InAppPurchases::instance->SKUS;
    // Guards the fixed indices 1, 4 and 6 used below, which depend on the order of this list.
    ASSERT_EQ(skus.size(), 9u);
    // Presents a product with an empty title, reads the name on the sheet and dismisses it again,
    // so each call starts with no sheet open.
    const auto nameOf = [this](const std::string& id) {
        platform::Product p;
        p.definition.id = id;
        p.metadata = {0.99, "0.99", "USD", ""};
        auto* sheet = engine::Services::Get<platform::PaymentSheetPresenter>();
        EXPECT_TRUE(sheet->Present(p, [this](PaymentAnswer a) { answers.push_back(a); }));
        // Copied into a string of its own before the sheet goes away and the next product changes
        // the text.
        const std::string shown =
            Find("PaymentSheet/Card/Content/ProductText")->GetComponent<engine::Text>()->text();
        // Needed between calls: with this sheet still open the next Present would be refused. It
        // also produces one Cancel each time, hence the four answers at the end.
        Back();
        return shown;
    };
    EXPECT_EQ(nameOf(skus[1].ID), "100 Gems");
    EXPECT_EQ(nameOf(skus[4].ID), "Special offer");
    EXPECT_EQ(nameOf(skus[6].ID), MoneyFormat::Default(1000000.0));
    EXPECT_EQ(nameOf("someone.elses.product"), "someone.elses.product");
    EXPECT_EQ(answers.size(), 4u);
}

TEST(PaymentSheetText, IsBoundedAndCutAtWholeCharacters) {
    EXPECT_EQ(PaymentSheetDialog::Shown("100 Gems", 64), "100 Gems");
    // Line breaks and tabs become single spaces, so a title stays on one line.
    EXPECT_EQ(PaymentSheetDialog::Shown("a\nb\tc", 64), "a b c");
    // "é" is two bytes: a cut inside it drops it whole.
    EXPECT_EQ(PaymentSheetDialog::Shown("abé", 3), "ab...");
    // The limit covers the text alone: 64 characters kept plus the three dots make 67.
    EXPECT_EQ(PaymentSheetDialog::Shown(std::string(10000, 'x'), 64).size(), 67u);
}

// ---- the toast ----

TEST_F(AdViews, TheToastShowsForAFewSecondsWithoutStoppingPlay) {
    Device().ShowToast("No video is available, please try later.");
    world->Step(1.0 / 60.0);
    EXPECT_TRUE(Shown("Toast"));
    EXPECT_EQ(Top(), "") << "not on the stack of what is open";
    // Play goes on under it, and the back key is the main screen's.
    Screen().SettingsButtonClicked();
    world->Step(1.0 / 60.0);
    EXPECT_EQ(Top(), "SettingsPanel");
    // The first press closes the settings, and only the second reaches the main screen, so the
    // count is 1 and the toast has taken neither.
    Back();
    Back();
    EXPECT_EQ(backOnMain, 1);
    EXPECT_TRUE(Shown("Toast"));
    Seconds(2.5);
    EXPECT_FALSE(Shown("Toast"));
}

// With nothing to show (--ads nofill) the store's free-cash video says so in the toast.
TEST_F(AdViews, WithNoFillTheFreeCashVideoSaysSoInTheToast) {
    // The fixture has already opened a scene with the usual services. It is closed first so that
    // the one opened below starts with the replaced ad service.
    Close();
    engine::ServiceScope scope;
    engine::Services::Set<platform::AdService>(
        std::make_shared<platform::DesktopAdService>(platform::DesktopAdService::Options{.fill = false}));
    Open();
    Tap("GameUI/BottomBar/StoreButton");
    Tap("GameUI/DialogPanels/PurchasingPanel/Content/CashTab");
    Tap("GameUI/DialogPanels/PurchasingPanel/Content/CashPanel/FreeCashRow/BuyButton");
    EXPECT_FALSE(Shown("AdBreak"));
    ASSERT_TRUE(Shown("Toast"));
    EXPECT_EQ(Find("Toast/Text")->GetComponent<engine::Text>()->text(),
              "No video is available, please try later.");
    EXPECT_EQ(Top(), "PurchasingPanel") << "the store stays open under the toast";
    Close();  // before the scope gives the services back
}

// ---- the store ----

TEST_F(AdViews, TheStoreTabsSwitchPagesAndLooks) {
    Tap("GameUI/BottomBar/StoreButton");
    const std::string store = "GameUI/DialogPanels/PurchasingPanel/Content/";
    EXPECT_TRUE(Shown(store + "GemsPanel"));
    EXPECT_FALSE(Shown(store + "CashPanel"));
    Tap(store + "CashTab");
    EXPECT_TRUE(Shown(store + "CashPanel/FreeCashRow/BuyButton"));
    EXPECT_FALSE(Shown(store + "GemsPanel"));
    EXPECT_EQ(Find(store + "CashTab/Icon")->GetComponent<engine::Image>()->sprite, "art/ui/tab_cash_on");
    // The sprites swap as a pair: the chosen tab gets its "on" picture and the other goes back to
    // "off".
    EXPECT_EQ(Find(store + "GemsTab/Icon")->GetComponent<engine::Image>()->sprite, "art/ui/tab_gems_off");
    world->Step(1.0 / 60.0);
    const auto* gemsFace = Find(store + "GemsTab")->GetComponent<engine::Image>();
    const auto* cashFace = Find(store + "CashTab")->GetComponent<engine::Image>();
    // Only the difference is checked, so the two tints can be changed freely as long as the chosen
    // tab stands out.
    EXPECT_NE(gemsFace->color, cashFace->color);
    Tap(store + "GemsTab");
    EXPECT_TRUE(Shown(store + "GemsPanel/GemPack4/BuyButton"));
    EXPECT_FALSE(Shown(store + "CashPanel"));
    // Back closes the whole store in one press; it does not step back through the tabs visited.
    Back();
    EXPECT_EQ(Top(), "");
}

TEST_F(AdViews, TheCongratulationClosesWithTheBackKey) {
    Screen().Celebrate("40000 CASH");
    world->Step(1.0 / 60.0);
    EXPECT_EQ(Top(), "CongratulationDialog");
    EXPECT_EQ(Find("CongratulationDialog/Card/Content/RewardText")->GetComponent<engine::Text>()->text(),
              "40000 CASH");
    // The confetti is looked for after a short wait, while the dialog is still open.
    Seconds(0.7);
    EXPECT_NE(engine::GameObject::FindByName("Confetti"), nullptr);
    Back();
    EXPECT_FALSE(Shown("CongratulationDialog"));
    EXPECT_EQ(backOnMain, 0);
}

}  // namespace
