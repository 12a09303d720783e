// The consent screen in the game scene: what each stored answer does at a start, the fetched
// privacy text, the answer that starts the ads and the social SDK once, the languages dialog
// after the first answer, and the privacy row of the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/widgets/ScrollView.h"
#include "game/core/GameConstants.h"
#include "game/locale/EnglishTexts.h"
#include "game/screen/GameUI.h"
#include "game/services/Consent.h"
#include "game/services/PrivacySettingsRow.h"
#include "game/services/ThirdPartyStart.h"
#include "platform/Analytics.h"
#include "platform/DesktopWebRequest.h"
#include "platform/InternetAccess.h"
#include "platform/MainThreadQueue.h"
#include "platform/PrivacyPages.h"
#include "platform/ScriptedAdService.h"
#include "platform/ScriptedSocialSdk.h"
#include "platform/ScriptedWebRequest.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/scene/SceneFixture.h"

namespace scene {
namespace {

using game::Consent;
using game::GameUI;
using game::State;
using platform::WebFailure;
using platform::WebResponse;
using Call = platform::ScriptedAdService::CallKind;
using K = game::GameConstants;

constexpr const char* kTextAddress = "https://privacy.meadowmere.test/privacy.txt";
constexpr const char* kPageAddress = "https://privacy.meadowmere.test/privacy";
// It holds no tag, no entity and none of the words the fetch table turns down, so it passes the
// plain text check and can stand for an accepted text.
const std::string kFetched = "We count the levels you finish, on this computer only.";

// SetUp stops short of Open, so a derived fixture or a test can still change the stored answer,
// the scripted reply or the network state. Those are read at the start of the scene, and setting
// them after Open would come too late.
struct ConsentScene : testing::GameSceneTest {
    engine::ServiceScope scope;
    std::shared_ptr<platform::ScriptedAdService> ads = std::make_shared<platform::ScriptedAdService>();
    std::shared_ptr<platform::ScriptedSocialSdk> social = std::make_shared<platform::ScriptedSocialSdk>();
    std::shared_ptr<platform::ScriptedWebRequest> web = std::make_shared<platform::ScriptedWebRequest>();
    std::shared_ptr<platform::ScriptedInternetAccess> internet =
        std::make_shared<platform::ScriptedInternetAccess>();
    // Addresses handed to the url opener, in order. The opener installed in SetUp just records
    // them, so no browser comes up during a test.
    std::vector<std::string> opened;

    void SetUp() override {
        Prepare();
        // A first start: nothing answered, the languages never shown, the first of this run
        // (whatever an earlier test in this process left).
        game::Consent::firstRunOnly() = true;
        engine::PlayerPrefs::DeleteKey("ConsentValue");
        engine::PlayerPrefs::DeleteKey("LanguageDialogShowed");
        // The members keep a pointer to the same objects the scene looks up, which is how a test
        // reads the counts and requests the scene caused. A test that swaps a service has to set
        // both the member and the registered one.
        engine::Services::Set<platform::AdService>(ads);
        engine::Services::Set<platform::SocialSdk>(social);
        engine::Services::Set<platform::WebRequestService>(web);
        engine::Services::Set<platform::InternetAccess>(internet);
        auto pages = std::make_shared<platform::PrivacyPages>();
        pages->privacyLink = kPageAddress;
        pages->privacyTextLink = kTextAddress;
        engine::Services::Set<platform::PrivacyPages>(pages);
        engine::Services::Emplace<engine::Application::UrlOpener>(
            [this](std::string_view address) { opened.emplace_back(address); });
        // The answer is registered before there is a request, so the fetch made at the start finds
        // it waiting and the tests with a scripted text need no waiting loop.
        web->AnswerWith(kTextAddress, WebResponse::Text(kFetched));
    }

    // Null when the scene has no such object. BodyText and most tests use the result unchecked, so
    // they need the scene to be open.
    Consent* Screen() const {
        engine::GameObject* o = Find("ConsentScreen");
        return o ? o->GetComponent<Consent>() : nullptr;
    }
    // Looks at the whole chain of parents, so a screen under a hidden parent counts as not shown,
    // as does one that does not exist.
    bool Shown() const { return Find("ConsentScreen") && Find("ConsentScreen")->activeInHierarchy(); }
    std::string BodyText() const { return Screen()->mText->text(); }
    void Press(std::string_view button) { Tap("ConsentScreen/Card/Content/" + std::string(button)); }
    // The scene built again in the same run, as a scene load does (no quit in between).
    void StartAgainInTheSameRun() {
        // SetUp is not run again: the stored values, the scripted services and their counts carry
        // over. Counts read after this call therefore cover both starts.
        world.reset();
        controls.reset();
        Open();
    }
};

// ---- a start with each stored answer ----

struct StartCase {
    const char* name;
    // The value of ConsentValue: 1 is a decline, 2 an acceptance. With 0 the key is not written at
    // all, which is the state of a player who never answered.
    int stored;
    bool screenShown;
    int fetches;
    int adStarts;  // before any answer at this start
    // Compared only where adStarts is not 0, since without a start there is no consent to read. In
    // the other rows the value has no effect.
    bool consent;
};
class ConsentAtStart : public ConsentScene, public ::testing::WithParamInterface<StartCase> {
    void SetUp() override {
        // The base goes first because it deletes both keys; a value written before it would be
        // lost.
        ConsentScene::SetUp();
        if (GetParam().stored) engine::PlayerPrefs::SetInt("ConsentValue", GetParam().stored);
        // Marks the languages dialog as seen, so that it cannot be the dialog on top when the test
        // asks what is open.
        engine::PlayerPrefs::SetInt("LanguageDialogShowed", 1);
        Open();
    }
};

TEST_P(ConsentAtStart, ShowsTheScreenFetchesAndStartsTheServicesAsTheAnswerSays) {
    const StartCase& c = GetParam();
    EXPECT_EQ(Shown(), c.screenShown);
    // An assertion that ends the test, because the next check reads the first request and would
    // index an empty list if none was made.
    ASSERT_EQ(static_cast<int>(web->Requests().size()), c.fetches);
    if (c.fetches) {
        EXPECT_EQ(web->Requests()[0].address, kTextAddress);
    }
    EXPECT_EQ(ads->Count(Call::Initialize), c.adStarts);
    // Shares the expected count of the ads: both stay at 0 while the screen waits, and both are at
    // 1 when a stored acceptance lets them start without a question.
    EXPECT_EQ(social->InitCount(), c.adStarts) << "the social SDK starts with the ads, not before";
    if (c.adStarts) {
        EXPECT_EQ(ads->LastConsent(), c.consent);
    }
    if (c.screenShown) {
        EXPECT_EQ(GameUI::instance->TopOpen(), Find("ConsentScreen")) << "on top of everything";
        EXPECT_TRUE(Screen()->ButtonsShown());
        EXPECT_EQ(BodyText(), kFetched);
        EXPECT_EQ(Screen()->Heading->text(), game::LocalisedText(K::CONSENT_HEADING));
    } else {
        EXPECT_EQ(GameUI::instance->TopOpen(), nullptr);
    }
}

// A stored decline behaves like no answer: the screen shows, one text is fetched and nothing
// starts. A stored acceptance (2) skips screen and fetch, and the ads start once with consent
// true.
INSTANTIATE_TEST_SUITE_P(Table, ConsentAtStart,
                         ::testing::Values(StartCase{"NeverAnswered", 0, true, 1, 0, false},
                                           StartCase{"Declined", 1, true, 1, 0, false},
                                           StartCase{"Accepted", 2, false, 0, 1, true}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             // The name becomes part of the test's name, where the test library
                             // takes letters, digits and underscores but no spaces. That is why
                             // the rows have names run together.
                             return std::string(info.param.name);
                         });

// ---- the answer ----

struct AnswerCase {
    const char* name;
    int stored;
    const char* button;
    // What ConsentValue must hold after the press. The consent given to the ads is derived from
    // it: 2 means true, 1 means false.
    int answer;
    const char* logLine;
};
class ConsentAnswer : public ConsentScene, public ::testing::WithParamInterface<AnswerCase> {
    void SetUp() override {
        ConsentScene::SetUp();
        if (GetParam().stored) engine::PlayerPrefs::SetInt("ConsentValue", GetParam().stored);
        // The languages dialog is left unseen here, so it can open after the answer. The checks
        // look at the consent screen itself and not at what is on top.
        Open();
    }
};

TEST_P(ConsentAnswer, IsStoredHidesTheScreenAndStartsTheServicesOnceWithIt) {
    // Created before the press, so the lines written while the answer is handled are captured.
    engine::LogCapture log;
    // Has to be set before the press, because the press is what calls Initialize.
    ads->InitializeAtOnce(true);  // a service that answers at once is heard too
    // Taken before the press so that the later check measures the one load the answer adds,
    // whatever the start itself may have asked for.
    const int loadsBefore = ads->Count(Call::LoadRewardedVideo, 4);
    Press(GetParam().button);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentValue", 0), GetParam().answer);
    EXPECT_EQ(ads->Count(Call::Initialize), 1);
    // The table has no column for consent: an answer of 2 must reach the ads as true, an answer of
    // 1 as false.
    EXPECT_EQ(ads->LastConsent(), GetParam().answer == 2);
    EXPECT_EQ(ads->Count(Call::LoadRewardedVideo, 4), loadsBefore + 1) << "a first video once the ads are up";
    EXPECT_EQ(social->InitCount(), 1);
    EXPECT_EQ(social->ActivateCount(), 1);
    EXPECT_TRUE(log.Contains(GetParam().logLine));
    EXPECT_TRUE(log.Contains("Init with Value: " + std::to_string(GetParam().answer)));
}

// The rows with a stored 1 show that an earlier decline neither started the services nor blocks a
// new answer: AcceptedAfterADecline goes from 1 to 2 and still counts exactly one Initialize.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentAnswer,
    ::testing::Values(AnswerCase{"AcceptedAtTheFirstStart", 0, "AcceptButton", 2, "Consent Accepted."},
                      AnswerCase{"DeclinedAtTheFirstStart", 0, "DeclineButton", 1, "Consent Declined."},
                      AnswerCase{"AcceptedAfterADecline", 1, "AcceptButton", 2, "Consent Accepted."},
                      AnswerCase{"DeclinedAgain", 1, "DeclineButton", 1, "Consent Declined."}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// ---- a second start in the same run ----

struct SecondStartCase {
    const char* name;
    int stored;
    bool shown;
    int fetches;  // over both starts
};
class ConsentSecondStart : public ConsentScene, public ::testing::WithParamInterface<SecondStartCase> {
    void SetUp() override {
        ConsentScene::SetUp();
        if (GetParam().stored) engine::PlayerPrefs::SetInt("ConsentValue", GetParam().stored);
        engine::PlayerPrefs::SetInt("LanguageDialogShowed", 1);
        // This is the first of the two starts, and it is left without a press. The test then makes
        // the second one.
        Open();
    }
};

TEST_P(ConsentSecondStart, NeverLeavesTheScreenWithoutItsButtons) {
    StartAgainInTheSameRun();
    EXPECT_EQ(Shown(), GetParam().shown);
    // The sum of both starts. Never answered: 1 + 0 = 1, as the second start in a run does not
    // fetch again. Declined: 1 + 1 = 2. Accepted: 0 + 0 = 0.
    EXPECT_EQ(static_cast<int>(web->Requests().size()), GetParam().fetches);
    if (GetParam().shown) {
        EXPECT_TRUE(Screen()->ButtonsShown()) << "a text shows, and so do the buttons";
        // Checks for some text, not a certain one, because the rows differ: without a new fetch
        // the built-in text shows, with one the fetched text does.
        EXPECT_FALSE(BodyText().empty());
        EXPECT_EQ(GameUI::instance->TopOpen(), Find("ConsentScreen"));
    }
    // At most one, not exactly one, since the rows that still wait for an answer have started
    // nothing. For the accepted row it shows that the second start did not initialize again.
    EXPECT_LE(ads->Count(Call::Initialize), 1) << "the services start once per run";
}

INSTANTIATE_TEST_SUITE_P(Table, ConsentSecondStart,
                         ::testing::Values(SecondStartCase{"NeverAnsweredFetchesNoMore", 0, true, 1},
                                           SecondStartCase{"DeclinedFetchesAgain", 1, true, 2},
                                           SecondStartCase{"AcceptedStaysHidden", 2, false, 0}),
                         [](const ::testing::TestParamInfo<SecondStartCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ConsentScene, AnAnswerAtAFirstStartHoldsForTheRunAtTheNextStartInIt) {
    Open();
    // This answer fixes the consent of the whole run; what follows checks that a later one changes
    // the stored value alone.
    Press("DeclineButton");
    ASSERT_EQ(ads->Count(Call::Initialize), 1);
    StartAgainInTheSameRun();
    ASSERT_TRUE(Shown()) << "a decline asks again";
    Press("AcceptButton");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentValue", 0), 2) << "the new answer is stored";
    EXPECT_EQ(ads->Count(Call::Initialize), 1) << "but the services started once, with the first";
    // Still the decline: LastConsent is what the last Initialize call was given, and the
    // acceptance made no such call. The stored 2 takes effect when a later run starts.
    EXPECT_FALSE(ads->LastConsent());
}

// ---- the fetched text ----

struct FetchCase {
    const char* name;
    WebResponse answer;
    // False means the built-in text has to show, whatever the reply was.
    bool fetchedShown;
};
class ConsentFetchedText : public ConsentScene, public ::testing::WithParamInterface<FetchCase> {
    void SetUp() override {
        ConsentScene::SetUp();
        // Replaces the plain text the base registered. It must come before Open, which is when the
        // fetch is made.
        web->AnswerWith(kTextAddress, GetParam().answer);
        Open();
    }
};

TEST_P(ConsentFetchedText, FallsBackToTheBuiltInTextUnlessItIsPlainText) {
    const std::string builtIn = game::LocalisedText(K::CONSENT_POLICYTEXT);
    // Where the reply is accepted it must show unchanged, so it is compared with the very text of
    // the row.
    EXPECT_EQ(BodyText(), GetParam().fetchedShown ? GetParam().answer.text : builtIn);
    EXPECT_TRUE(Screen()->ButtonsShown()) << "the buttons show with any text";
    // PolicyText holds an accepted fetched text and stays empty on a fallback, so the screen can
    // be told apart from one that merely shows similar words.
    EXPECT_EQ(Screen()->PolicyText.empty(), !GetParam().fetchedShown);
}

// The message is the same for each kind of failure, so the rows differ in the kind alone and all
// must end in the same fallback.
WebResponse Failed(WebFailure failure) {
    return WebResponse::Failed(failure, "scripted");
}

// Rows with a text arrive as successful replies and are judged by their content: markup, an entity
// and even a harmless sentence with the word element are turned down, and so is an empty text.
// OverSize is one byte past kMaxTextBytes and is refused by the screen itself, while TooLarge is a
// failure reported by the request service.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentFetchedText,
    ::testing::Values(
        FetchCase{"APlainText", WebResponse::Text(kFetched), true},
        FetchCase{"Markup", WebResponse::Text("Our <b>privacy</b> text"), false},
        FetchCase{"AnEntity", WebResponse::Text("Fish &amp; chips"), false},
        FetchCase{"TheWordElement", WebResponse::Text("Every element of play is counted."), false},
        FetchCase{"Empty", WebResponse::Text(""), false},
        FetchCase{"OverSize", WebResponse::Text(std::string(Consent::kMaxTextBytes + 1, 'a')), false},
        FetchCase{"TimedOut", Failed(WebFailure::TimedOut), false},
        FetchCase{"AStatusOtherThan200", Failed(WebFailure::Status), false},
        FetchCase{"TheWrongContentType", Failed(WebFailure::ContentType), false},
        FetchCase{"ARedirectLoop", Failed(WebFailure::Redirects), false},
        FetchCase{"ANonHttpRedirect", Failed(WebFailure::Address), false},
        FetchCase{"TooLarge", Failed(WebFailure::TooLarge), false},
        FetchCase{"NoNetwork", Failed(WebFailure::Network), false}),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

TEST_F(ConsentScene, ALongTextScrollsInsteadOfBeingCutAndAShortOneDoesNot) {
    std::string longText;
    // 40 lines of 50 characters make 2000, more than the view can hold. The total also has to stay
    // within kMaxTextBytes, or the built-in text would show and there would be nothing to scroll.
    for (int i = 0; i < 40; ++i) longText += "We keep what you do in the game on this computer.\n";
    web->AnswerWith(kTextAddress, WebResponse::Text(longText));
    Open();
    engine::ScrollView* list = Screen()->textScroll.Get();
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->ScrollableHeight(), 0.0f);
    // The label must have grown to the full height of the content. A label that kept the height of
    // the view would cut the text even though the list scrolls.
    EXPECT_EQ(Screen()->mText->gameObject()->transform.size.y, list->contentHeight)
        << "the label is the list";
    // 1 is the top of the list and lower values are further down.
    EXPECT_EQ(list->verticalNormalizedPosition(), 1.0f) << "its top in view";
    const engine::Rect r = list->gameObject()->transform.WorldRect();
    // The wheel goes to the list under the pointer, so it is turned at the centre of the list's
    // rectangle on the screen.
    events.Wheel({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, 200.0f);
    world->Step(1.0 / 60.0);
    EXPECT_LT(list->verticalNormalizedPosition(), 1.0f) << "the wheel scrolls it, over the screen's capture";

    // Nothing was answered, so this second start in the run makes no new fetch and the long reply
    // still registered is not used.
    StartAgainInTheSameRun();  // the built-in text, which fits
    EXPECT_EQ(Screen()->textScroll->ScrollableHeight(), 0.0f);
}

TEST_F(ConsentScene, WhileTheTextLoadsNoButtonShowsAndAFetchWithoutAnAnswerEndsInTime) {
    // It has no registered answer, so the request stays open. It is swapped in before Open and in
    // both places, so that the scene uses it and the last check reads the same object.
    web = std::make_shared<platform::ScriptedWebRequest>();  // one that never answers
    engine::Services::Set<platform::WebRequestService>(web);
    Open();
    EXPECT_EQ(BodyText(), game::LocalisedText(K::CONSENT_LOADING));
    EXPECT_FALSE(Screen()->ButtonsShown());
    // The wait follows the screen's own limit with 2.5 seconds to spare: a limit of 10 seconds
    // would give 12.5. Changing the limit needs no change here.
    Seconds(std::chrono::duration<double>(Screen()->fetchLimits.timeout).count() + 2.5);
    EXPECT_EQ(BodyText(), game::LocalisedText(K::CONSENT_POLICYTEXT));
    EXPECT_TRUE(Screen()->ButtonsShown());
    // Showing the fallback is not enough: a request left open could still bring a text after the
    // player has begun to read.
    EXPECT_TRUE(web->Requests()[0].request.Canceled()) << "the request is called off";
}

TEST_F(ConsentScene, OfflineTheBuiltInTextShowsAtOnceWithoutAFetch) {
    // Set before Open, since the screen decides at the start whether to fetch.
    internet->Set(platform::NetworkReachability::NotReachable);
    Open();
    EXPECT_TRUE(web->Requests().empty());
    EXPECT_EQ(BodyText(), game::LocalisedText(K::CONSENT_POLICYTEXT));
    EXPECT_TRUE(Screen()->ButtonsShown());
}

TEST_F(ConsentScene, HidingTheScreenCancelsItsFetch) {
    web = std::make_shared<platform::ScriptedWebRequest>();
    engine::Services::Set<platform::WebRequestService>(web);
    Open();
    // Makes sure there is a request in flight; without one, the checks for a cancelled request
    // would prove nothing.
    ASSERT_EQ(web->Waiting(), 1);
    Find("ConsentScreen")->SetActive(false);
    EXPECT_EQ(web->Waiting(), 0);
    EXPECT_TRUE(web->Requests()[0].request.Canceled());
    // Answer returns how many waiting requests took the reply. 0 means the hidden screen is no
    // longer listening.
    EXPECT_EQ(web->Answer(kTextAddress, WebResponse::Text(kFetched)), 0) << "a late answer is not taken";
}

// The desktop's own requests, against a server on this computer; the queue is drained each frame
// as the front-end does.
struct DesktopCase {
    const char* name;
    // The complete reply the server sends, with status, body and content type, so each row can
    // spoil one of them.
    std::string response;
    bool fetchedShown;
};
// Adds no SetUp of its own: the scene has to be opened by the test, after the server exists and
// its address is known.
class ConsentOverTheDesktopService : public ConsentScene,
                                     public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(ConsentOverTheDesktopService, ShowsWhatTheServerSendsOnlyWhenItIsPlainText) {
    platform::testing::LoopbackServer server(GetParam().response);
    // A new set of pages takes the place of the one from SetUp, so the fetch goes to the local
    // server. The privacy page link is not set, as this test does not press that button.
    auto pages = std::make_shared<platform::PrivacyPages>();
    pages->privacyTextLink = server.Address("/privacy.txt");
    engine::Services::Set<platform::PrivacyPages>(pages);
    engine::Services::Set<platform::WebRequestService>(std::make_shared<platform::DesktopWebRequest>());
    Open();
    // Measured with the real clock, because a real request does not follow the world's stepped
    // time. Ten seconds is just the cap that keeps a stuck request from hanging the tests.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Screen()->ButtonsShown() && std::chrono::steady_clock::now() < until) {
        // The queue is drained before the step, so a reply that has arrived is handed over on this
        // thread and is in place when the frame runs.
        platform::MainThreadQueue::Drain();
        world->Step(1.0 / 60.0);
        // A short pause leaves the processor to the server and the request instead of spinning
        // through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Tells a request that never ended from a wrong text: if the loop ran into its cap, the
    // loading text would still show and the next check would mislead.
    ASSERT_TRUE(Screen()->ButtonsShown());
    EXPECT_EQ(BodyText(), GetParam().fetchedShown ? kFetched : game::LocalisedText(K::CONSENT_POLICYTEXT));
}

using platform::testing::LoopbackServer;
// The same body is sent as a web page and with status 404, so there the header or the status alone
// decides. In the last row both are right and the markup in the body decides.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentOverTheDesktopService,
    ::testing::Values(DesktopCase{"PlainText", LoopbackServer::Response(200, kFetched, "text/plain"), true},
                      DesktopCase{"AWebPage", LoopbackServer::Response(200, kFetched, "text/html"), false},
                      DesktopCase{"NotFound", LoopbackServer::Response(404, kFetched, "text/plain"), false},
                      DesktopCase{"PlainTextWithMarkup",
                                  LoopbackServer::Response(200, "<html>" + kFetched, "text/plain"), false}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.name); });

// ---- nothing gets past the screen ----

TEST_F(ConsentScene, NoTapReachesTheColumnAndTheBackKeyDoesNotCloseIt) {
    Open();
    ASSERT_TRUE(Shown());
    // The same tap buys the business once the screen is gone, as the returning player's tests do,
    // so a count of 0 here comes from the screen and not from a wrong path.
    Tap(std::string("GameUI/BusinessColumn/Content/Business1/PurchasePanel/BuyBusinessButton"));
    EXPECT_EQ(Business(0)->BusinessInfo->BusinessCount, 0) << "the tap stayed on the screen";
    GameUI::instance->BackKeyPressed();
    EXPECT_TRUE(Shown());
    GameUI::instance->SettingsButtonClicked();  // a dialog opened from code still lies under it
    EXPECT_EQ(GameUI::instance->TopOpen(), Find("ConsentScreen"));
}

// A player who declined, bought the first business, hired its manager and left; `languagesSeen`
// false forgets the languages dialog, as a save of an older version does.
void PlayDeclinedThenComeBackLater(ConsentScene& t, bool languagesSeen) {
    // Without this the languages dialog would open after the decline and lie over the buttons
    // tapped next.
    engine::PlayerPrefs::SetInt("LanguageDialogShowed", 1);
    t.Open();
    t.Press("DeclineButton");
    t.Tap("GameUI/BusinessColumn/Content/Business1/PurchasePanel/BuyBusinessButton");
    t.Tap("GameUI/BottomBar/ManagersButton");
    t.Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
    GameUI::instance->DialogClose();
    t.Seconds(0.5);
    t.Close();
    // Done between closing and opening, so the first session ran with the dialog seen and the
    // second start finds it forgotten.
    if (!languagesSeen) engine::PlayerPrefs::DeleteKey("LanguageDialogShowed");
    // Moves the clock 600 seconds, ten minutes, ahead while the game is closed, keeping the offset
    // from UTC. The next start sees that as time away.
    t.now = game::DateTime::FromUtcTicks(t.now.UtcTicks() + 600 * game::DateTime::TicksPerSecond,
                                         t.now.OffsetMinutes);
    t.Open();
}

TEST_F(ConsentScene, AReturningPlayerWhoDeclinedAnswersOverTheWelcomeBackWhichThenStays) {
    PlayDeclinedThenComeBackLater(*this, /*languagesSeen=*/true);
    // The state already names the welcome back although the consent screen is on top: the screen
    // lies over the dialogs without being one of the states.
    ASSERT_EQ(GameUI::instance->CurrentState(), State::WelcomeBackPanel);
    EXPECT_EQ(GameUI::instance->TopOpen(), Find("ConsentScreen")) << "the question comes first";
    Press("DeclineButton");
    EXPECT_EQ(GameUI::instance->TopOpen(), Find("GameUI/DialogPanels/WelcomeBackPanel"));
}

// A player of an older version: a save and an answer to give, but no languages dialog seen yet.
// The dialog opens over the welcome back, and choosing a language leaves the welcome back with
// its offer to double the earnings.
TEST_F(ConsentScene, TheFirstLanguagesDialogOpensOverTheWelcomeBackAndLeavesItThere) {
    PlayDeclinedThenComeBackLater(*this, /*languagesSeen=*/false);
    Press("DeclineButton");
    ASSERT_EQ(GameUI::instance->CurrentState(), State::LanguagesPanel);
    EXPECT_EQ(GameUI::instance->TopOpen(), Find("GameUI/DialogPanels/LanguagesPanel"));
    Tap("GameUI/DialogPanels/LanguagesPanel/Content/Language_es");
    // Choosing a language has to return to the dialog below it. Going back to the main state would
    // lose the welcome back.
    EXPECT_EQ(GameUI::instance->CurrentState(), State::WelcomeBackPanel);
    EXPECT_EQ(GameUI::instance->TopOpen(), Find("GameUI/DialogPanels/WelcomeBackPanel"));
}

TEST_F(ConsentScene, ThePrivacyButtonOpensThePolicyPageOnlyWhenItIsAnHttpAddress) {
    Open();
    Press("PrivacyPolicyButton");
    EXPECT_EQ(opened, std::vector<std::string>{kPageAddress});
    // Changed on the living screen, as the link is checked at the press.
    Screen()->privacyLink = "file:///etc/passwd";
    Press("PrivacyPolicyButton");
    EXPECT_EQ(opened.size(), 1u) << "no other scheme is opened";
    EXPECT_TRUE(Shown()) << "the screen waits for its answer";
}

// ---- the languages dialog, once, after the first answer ----

struct LanguagesCase {
    const char* name;
    // With 0 the key is left unwritten, as on a first installation.
    int languagesShowed;
    bool opens;
};
class ConsentThenLanguages : public ConsentScene, public ::testing::WithParamInterface<LanguagesCase> {
    void SetUp() override {
        ConsentScene::SetUp();
        if (GetParam().languagesShowed) engine::PlayerPrefs::SetInt("LanguageDialogShowed", 1);
        Open();
    }
};

TEST_P(ConsentThenLanguages, TheLanguagesDialogOpensOnceAfterTheFirstAnswer) {
    EXPECT_EQ(GameUI::instance->CurrentState(), State::Main) << "nothing opens before the answer";
    Press("AcceptButton");
    // Comparing the two truth values lets one line check both rows: the dialog must open in the
    // first and must stay shut in the second.
    EXPECT_EQ(GameUI::instance->CurrentState() == State::LanguagesPanel, GetParam().opens);
    // Holds in both rows: in the first the dialog has just been marked as shown, in the second the
    // mark was there before.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageDialogShowed", 0), 1);
    GameUI::instance->DialogClose();
    // The next start of the game: accepted, so no screen, and the languages dialog stays shut.
    Close();
    // The stored values outlive the closed scene, and they alone keep both the consent screen and
    // the languages dialog shut this time.
    Open();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(GameUI::instance->CurrentState(), State::Main);
}

INSTANTIATE_TEST_SUITE_P(Table, ConsentThenLanguages,
                         ::testing::Values(LanguagesCase{"AFirstInstallation", 0, true},
                                           LanguagesCase{"LanguagesSeenBefore", 1, false}),
                         [](const ::testing::TestParamInfo<LanguagesCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the privacy row of the settings ----

struct RowCase {
    const char* name;
    int stored;
    // Keys of the texts, not the texts themselves; the test looks them up before comparing.
    std::string_view before;
    std::string_view after;
    bool screenAtNextStart;
};
class PrivacyRow : public ConsentScene, public ::testing::WithParamInterface<RowCase> {
    void SetUp() override {
        ConsentScene::SetUp();
        engine::PlayerPrefs::SetInt("LanguageDialogShowed", 1);
        Open();
        // The answer is given by a press instead of a stored value, so the services are running in
        // both rows. With a stored decline they would wait for an answer, and the single
        // Initialize checked later would be missing.
        Press(GetParam().stored == 2 ? "AcceptButton" : "DeclineButton");
    }
};

TEST_P(PrivacyRow, ShowsTheAnswerAndAChangeWaitsForTheNextStart) {
    constexpr const char* kRow = "GameUI/DialogPanels/SettingsPanel/Content/PrivacyRow/";
    GameUI::instance->SettingsButtonClicked();
    const auto text = [this](std::string_view path) {
        return Find(path)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text(std::string(kRow) + "State"), game::LocalisedText(GetParam().before));
    // The note stays hidden until there is a change to explain.
    EXPECT_FALSE(Find("GameUI/DialogPanels/SettingsPanel/Content/PrivacyNote")->activeSelf());
    Tap(std::string(kRow) + "ChangeButton");
    EXPECT_EQ(text(std::string(kRow) + "State"), game::LocalisedText(GetParam().after));
    EXPECT_TRUE(Find("GameUI/DialogPanels/SettingsPanel/Content/PrivacyNote")->activeSelf())
        << "the row says the change waits for the next start";
    EXPECT_EQ(ads->Count(Call::Initialize), 1);
    // The row already shows the new answer here, but the ads keep the one they were started with.
    EXPECT_EQ(ads->LastConsent(), GetParam().stored == 2) << "this run keeps its answer";
    Close();
    Open();
    EXPECT_EQ(Shown(), GetParam().screenAtNextStart);
}

// Changing 2 to a decline brings the screen back at the next start, since a decline is asked
// again. Changing 1 to an acceptance keeps it away.
INSTANTIATE_TEST_SUITE_P(
    Table, PrivacyRow,
    ::testing::Values(RowCase{"AcceptedThenDeclined", 2, K::SETTINGS_DIA_CONSENT_ACCEPTED,
                              K::SETTINGS_DIA_CONSENT_DECLINED, true},
                      RowCase{"DeclinedThenAccepted", 1, K::SETTINGS_DIA_CONSENT_DECLINED,
                              K::SETTINGS_DIA_CONSENT_ACCEPTED, false}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scene
