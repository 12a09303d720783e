// The screens a player sees most, drawn at a full and a half window scale and compared with
// the committed reference pictures (tests/app/references): a change of look shows up here and
// is reviewed by looking at the new pictures and writing them with MM_UPDATE_REFERENCES=1.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/VideoPainter.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameConstants.h"
#include "game/core/PersistData.h"
#include "game/creatures/ScheduledBirdFlight.h"
#include "game/locale/Localised.h"
#include "game/screen/AchievementHandler.h"
#include "game/screen/DialogState.h"
#include "game/screen/GameUI.h"
#include "game/services/AdBreakDialog.h"
#include "game/services/AdsManager.h"
#include "game/services/PaymentSheetDialog.h"
#include "platform/AdService.h"
#include "platform/DeviceHelper.h"
#include "platform/PrivacyPages.h"
#include "platform/PurchaseService.h"
#include "platform/ScriptedWebRequest.h"
#include "game/services/AdsManager.h"
#include "tests/app/LeaderboardLook.h"
#include "tests/app/LookScene.h"
#include "tests/app/ReferencePictures.h"

namespace app {
namespace {

using testing::BusinessPath;
using testing::LookScene;
using testing::ManagerRowPath;

bool Shown(const LookScene& s, std::string_view path) {
    const engine::GameObject* o = s.Find(path);
    return o && o->activeInHierarchy();
}

void NewGame(LookScene&) {}

void LateGame(LookScene& s) {
    testing::PlayToSixBusinessesAndTwoManagers(s);
    auto& businesses = game::PersistData::instance->BusinessesHandlers;
    for (size_t i = 0; i < 6; ++i) ASSERT_GT(businesses[i].Get()->BusinessInfo->BusinessCount, 0) << i;
    EXPECT_FALSE(Shown(s, "GameUI/DialogPanels/OverlayImage"));
}

void ManagersList(LookScene& s) {
    LateGame(s);
    s.Click("GameUI/BottomBar/ManagersButton");
    s.Seconds(1.0);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::ManagerPanel);
}

// Further down the list: a manager at its top level, one mid-way, and the managers of
// businesses not open yet, which say so and take no press.
void ManagersFurtherDown(LookScene& s) {
    LateGame(s);
    for (const auto& ref : game::PersistData::instance->ManagersHandler) {
        game::ManagerModel& m = *ref.Get()->ManagerInfo;
        if (m.ManagerID == 5) m = {m.ManagerID, m.BusinessId, m.ManagerName, 0.0f, true, 3};
        if (m.ManagerID == 6) m = {m.ManagerID, m.BusinessId, m.ManagerName, 0.0f, true, 1};
    }
    s.Click("GameUI/BottomBar/ManagersButton");
    engine::GameObject* list = s.Find("GameUI/DialogPanels/ManagerPanel/Content/ManagerList");
    ASSERT_NE(list, nullptr);
    list->GetComponent<engine::ScrollView>()->SetVerticalNormalizedPosition(0.75f);
    s.Seconds(1.0);
}

void ManagerDetail(LookScene& s) {
    ManagersList(s);
    s.Click(ManagerRowPath(3, "BG/Picture"));
    s.Seconds(1.0);
    EXPECT_TRUE(Shown(s, "GameUI/DialogPanels/ManagerDetailDialog"));
}

void UpgradesAtTheEnd(LookScene& s) {
    LateGame(s);
    s.Click("GameUI/BottomBar/UpgradesButton");
    s.Seconds(1.0);
    engine::GameObject* list = s.Find("GameUI/DialogPanels/UpgradePanel/Content/UpgradeList");
    ASSERT_NE(list, nullptr);
    list->GetComponent<engine::ScrollView>()->SetVerticalNormalizedPosition(0.0f);
    s.Seconds(0.5);
    EXPECT_TRUE(Shown(s, "GameUI/DialogPanels/UpgradePanel"));
}

// The first business bought up to its first milestone store count.
void Milestone(LookScene& s) {
    LateGame(s);
    for (int i = 0; i < 40 && !Shown(s, "MileStoneDialog"); ++i)
        s.Click(BusinessPath(1, "PurchasedPanel/BigPanel/BuyButton"));
    ASSERT_TRUE(Shown(s, "MileStoneDialog"));
    s.Seconds(1.0);
}

void WelcomeBack(LookScene& s) {
    LateGame(s);
    s.MinimizedFor(2 * 60 * 60);
    s.Seconds(1.0);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::WelcomeBackPanel);
}

// Six businesses and two managers in: the first awards wait on the bottom bar's dot.
void AchievementAlert(LookScene& s) {
    LateGame(s);
    EXPECT_TRUE(Shown(s, "GameUI/BottomBar/AchievementsButton/AchievementDot"));
}

// The awards with some collectable, one collected, and the tree's taps on their way.
void AchievementsList(LookScene& s) {
    AchievementAlert(s);
    engine::PlayerPrefs::SetInt(game::GameConstants::tapCounterForReward, 7);
    s.Click("GameUI/BottomBar/AchievementsButton");
    s.Seconds(1.0);
    ASSERT_EQ(game::GameUI::instance->CurrentState(), game::State::AchievementsPanel);
    engine::GameObject* list =
        s.Find("GameUI/DialogPanels/AchievementsPanel/Content/AchievementList/Content");
    ASSERT_NE(list, nullptr);
    s.Click(
        "GameUI/DialogPanels/AchievementsPanel/Content/AchievementList/Content/Achievement1/CollectButton");
    s.Seconds(1.5);
    // Where the collectable rows end and the locked ones begin.
    engine::GameObject* firstLocked = nullptr;
    for (size_t i = 0; i < list->childCount() && !firstLocked; ++i) {
        auto* row = list->GetChild(i)->GetComponent<game::AchievementHandler>();
        if (row && !row->AchievmentInfo->IsUnlocked) firstLocked = list->GetChild(i);
    }
    ASSERT_NE(firstLocked, nullptr);
    s.ScrollIntoView(firstLocked);
    s.Seconds(0.5);
}

// The settings dialog as a new game opens it: music and sound on.
void SettingsOn(LookScene& s) {
    s.Click("GameUI/TopBar/SettingsButton");
    s.Seconds(1.0);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::SettingsPanel);
}

// Both switched off by their toggles.
void SettingsOff(LookScene& s) {
    SettingsOn(s);
    s.Click("GameUI/DialogPanels/SettingsPanel/Content/MusicRow/Toggle");
    s.Click("GameUI/DialogPanels/SettingsPanel/Content/SoundRow/Toggle");
    s.Seconds(0.5);
    const game::GameSettingModel& switches = *game::PersistData::instance->GameData->GameSettings;
    EXPECT_FALSE(switches.Music);
    EXPECT_FALSE(switches.SoundFx);
}

// The money tree some taps into a streak: the payout on its label, shaking, cash falling.
void MoneyTreeStreak(LookScene& s) {
    LateGame(s);
    ASSERT_TRUE(Shown(s, "GameUI/MoneyTree"));
    for (int tap = 0; tap < 5; ++tap) {
        s.Click("GameUI/MoneyTree");
        s.Seconds(0.1);
    }
    EXPECT_EQ(s.Find("GameUI/MoneyTree/ProfitBar/ProfitText")->GetComponent<engine::Text>()->text(), "20");
    EXPECT_TRUE(Shown(s, "GameUI/MoneyTree/CashAnimation"));
}

// A game some minutes in, a while later: the bees on their rounds, the butterflies about the
// meadow, none of them outside it.
void Creatures(LookScene& s) {
    LateGame(s);
    s.Seconds(6.0);
    for (const char* name : {"Bee0", "Bee1", "Butterfly0", "Butterfly1", "Butterfly2"}) {
        const engine::GameObject* o = s.Find(std::string("GameUI/Meadow/") + name);
        ASSERT_NE(o, nullptr) << name;
        const engine::Vec2 at = o->transform.Position();
        EXPECT_TRUE(at.x >= 0 && at.x <= 720 && at.y >= 170 && at.y <= 1150) << name;
    }
}

// The milestone dialog half-way through its star reveal, a critter peeking in.
void StarReveal(LookScene& s) {
    LateGame(s);
    for (int i = 0; i < 40 && !Shown(s, "MileStoneDialog"); ++i)
        s.Click(BusinessPath(1, "PurchasedPanel/BigPanel/BuyButton"));
    ASSERT_TRUE(Shown(s, "MileStoneDialog"));
    s.Seconds(0.45);
    EXPECT_TRUE(Shown(s, "MileStoneDialog/Card/Content/StarReveal/StarRow/Star0"));
    EXPECT_FALSE(Shown(s, "MileStoneDialog/Card/Content/StarReveal/StarRow/Star2"));
}

// Whether the whole of an object shows in the view between the bars, with no dialog over it.
bool InTheOpen(const LookScene& s, const engine::GameObject* o) {
    const engine::Rect view = s.Find("GameUI/BusinessColumn")->transform.WorldRect();
    const engine::Rect r = o->transform.WorldRect();
    return o->activeInHierarchy() && game::GameUI::instance->CurrentState() == game::State::Main &&
           r.x >= view.x && r.y >= view.y && r.x + r.w <= view.x + view.w && r.y + r.h <= view.y + view.h;
}

// A game some minutes in: the first scheduled reward bird half-way along its path.
void BirdInFlight(LookScene& s) {
    LateGame(s);
    engine::GameObject* bird = nullptr;
    // The late game has its businesses: a bird comes by within the longest delay.
    for (int frame = 0; frame < 200 * 30 && !bird; ++frame) {
        s.world->Step(1.0 / 30.0);
        for (int n = 0; n < 3 && !bird; ++n) {
            engine::GameObject* o = s.Find("GameUI/Meadow/RewardBirds/RewardBird" + std::to_string(n));
            if (o && o->activeSelf()) bird = o;
        }
    }
    ASSERT_NE(bird, nullptr) << "a scheduled bird comes by once enough businesses are owned";
    s.Seconds(bird->GetComponent<game::ScheduledBirdFlight>()->seconds * 0.5);
    EXPECT_TRUE(InTheOpen(s, bird)) << bird->name();
}

// A cash reward's fly-in a seventh of the way from the meadow to the balance: both sprites in
// the open (the column starts under the offers' band), the second ahead of the first.
void FlyIn(LookScene& s) {
    LateGame(s);
    game::GameUI::instance->FlyBirdReward(game::RewardKind::Cash);
    s.Seconds(0.15);
    engine::GameObject* copy = s.Find("GameUI/FlyIns/CashFlyIn");
    ASSERT_NE(copy, nullptr);
    const engine::GameObject* first = copy->Find("Dude1");
    const engine::GameObject* second = copy->Find("Dude2");
    EXPECT_TRUE(InTheOpen(s, first));
    EXPECT_TRUE(InTheOpen(s, second));
    EXPECT_LT(second->transform.Position().y, first->transform.Position().y);
}

// The menu with all its items, the rating and the feedback among them.
void Menu(LookScene& s) {
    LateGame(s);
    s.Click("GameUI/TopBar/MenuButton");
    s.Seconds(1.0);
    EXPECT_TRUE(Shown(s, "GameUI/DialogPanels/MenuPopup/Content/FeedbackItem"));
}

// The languages dialog from the menu, English marked.
void Languages(LookScene& s) {
    LateGame(s);
    s.Click("GameUI/TopBar/MenuButton");
    s.Seconds(0.5);
    s.Click("GameUI/DialogPanels/MenuPopup/Content/LanguagesItem");
    s.Seconds(1.0);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::LanguagesPanel);
    EXPECT_TRUE(Shown(s, "GameUI/DialogPanels/LanguagesPanel/Content/Language_en/Current"));
}

// The store as the bottom bar opens it: the gem packs.
void StoreGems(LookScene& s) {
    LateGame(s);
    s.Click("GameUI/BottomBar/StoreButton");
    s.Seconds(1.0);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::PurchasingPanel);
    EXPECT_TRUE(Shown(s, "GameUI/DialogPanels/PurchasingPanel/Content/GemsPanel"));
}

// Its cash tab: the free cash for a video, then the cash packs.
void StoreCash(LookScene& s) {
    StoreGems(s);
    s.Click("GameUI/DialogPanels/PurchasingPanel/Content/CashTab");
    s.Seconds(0.5);
    EXPECT_TRUE(Shown(s, "GameUI/DialogPanels/PurchasingPanel/Content/CashPanel/FreeCashRow"));
    EXPECT_FALSE(Shown(s, "GameUI/DialogPanels/PurchasingPanel/Content/GemsPanel"));
}

platform::Product HundredGems() {
    platform::Product p;
    p.definition = {"meadowmere.gems100", "meadowmere.gems100", platform::ProductType::Consumable};
    p.metadata = {1.99, "1.99", "USD", "100 Gems"};
    p.availableToPurchase = true;
    return p;
}

// The test store's sheet over the store, for the second gem pack.
void PaymentSheet(LookScene& s) {
    StoreGems(s);
    auto* sheet = engine::Services::Get<platform::PaymentSheetPresenter>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->Present(HundredGems(), [](platform::PaymentAnswer) {}));
    s.Seconds(1.0);
    EXPECT_TRUE(Shown(s, "PaymentSheet"));
}

void Break(LookScene& s, platform::AdBreak::Kind kind, double after) {
    LateGame(s);
    auto* presenter = engine::Services::Get<platform::AdBreakPresenter>();
    ASSERT_NE(presenter, nullptr);
    EXPECT_TRUE(presenter->Present({.kind = kind, .placement = 4, .seconds = 5.0f, .skipAfter = 3.0f},
                                   [](platform::AdBreakEnd) {}));
    s.Seconds(after);
    EXPECT_TRUE(Shown(s, "AdBreak"));
}

// A rewarded video a second and a half in: four seconds to go, the close control up.
void AdBreakVideo(LookScene& s) {
    Break(s, platform::AdBreak::Kind::RewardedVideo, 1.5);
    EXPECT_EQ(s.Find("AdBreak/Countdown/Text")->GetComponent<engine::Text>()->text(), "4");
}

// The same at its end: the reward is earned.
void AdBreakRewardEarned(LookScene& s) {
    Break(s, platform::AdBreak::Kind::RewardedVideo, 5.2);
    EXPECT_TRUE(Shown(s, "AdBreak/RewardEarned"));
}

// An interstitial past its wait: the skip control is up.
void AdBreakSkippable(LookScene& s) {
    Break(s, platform::AdBreak::Kind::Interstitial, 3.5);
    EXPECT_TRUE(Shown(s, "AdBreak/SkipButton"));
}

// What the free-cash video paid, the confetti falling over it.
void Congratulation(LookScene& s) {
    LateGame(s);
    game::GameUI::instance->Celebrate("40000 CASH");
    s.Seconds(1.0);
    EXPECT_TRUE(Shown(s, "CongratulationDialog"));
}

// A toast low over the game, which goes on under it.
void ToastOverTheGame(LookScene& s) {
    LateGame(s);
    engine::Services::Get<platform::DeviceHelper>()->ShowToast("No video is available, please try later.");
    s.Seconds(0.5);
    EXPECT_TRUE(Shown(s, "Toast"));
}

void ExitDialog(LookScene& s) {
    LateGame(s);
    engine::Services::Get<platform::DeviceHelper>()->ShowExitDialog();
    s.Seconds(1.0);
    EXPECT_TRUE(Shown(s, "ExitDialog"));
}

// ---- the timed offers ----

// Ad rewards whose draws are pinned: 3 gems a video, a 2x boost of 2 minutes, a pack of 120 gems
// and 250,000 cash.
game::AdsManager* PinnedRewards() {
    game::AdsManager* ads = game::AdsManager::Instance;
    ads->_gemsOnVideo = ads->_minGemsOnVideo = ads->_maxGemsOnVideo = 3;
    ads->_profitMultiplier = ads->_minMultiplier = ads->_maxMultiplier = 2;
    ads->_timeForMultiply = 2.0f;
    ads->_minTime = 2;
    ads->_maxTime = 3;
    ads->_gemsOffer = ads->_minGemsOffer = ads->_maxGemsOffer = 120;
    ads->_cashOffer = 250000.0;
    ads->_minCashOffer = ads->_maxCashOffer = 250000.0f;
    return ads;
}

// The three buttons out, 50 s after the managers dialog closed.
void OfferButtons(LookScene& s) {
    PinnedRewards();
    LateGame(s);
    s.Seconds(50.0);
    for (const char* b : {"GemButton", "ProfitButtonL", "SpecialOfferL"})
        EXPECT_TRUE(Shown(s, std::string("GameUI/OfferButtons/") + b)) << b;
}

void GemsPopUp(LookScene& s) {
    OfferButtons(s);
    s.Click("GameUI/OfferButtons/GemButton");
    s.Seconds(1.0);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::AdsPopup);
}

void BoostPopUp(LookScene& s) {
    OfferButtons(s);
    s.Click("GameUI/OfferButtons/ProfitButtonL");
    s.Seconds(1.0);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::AdsPopup);
}

// A boost video watched: the countdown under the income, the boost button kept.
void BoostCountdown(LookScene& s) {
    BoostPopUp(s);
    game::AdsManager::OverAllProfitMultiplier = 2.0f;
    game::GameUI::instance->ProfitMultiplierGiven();
    s.Seconds(10.5);
    EXPECT_TRUE(Shown(s, "GameUI/OfferButtons/ProfitImage"));
}

void SpecialOffer(LookScene& s) {
    OfferButtons(s);
    s.Click("GameUI/OfferButtons/SpecialOfferL");
    s.Seconds(1.0);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::SpecialOffers);
}

// The privacy answer changed in the settings: the row says it waits for the next start.
void SettingsPrivacyChanged(LookScene& s) {
    SettingsOn(s);
    s.Click("GameUI/DialogPanels/SettingsPanel/Content/PrivacyRow/ChangeButton");
    s.Seconds(0.5);
    EXPECT_TRUE(Shown(s, "GameUI/DialogPanels/SettingsPanel/Content/PrivacyNote"));
}

// ---- play games ----

// The leaderboard opened from the menu: the best incomes per second with their dates, the
// latest one submitted by the press itself.
void Leaderboard(LookScene& s) {
    LateGame(s);
    testing::DesktopPlayer(s, true);
    testing::PressLeaderboard(s);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::LeaderboardPanel);
}

void LeaderboardAwards(LookScene& s) {
    Leaderboard(s);
    s.Click("GameUI/DialogPanels/LeaderboardPanel/Content/AwardsTab");
    s.Seconds(0.5);
    EXPECT_TRUE(Shown(s, "GameUI/DialogPanels/LeaderboardPanel/Content/AwardsPage"));
}

// The first press signs in only: the toast says so over the menu.
void LeaderboardSignedIn(LookScene& s) {
    LateGame(s);
    testing::DesktopPlayer(s, false);
    testing::PressLeaderboard(s);
    EXPECT_EQ(game::GameUI::instance->CurrentState(), game::State::MenuPopup);
    EXPECT_TRUE(Shown(s, "Toast"));
}

struct Screen {
    const char* name;
    void (*play)(LookScene&);
};

// Named in the test's parameters by its name.
void PrintTo(const Screen& screen, std::ostream* os) {
    *os << screen.name;
}

constexpr Screen kScreens[] = {
    {"new_game", NewGame},
    {"late_game", LateGame},
    {"managers", ManagersList},
    {"managers_further_down", ManagersFurtherDown},
    {"manager_detail", ManagerDetail},
    {"upgrades_end", UpgradesAtTheEnd},
    {"milestone", Milestone},
    {"welcome_back", WelcomeBack},
    {"achievement_alert", AchievementAlert},
    {"achievements", AchievementsList},
    {"settings_on", SettingsOn},
    {"settings_off", SettingsOff},
    {"settings_privacy_changed", SettingsPrivacyChanged},
    {"money_tree_streak", MoneyTreeStreak},
    {"creatures", Creatures},
    {"star_reveal", StarReveal},
    {"bird_in_flight", BirdInFlight},
    {"fly_in", FlyIn},
    {"menu", Menu},
    {"languages", Languages},
    {"store_gems", StoreGems},
    {"store_cash", StoreCash},
    {"payment_sheet", PaymentSheet},
    {"ad_break_video", AdBreakVideo},
    {"ad_break_reward_earned", AdBreakRewardEarned},
    {"ad_break_skippable", AdBreakSkippable},
    {"congratulation", Congratulation},
    {"toast", ToastOverTheGame},
    {"exit_dialog", ExitDialog},
    {"offer_buttons", OfferButtons},
    {"offer_gems_popup", GemsPopUp},
    {"offer_boost_popup", BoostPopUp},
    {"offer_boost_countdown", BoostCountdown},
    {"offer_pack", SpecialOffer},
    {"leaderboard", Leaderboard},
    {"leaderboard_awards", LeaderboardAwards},
    {"leaderboard_signed_in", LeaderboardSignedIn},
};

class LookScreenshots : public ::testing::TestWithParam<std::tuple<Screen, float>> {};

TEST_P(LookScreenshots, MatchTheReferencePicture) {
    const auto [screen, scale] = GetParam();
    engine::ServiceScope services;  // a boost's factor ends with the test
    LookScene s(scale);
    ASSERT_TRUE(s.canvas.ok());
    ASSERT_TRUE(s.renderer->fonts().available()) << "the DejaVu fonts are needed for this test";
    screen.play(s);
    if (HasFatalFailure()) return;
    s.Draw();
    const std::string name = std::string(screen.name) + (scale < 1.0f ? "_half" : "_full");
    EXPECT_TRUE(testing::MatchesReference(s.canvas, name));
}

INSTANTIATE_TEST_SUITE_P(Screens, LookScreenshots,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Values(1.0f, 0.5f)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) < 1.0f ? "_half" : "_full");
                         });

// The consent screen of a first start, with the built-in text (nothing fetched) and with a text
// from the web, which shows as it came.
struct ConsentLook {
    const char* name;
    const char* fetched;  // null: the fetch fails
    const char* language = "en";
};
void PrintTo(const ConsentLook& c, std::ostream* os) {
    *os << c.name;
}
constexpr const char* kLongPrivacyText =
    "What we keep\nMeadowmere keeps your businesses, managers and awards in a save file on this computer.\n\n"
    "What we count\nWith your consent we count which levels you finish and which dialogs you open, so that "
    "the game can be made better. Nothing of it names you.\n\n"
    "Advertisements\nWith your consent, the ads you see may be chosen for you. Without it, you still see "
    "ads, "
    "but they are not chosen for you.\n\n"
    "Your choice\nYou can change your answer at any time in the settings; it takes effect the next time you "
    "start the game.\n\nQuestions\nWrite to us from the menu's feedback button.";
class ConsentScreenLook : public ::testing::TestWithParam<std::tuple<ConsentLook, float>> {};

TEST_P(ConsentScreenLook, MatchesTheReferencePicture) {
    const auto [look, scale] = GetParam();
    engine::ServiceScope services;
    auto web = std::make_shared<platform::ScriptedWebRequest>();
    const std::string address = platform::PrivacyPages::Current().privacyTextLink;
    web->AnswerWith(address, look.fetched
                                 ? platform::WebResponse::Text(look.fetched)
                                 : platform::WebResponse::Failed(platform::WebFailure::Network, "offline"));
    engine::Services::Set<platform::WebRequestService>(web);
    if (!testing::HasLanguageFile(look.language)) GTEST_SKIP() << "no language file " << look.language;
    LookScene s(scale, look.language, /*answeredConsent=*/false);
    ASSERT_TRUE(s.canvas.ok());
    ASSERT_TRUE(s.renderer->fonts().available()) << "the DejaVu fonts are needed for this test";
    s.Seconds(1.0);
    ASSERT_TRUE(Shown(s, "ConsentScreen"));
    ASSERT_TRUE(Shown(s, "ConsentScreen/Card/Content/AcceptButton"));
    s.Draw();
    const std::string name = std::string(look.name) + (scale < 1.0f ? "_half" : "_full");
    EXPECT_TRUE(testing::MatchesReference(s.canvas, name));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ConsentScreenLook,
    ::testing::Combine(
        ::testing::Values(ConsentLook{"consent", nullptr},
                          ConsentLook{"consent_fetched",
                                      "Meadowmere keeps your progress on this computer.\n\n"
                                      "With your consent, the ads you see may be chosen for you. "
                                      "You can change your answer at any time in the settings."},
                          ConsentLook{"consent_long", kLongPrivacyText},
                          // The built-in text in the scripts that break without blanks.
                          ConsentLook{"ja_consent", nullptr, "ja"}, ConsentLook{"th_consent", nullptr, "th"}),
        ::testing::Values(1.0f, 0.5f)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) < 1.0f ? "_half" : "_full");
    });
// The main screen and the managers dialog in every language but English (whose pictures are
// the late game's and the managers'), once its file is there.
constexpr Screen kLanguageScreens[] = {{"main", LateGame}, {"managers", ManagersList}};

class LookScreenshotsLanguages : public ::testing::TestWithParam<std::tuple<Screen, const char*, float>> {};

TEST_P(LookScreenshotsLanguages, MatchTheReferencePicture) {
    const auto [screen, language, scale] = GetParam();
    if (!testing::HasLanguageFile(language)) GTEST_SKIP() << "no language file " << language << " yet";
    engine::ServiceScope services;
    LookScene s(scale, language);
    ASSERT_TRUE(s.canvas.ok());
    ASSERT_TRUE(s.renderer->fonts().available()) << "the DejaVu fonts are needed for this test";
    screen.play(s);
    if (HasFatalFailure()) return;
    s.Draw();
    const std::string name = std::string(language) + "_" + screen.name + (scale < 1.0f ? "_half" : "_full");
    EXPECT_TRUE(testing::MatchesReference(s.canvas, name));
}

INSTANTIATE_TEST_SUITE_P(Languages, LookScreenshotsLanguages,
                         ::testing::Combine(::testing::ValuesIn(kLanguageScreens),
                                            ::testing::Values("es", "ja", "fr", "ru", "ko", "th", "id", "gr"),
                                            ::testing::Values(1.0f, 0.5f)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param)) + "_" +
                                    std::get<0>(info.param).name +
                                    (std::get<2>(info.param) < 1.0f ? "_half" : "_full");
                         });

// A game started in a language shows the money tree's label in it too, not the English it was
// built with.
class LanguageAtStart : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageAtStart, TheMoneyTreeSaysTapToEarnInIt) {
    const char* language = GetParam();
    if (!testing::HasLanguageFile(language)) GTEST_SKIP() << "no language file " << language << " yet";
    engine::ServiceScope services;
    LookScene s(1.0f, language);
    s.Seconds(1.0);
    const auto own = game::Localisation::Text(game::GameConstants::MONEYTREE_TAPTOEARN);
    ASSERT_TRUE(own);
    EXPECT_EQ(s.Find("GameUI/MoneyTree/ProfitBar/ProfitText")->GetComponent<engine::Text>()->text(), *own);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageAtStart, ::testing::Values("ja", "ko", "th", "ru", "gr"),
                         [](const auto& info) { return std::string(info.param); });

// The tolerance of the comparison at its edges, on a picture of 1000 pixels (one may stray).
struct ToleranceCase {
    const char* what;
    int strayPixels;
    int channelShift;  // which channel differs
    int by;
    bool alphaDiffers;
    bool matches;
};

void PrintTo(const ToleranceCase& c, std::ostream* os) {
    *os << c.what;
}

class PictureTolerance : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(PictureTolerance, AllowsAShadeOnAFewPixels) {
    const ToleranceCase c = GetParam();
    testing::Picture reference{40, 25, std::vector<uint32_t>(1000, 0xFF508040u)};
    testing::Picture actual = reference;
    for (int i = 0; i < c.strayPixels; ++i) {
        uint32_t& p = actual.pixels[static_cast<size_t>(i) * 37 % actual.pixels.size()];  // all distinct
        p += static_cast<uint32_t>(c.by) << c.channelShift;
        if (c.alphaDiffers) p &= 0x00FFFFFFu;
    }
    EXPECT_EQ(testing::Compare(actual, reference).Matches(actual.pixels.size()), c.matches) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PictureTolerance,
    ::testing::Values(
        ToleranceCase{"all pixels a shade off", 1000, 16, testing::kChannelTolerance, false, true},
        ToleranceCase{"one pixel clearly off", 1, 8, 100, false, true},
        ToleranceCase{"two pixels just beyond", 2, 0, testing::kChannelTolerance + 1, false, false},
        ToleranceCase{"two pixels clearly off in blue", 2, 0, 100, false, false},
        ToleranceCase{"alpha alone does not count", 1000, 0, 0, true, true}),
    [](const auto& info) {
        std::string name;
        bool upper = true;
        for (const char* c = info.param.what; *c; ++c) {
            if (*c == ' ') {
                upper = true;
            } else {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
                upper = false;
            }
        }
        return name;
    });

TEST(PictureTolerance, AnotherSizeNeverMatches) {
    const testing::Picture reference{40, 25, std::vector<uint32_t>(1000, 0xFF000000u)};
    const testing::Picture actual{25, 40, reference.pixels};
    EXPECT_FALSE(testing::Compare(actual, reference).Matches(actual.pixels.size()));
}

// The studio's splash once its title and its line are up, fitted to the window.
class LookScreenshotsSplash : public ::testing::TestWithParam<float> {};

TEST_P(LookScreenshotsSplash, MatchesTheReferencePicture) {
    const float scale = GetParam();
    auto opened = engine::VideoDecoder::Open(std::filesystem::path(MM_SOURCE_DIR) / "data" / "Zenlo.mp4");
    ASSERT_TRUE(opened.decoder) << opened.error;
    engine::VideoPlayer player(std::move(opened.decoder));
    for (double t = 0.0; t <= 1.5 + 1e-9; t += 1.0 / 60.0) player.Update(t);
    ASSERT_NE(player.frame(), nullptr);
    OffscreenCanvas canvas(static_cast<int>(std::lround(kDesignWidth * scale)),
                           static_cast<int>(std::lround(kDesignHeight * scale)));
    ASSERT_TRUE(canvas.ok());
    VideoPainter painter(canvas.renderer());
    ASSERT_TRUE(painter.Draw(player.frame()));
    EXPECT_TRUE(testing::MatchesReference(canvas, scale < 1.0f ? "splash_half" : "splash_full"));
}

INSTANTIATE_TEST_SUITE_P(Scales, LookScreenshotsSplash, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return std::string(info.param < 1.0f ? "Half" : "Full"); });

}  // namespace
}  // namespace app
