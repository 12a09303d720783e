// The texts of the whole game through a language file: a test language whose every text is its
// own key in brackets ("[[MAIN_MENU]]") is loaded the way a real one is, and then no word of
// English may be left anywhere in the built scene, with every dialog opened.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/audio/SettingsHandler.h"
#include "game/business/BusinessHandler.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/locale/ELLocaleManager.h"
#include "game/locale/EnglishTexts.h"
#include "game/locale/LanguageFile.h"
#include "game/locale/Localised.h"
#include "game/locale/MessageText.h"
#include "game/screen/AchievementUI.h"
#include "game/screen/GameUI.h"
#include "game/screen/UnlockOfferDialog.h"
#include "tests/scene/SceneFixture.h"

using namespace game;
using engine::GameObject;

namespace {

// The common head of the paths to one business row; a test adds the rest, such as
// "Business1/PurchasedPanel/BigPanel/NameText". It is a string_view, so it has to be made a
// std::string before anything is joined to it.
constexpr std::string_view kColumn = "GameUI/BusinessColumn/Content/";

// The table is read on the first call and kept for the whole run. A failed read fails the test
// that happened to call first and leaves an empty table behind, so tests after it then report
// missing English texts.
const LanguageTable& EnglishFile() {
    static const LanguageTable table = [] {
        LanguageFileResult r = LanguageFile::Read(LanguageFile::PathOf("en"));
        EXPECT_TRUE(r.Table) << (r.Error ? r.Error->Message() : "");
        return r.Table ? *r.Table : LanguageTable{};
    }();
    return table;
}

// Makes a JSON string of s by putting a backslash before quotes and backslashes: a"b becomes
// "a\"b". Control characters pass through as they are, so keys and texts given here must not hold
// a line break.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Every English text replaced by its key in brackets, keeping the placeholders the code fills.
std::string TestLanguage() {
    std::string json = "{\n";
    bool first = true;
    for (const auto& [key, english] : EnglishFile().Texts) {
        std::string text = "[[" + key + "]]";
        // Each simple slot is added once, in the order of the digits: an English "{1} of {0}"
        // under KEY gives "[[KEY]] {0} {1}". A plural slot such as "{0, plural, ...}" does not
        // match "{0}" and is left out.
        for (char n = '0'; n <= '9'; ++n) {
            const std::string slot = std::string("{") + n + "}";
            if (english.find(slot) != std::string::npos) text += " " + slot;
        }
        // The comma goes before each entry but the first, because JSON allows none after the last
        // one.
        json += (first ? "  " : ",\n  ") + Quoted(key) + ": " + Quoted(text);
        first = false;
    }
    return json + "\n}\n";
}

// What is left of a shown text once the test language's texts, the amounts and the numbers are
// taken out: a letter left is a word shown without a key. The money format's scale words stay
// English in every language, so an amount goes whole.
std::string Unkeyed(const std::string& shown) {
    // A key runs to the nearest "]]", so two keys side by side are taken out one by one and a
    // plain word between them stays. The scale word of an amount must be lower case: "$ 1.50
    // million" goes whole, while "$ 5 Gems" leaves "Gems" to be reported.
    static const std::regex keyed(R"(\[\[[^\]]*\]\])");
    static const std::regex money(R"(\$ [0-9][0-9.,]*( [a-z]+)?)");
    const std::string rest = std::regex_replace(std::regex_replace(shown, keyed, " "), money, " ");
    std::string letters;
    // The cast is needed because isalpha is undefined for negative values, which the bytes of
    // UTF-8 text can be where char is signed.
    for (char c : rest)
        if (std::isalpha(static_cast<unsigned char>(c))) letters += c;
    return letters;
}

// Names an object from the root down, for failure messages. The root's own name is part of the
// path, and o must not be null.
std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The built scene over the bracket language. The text source has to be in place before Open builds
// the scene, and to stay until Close has taken it down, so the service scope is opened before the
// one and reset after the other.
struct LanguageScene : scene::testing::GameSceneTest {
    std::optional<engine::ServiceScope> services;
    std::set<std::string> asked;  // every key the game looked up

    void SetUp() override {
        Prepare();
        services.emplace();
        std::filesystem::create_directories(folder);
        const auto file = folder / "local_lang_zz.json";
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the next line reads it back.
        std::ofstream(file) << TestLanguage();
        LanguageFileResult read = LanguageFile::Read(file);
        // A failed ASSERT here leaves SetUp before the scene is opened; GoogleTest then skips the
        // test's body but still runs TearDown.
        ASSERT_TRUE(read.Table) << read.Error->Message();
        ASSERT_TRUE(read.Problems.empty()) << read.Problems[0].Message();
        // The source owns the table, moved into the lambda, but writes to asked through this, so
        // it must not be called once the fixture is gone.
        engine::Services::Emplace<Localisation::TextSource>(
            [this, table = *std::move(read.Table)](std::string_view key) {
                // The key is noted before the lookup, so a key that the table lacks is noted too.
                asked.emplace(key);
                return table.Find(key);
            });
        Open();
    }
    void TearDown() override {
        // The reverse of SetUp: the scene goes first, while its text source is still there to
        // answer.
        Close();
        services.reset();
        Restore();
    }

    // Gives "<missing>" both for a path that leads nowhere and for an object without a Text, so a
    // wrong path shows up as a readable mismatch instead of a crash.
    std::string TextAt(std::string_view path) const {
        GameObject* o = Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<missing>";
    }

    // Every text of the scene, hidden ones too, that still shows a word without a key.
    std::vector<std::string> EnglishLeft() const {
        // Without a scene the list holds a marker instead of being empty, since an empty list
        // means that no English was found.
        std::vector<std::string> left;
        const GameObject* root = GameObject::FindByName("GameScene");
        if (!root) return {"<no scene>"};
        for (const engine::Text* t : root->GetComponentsInChildren<engine::Text>(true)) {
            if (!Unkeyed(t->text()).empty())
                left.push_back(PathOf(t->gameObject()) + ": \"" + t->text() + "\"");
        }
        return left;
    }

    // Opens the dialog and runs one frame, so that what is written in that frame is in place
    // before the texts are read.
    void OpenState(State state) {
        GameUI::instance->ShowState(state);
        world->Step(1.0 / 60.0);
    }
    void CloseDialogs() {
        GameUI::instance->DialogClose();
        world->Step(1.0 / 60.0);
    }
};

TEST_F(LanguageScene, NoEnglishIsLeftOnScreenWithEveryDialogOpened) {
    // Adds one failure for each text left and goes on, so a single run lists them all, each with
    // the moment at which it was seen.
    auto expectAllKeyed = [this](std::string_view when) {
        for (const std::string& t : EnglishLeft()) ADD_FAILURE() << when << ": " << t;
    };
    expectAllKeyed("a new game");

    // A bought business with a hired manager, a finished cycle and some money: the panel's
    // bought face, the manager rows' level lines and the upgrade rows' prices.
    GameHandler::instance->SetBalance(1e6);
    GameHandler::instance->SetGems(500);
    Tap(std::string(kColumn) + "Business1/PurchasePanel/BuyBusinessButton");
    Tap("GameUI/BottomBar/ManagersButton");
    Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/View");
    Tap("GameUI/DialogPanels/ManagerPanel/Content/ManagerList/Content/Manager1/BG/Picture");
    expectAllKeyed("the managers and a manager's detail");
    CloseDialogs();
    Seconds(3.0);
    expectAllKeyed("a business at work");

    // Each dialog is opened, checked and closed before the next. The check reads hidden texts as
    // well, so a word left behind by one dialog is reported again under the names of those that
    // follow.
    for (State s : {State::UpgradePanel, State::WelcomeBackPanel, State::TravelPanel, State::MenuPopup,
                    State::PurchasingPanel, State::AchievementsPanel, State::AdsPopup, State::SpecialOffers,
                    State::SettingsPanel, State::LanguagesPanel}) {
        OpenState(s);
        expectAllKeyed(StateName(s));
        CloseDialogs();
    }
    // This dialog is opened through its own Offer, which takes an argument that ShowState has no
    // place for.
    GameUI::instance->Dialog<UnlockOfferDialog>(State::UnlockByGemsOffer)->Offer(2);
    world->Step(1.0 / 60.0);
    expectAllKeyed("the unlock offer");
    // These two are switched on as objects, without GameUI, so CloseDialogs is not used for them:
    // each is switched off by hand before the next.
    for (const char* direct : {"MileStoneDialog", "CongratulationDialog"}) {
        Find(direct)->SetActive(true);
        world->Step(1.0 / 60.0);
        expectAllKeyed(direct);
        Find(direct)->SetActive(false);
    }
}

// The dialogs are opened here just to make the game ask for their texts. The source has been
// noting keys since the scene was built, so those read while it loaded are checked as well.
TEST_F(LanguageScene, EveryKeyTheGameReadsIsInTheEnglishFile) {
    GameHandler::instance->SetBalance(1e6);
    Tap(std::string(kColumn) + "Business1/PurchasePanel/BuyBusinessButton");
    for (State s : {State::ManagerPanel, State::UpgradePanel, State::TravelPanel, State::MenuPopup,
                    State::AchievementsPanel, State::SettingsPanel}) {
        OpenState(s);
        CloseDialogs();
    }
    GameUI::instance->Dialog<UnlockOfferDialog>(State::UnlockByGemsOffer)->Offer(2);
    Seconds(3.0);
    // With nothing asked, the loop below would pass without checking a single key.
    ASSERT_FALSE(asked.empty());
    for (const std::string& key : asked) EXPECT_TRUE(EnglishFile().Find(key)) << key;
}

TEST_F(LanguageScene, ATranslatedBusinessNameStaysWhenTheGameComesBack) {
    const std::string unlock =
        std::string(kColumn) + "Business1/PurchasePanel/BuyBusinessButton/StoreNameText";
    // A composed text: the test language holds "[[BUSINESS_UNLOCKTEXT]] {0}", and the business's
    // name, itself "[[BUSINESS1_BUYTEXT]]", fills the slot.
    const std::string shown = "[[BUSINESS_UNLOCKTEXT]] [[BUSINESS1_BUYTEXT]]";
    EXPECT_EQ(TextAt(unlock), shown);
    // A minimize and a return: the whole load runs again.
    world->SendApplicationPause(true);
    world->SendApplicationPause(false);
    world->Step(1.0 / 60.0);
    EXPECT_EQ(TextAt(unlock), shown);
    EXPECT_EQ(TextAt(std::string(kColumn) + "Business1/PurchasedPanel/BigPanel/NameText"),
              "[[BUSINESS1_BUYTEXT]]");
    // The record keeps the designer's name, which the save and the analytics expect.
    EXPECT_EQ(Business(0)->BusinessInfo->Name.value_or(""), "Berry Stall");
}

TEST_F(LanguageScene, AChangeOfLanguageRewritesTheBarsThePanelsAndTheDialogsAtOnce) {
    EXPECT_EQ(TextAt("GameUI/BottomBar/ManagersButton/Text"), "[[MAIN_MANAGERS]]");
    // The new source takes the place of the bracket language and answers every key with "es:" and
    // the key, so a text rewritten after this point can be told from one that was not.
    engine::Services::Emplace<Localisation::TextSource>(
        [](std::string_view key) -> std::optional<std::string> { return "es:" + std::string(key); });
    // No frame is run between this call and the checks: the texts must have changed by the time it
    // returns.
    ELLocaleManager::sinstance_->ChangeLanguage();
    EXPECT_EQ(TextAt("GameUI/BottomBar/ManagersButton/Text"), "es:MAIN_MANAGERS");
    EXPECT_EQ(TextAt("GameUI/TopBar/MenuButton/Text"), "es:MAIN_MENU");
    // The new source's pattern has no "{0}", so the business's name has no slot to fill and the
    // text is the bare pattern.
    EXPECT_EQ(TextAt(std::string(kColumn) + "Business2/PurchasePanel/BuyBusinessButton/StoreNameText"),
              "es:BUSINESS_UNLOCKTEXT");
    // The key itself is spelled with a space.
    EXPECT_EQ(TextAt("GameUI/DialogPanels/MenuPopup/Title"), "es:MENU DIA_TITLE");
}

TEST_F(LanguageScene, TheStoreNamesAloneAreRewrittenOnTheirOwn) {
    engine::Services::Emplace<Localisation::TextSource>(
        [](std::string_view key) -> std::optional<std::string> { return "es:" + std::string(key); });
    // The narrow counterpart of ChangeLanguage: it rewrites the names in the business rows, and
    // the last check shows the bottom bar still in the old language.
    ELLocaleManager::sinstance_->ChangeStoreNameText();
    EXPECT_EQ(TextAt(std::string(kColumn) + "Business3/PurchasedPanel/BigPanel/NameText"),
              "es:BUSINESS3_BUYTEXT");
    EXPECT_EQ(TextAt(std::string(kColumn) + "Business16/PurchasedPanel/BigPanel/NameText"),
              "es:BUSINESS16_BUYTEXT");
    EXPECT_EQ(TextAt(std::string(kColumn) + "Business2/PurchasePanel/BuyBusinessButton/StoreNameText"),
              "es:BUSINESS_UNLOCKTEXT")
        << "the unlock button names its business";
    EXPECT_EQ(TextAt("GameUI/BottomBar/ManagersButton/Text"), "[[MAIN_MANAGERS]]");
}

TEST_F(LanguageScene, ThePanelsRewriteTheirNamesTwoSecondsAfterTheyWake) {
    const std::string name = std::string(kColumn) + "Business3/PurchasedPanel/BigPanel/NameText";
    engine::Services::Emplace<Localisation::TextSource>(
        [](std::string_view key) -> std::optional<std::string> { return "es:" + std::string(key); });
    // The two checks stand on either side of the two seconds: the old name at 1.9, the new one at
    // 2.1. Nothing here asks for a rewrite, so the change can come from the panels' own delay
    // alone.
    Seconds(1.9);
    EXPECT_EQ(TextAt(name), "[[BUSINESS3_BUYTEXT]]");
    Seconds(0.2);
    EXPECT_EQ(TextAt(name), "es:BUSINESS3_BUYTEXT");
    EXPECT_EQ(TextAt("GameUI/BottomBar/ManagersButton/Text"), "[[MAIN_MANAGERS]]")
        << "only the panels' texts";
}

// ---- Choosing a language, over the shipped files ----

// The text of a key in a shipped language file, or its English text where the file lacks it.
std::string FileText(std::string_view suffix, std::string_view key) {
    // The file is read anew at each call. A file that can't be read ends in the English text as
    // well, just like a file that lacks the key.
    const LanguageFileResult r = LanguageFile::Read(LanguageFile::PathOf(suffix));
    if (r.Table)
        if (auto text = r.Table->Find(key)) return *text;
    return EnglishFile().Find(key).value_or("<no English text>");
}

// Unlike LanguageScene, this fixture puts in no text source of its own, so what the scene shows is
// compared with the shipped language files.
struct LanguageChoice : scene::testing::GameSceneTest {
    std::string TextAt(std::string_view path) const {
        GameObject* o = Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<missing>";
    }
    // Takes the parents into account: an active object under a hidden one is not shown. A path
    // that leads nowhere gives false too, so a check for false relies on the path being right.
    bool Shown(std::string_view path) const {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    ELLocaleManager& Locale() const { return *ELLocaleManager::sinstance_; }
    static constexpr std::string_view kManagers = "GameUI/BottomBar/ManagersButton/Text";
    static constexpr std::string_view kLanguages = "GameUI/DialogPanels/LanguagesPanel/Content/";
};

TEST_F(LanguageChoice, InTheDialogItAppliesAtOnceClosesTheDialogAndIsKept) {
    // If the Spanish word were the same as the one on screen, the check after the choice would
    // pass without any change of language.
    ASSERT_NE(FileText("es", GameConstants::MAIN_MANAGERS), TextAt(kManagers))
        << "a test needs a Spanish word";
    Tap("GameUI/TopBar/MenuButton");
    Tap("GameUI/DialogPanels/MenuPopup/Content/LanguagesItem");
    ASSERT_EQ(GameUI::instance->CurrentState(), State::LanguagesPanel);
    EXPECT_TRUE(Shown(std::string(kLanguages) + "Language_en/Current"));
    EXPECT_FALSE(Shown(std::string(kLanguages) + "Language_es/Current"));
    // The index is the language code: it gives both the suffix in the row's name and the place in
    // LanguageNameKeys, so that list must keep the order of the codes.
    for (size_t i = 0; i < GameConstants::LanguageNameKeys.size(); ++i) {
        const std::string suffix = ELLocaleManager::GetLanguageStringFromCode(static_cast<LangugaeCode>(i));
        EXPECT_EQ(TextAt(std::string(kLanguages) + "Language_" + suffix + "/Text"),
                  EnglishFile().Find(GameConstants::LanguageNameKeys[i]));
    }

    Tap(std::string(kLanguages) + "Language_es");
    EXPECT_EQ(GameUI::instance->CurrentState(), State::Main);
    EXPECT_FALSE(Shown("GameUI/DialogPanels/LanguagesPanel"));
    EXPECT_EQ(TextAt(kManagers), FileText("es", GameConstants::MAIN_MANAGERS));
    // Both parts must be Spanish, the pattern of the button and the business's name that fills it.
    EXPECT_EQ(
        TextAt(std::string(kColumn) + "Business1/PurchasePanel/BuyBusinessButton/StoreNameText"),
        FillText(FileText("es", GameConstants::BUSINESS_UNLOCKTEXT), {FileText("es", "BUSINESS1_BUYTEXT")}));
    // 1 is the stored code of Spanish. The fallback of -1 tells "nothing stored" apart from 0,
    // which is English.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Prefs::selectedLanguage.key, -1), 1);

    GameUI::instance->ShowLanguagesPanel();
    world->Step(1.0 / 60.0);
    EXPECT_TRUE(Shown(std::string(kLanguages) + "Language_es/Current"));
    EXPECT_FALSE(Shown(std::string(kLanguages) + "Language_en/Current"));
    EXPECT_EQ(TextAt(std::string(kLanguages) + "Language_en/Text"), "English")
        << "names stay in their own script";

    // The next start shows it from its first frame.
    Close();
    // The scene is built anew over the same preferences, so the stored code alone brings Spanish
    // back.
    Open();
    EXPECT_EQ(Locale().regionPostFix, "es");
    EXPECT_EQ(TextAt(kManagers), FileText("es", GameConstants::MAIN_MANAGERS));
}

TEST_F(LanguageChoice, WithAnotherDialogOpenTheTextsChangeAndTheDialogStays) {
    GameUI::instance->SettingsButtonClicked();
    world->Step(1.0 / 60.0);
    // The language is changed past the languages dialog. A choice made in that dialog closes it,
    // but a change made like this must leave the open settings dialog alone.
    Locale().SelectRegion(static_cast<int>(LangugaeCode::LangugaeCode_fr));
    world->Step(1.0 / 60.0);
    EXPECT_EQ(GameUI::instance->CurrentState(), State::SettingsPanel);
    EXPECT_TRUE(Shown("GameUI/DialogPanels/SettingsPanel"));
    EXPECT_EQ(TextAt("GameUI/DialogPanels/SettingsPanel/Title"),
              FileText("fr", GameConstants::SETTINGS_DIA_TITLE));
    EXPECT_EQ(TextAt(kManagers), FileText("fr", GameConstants::MAIN_MANAGERS)) << "under the dialog too";
    const auto* settings = GameUI::instance->Dialog<SettingsHandler>(State::SettingsPanel);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->soundStateText.Get(), nullptr);
    EXPECT_EQ(settings->soundStateText.Get()->text(), FileText("fr", GameConstants::SETTINGS_DIA_ON))
        << "the switch's word, written when the dialog opened, follows the language too";
}

TEST_F(LanguageChoice, ComposedTextsFollowTheNewLanguageTheNextTimeTheyAreBuilt) {
    AchievementModel hire;
    hire.Type = AchievmentType::HireManagers;
    hire.Quantity = 1;
    EXPECT_EQ(AchievementUI::InfoText(hire), "Hire 1 manager");
    // The last check looks for the not-enough-cash words in the offer, so this balance has to stay
    // too low for it.
    GameHandler::instance->SetGems(41);
    auto* offer = GameUI::instance->Dialog<UnlockOfferDialog>(State::UnlockByGemsOffer);
    offer->Offer(3);
    const engine::Text* offerText = offer->_unlockDialogText.Get();
    ASSERT_NE(offerText, nullptr);
    // A copy, because the Text it comes from is written again further down.
    const std::string englishOffer = offerText->text();

    Locale().SelectRegion(static_cast<int>(LangugaeCode::LangugaeCode_ru));
    EXPECT_EQ(offerText->text(), englishOffer) << "built before the change, it stays until built again";
    // Russian tells one, few and many apart: 1, 3 and 5 managers read three ways.
    std::set<std::string> forms;
    for (int n : {1, 3, 5}) {
        hire.Quantity = n;
        const std::string row = AchievementUI::InfoText(hire);
        EXPECT_EQ(row,
                  MessageText::Compose(FileText("ru", GameConstants::ACHIEVEMENTS_ROW_HIRE), {n}, "ru").text);
        forms.insert(row);
    }
    EXPECT_EQ(forms.size(), 3u);
    // The same offer built again, now from Russian texts. The check searches for the sentence
    // inside the text, so the rest of the offer's wording is left open.
    offer->Offer(3);
    EXPECT_NE(offerText->text().find(FileText("ru", GameConstants::POPUP_NotEnoughCash)), std::string::npos)
        << offerText->text();
}

TEST_F(LanguageChoice, TheLanguagesDialogOfTheFirstStartIsNotedAsShown) {
    engine::PlayerPrefs::DeleteKey(Prefs::languageDialogShowed.key);  // the fixture's player saw it before
    EXPECT_EQ(
        engine::PlayerPrefs::GetInt(Prefs::languageDialogShowed.key, Prefs::languageDialogShowed.absent), 0);
    GameUI::instance->SetLanguageState();
    world->Step(1.0 / 60.0);
    EXPECT_EQ(GameUI::instance->CurrentState(), State::LanguagesPanel);
    EXPECT_TRUE(Shown("GameUI/DialogPanels/LanguagesPanel"));
    // The fallback is 0, so a 1 can only come from a stored value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Prefs::languageDialogShowed.key, 0), 1);
    // A choice there closes it, as one from the menu does.
    Tap(std::string(kLanguages) + "Language_gr");
    EXPECT_EQ(GameUI::instance->CurrentState(), State::Main);
    // "gr" is the suffix of the German file; its plural rules go by "de", as the table of stored
    // codes below shows.
    EXPECT_EQ(Locale().regionPostFix, "gr");
    Close();
    Open();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Prefs::languageDialogShowed.key, 0), 1)
        << "so it is not asked again";
    EXPECT_EQ(GameUI::instance->CurrentState(), State::Main);
}

// An install that answered the consent before it knew of the languages dialog asks at its next
// start, in the scene's first frames: the stored language applied then must not close it.
TEST_F(LanguageChoice, TheLanguagesDialogOpenedAsTheSceneStartsStaysOpen) {
    // The scene is put together by hand from here on instead of with Open, because
    // SetLanguageState has to be called after the scene is composed and before its first frame.
    Close();
    // 3 is French. It has to be stored before the scene is composed, since the test is about a
    // stored language being applied while the dialog is already open.
    engine::PlayerPrefs::SetInt(Prefs::selectedLanguage.key, 3);
    world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    controls = scene::ComposeGameScene(*world);
    GameUI::instance->SetLanguageState();
    // The first frame runs with no time passing, the second with a sixtieth of a second; the
    // dialog must outlast both.
    world->Step(0.0);
    world->Step(1.0 / 60.0);
    EXPECT_EQ(GameUI::instance->CurrentState(), State::LanguagesPanel);
    EXPECT_TRUE(Shown("GameUI/DialogPanels/LanguagesPanel"));
    EXPECT_TRUE(Shown(std::string(kLanguages) + "Language_fr/Current"));
    EXPECT_EQ(TextAt(kManagers), FileText("fr", GameConstants::MAIN_MANAGERS));
}

// A stored code: what it loads, and the plural rules its texts follow.
struct Stored {
    // Becomes part of the test's name, so letters and digits only.
    const char* name;
    // The number as it is stored, which need not be a valid language code.
    int value;
    // The suffix of the language file, which is not always the locale: German has "gr" here and
    // "de" in icu.
    std::string_view suffix;
    std::string_view icu;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter, which it
// would otherwise show as raw bytes.
void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.name;
}

// Writes the stored code between Prepare and Open, in place of the inherited SetUp. After Open it
// would be too late, as the scene would already have loaded another language.
struct StoredLanguage : LanguageChoice, ::testing::WithParamInterface<Stored> {
    void SetUp() override {
        Prepare();
        engine::PlayerPrefs::SetInt(Prefs::selectedLanguage.key, GetParam().value);
        Open();
    }
};

TEST_P(StoredLanguage, LoadsItsFileFromTheFirstFrame) {
    EXPECT_EQ(Locale().regionPostFix, GetParam().suffix);
    EXPECT_EQ(Localisation::IcuLocale(), GetParam().icu);
    EXPECT_EQ(TextAt(kManagers), FileText(GetParam().suffix, GameConstants::MAIN_MANAGERS));
    EXPECT_EQ(Locale().ReturnSpecificKey(GameConstants::STORE_DIA_TITLE),
              FileText(GetParam().suffix, GameConstants::STORE_DIA_TITLE));
}

// The language codes run from 0 to 8, so 9 is the first value past them; 12 lies further out and
// -1 below. All three must fall back to English in the file, the locale and the texts.
INSTANTIATE_TEST_SUITE_P(Table, StoredLanguage,
                         ::testing::Values(Stored{"English", 0, "en", "en"},
                                           Stored{"Japanese", 2, "ja", "ja"}, Stored{"Thai", 6, "th", "th"},
                                           Stored{"GermanUnderGr", 8, "gr", "de"},
                                           Stored{"TwelveIsEnglish", 12, "en", "en"},
                                           Stored{"NineIsEnglish", 9, "en", "en"},
                                           Stored{"NegativeIsEnglish", -1, "en", "en"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The English file and the keys of the code ----

// The keys the code reads: the dialog texts, our own, and the numbered names.
std::set<std::string, std::less<>> KeysOfTheCode() {
    // A set, so a key that is named twice counts once; the test of the key count below relies on
    // this.
    std::set<std::string, std::less<>> code;
    for (std::string_view k : GameConstants::LocalisationKeys) code.emplace(k);
    for (std::string_view k : GameConstants::OwnLocalisationKeys) code.emplace(k);
    // The numbers start at 1 and include kNumberedTexts itself.
    for (int n = 1; n <= GameConstants::kNumberedTexts; ++n) {
        code.insert(GameConstants::BusinessNameKey(n));
        code.insert(GameConstants::ManagerNameKey(n));
        code.insert(GameConstants::UpgradeNameKey(n));
        code.insert(GameConstants::UpgradeDescriptionKey(n));
    }
    return code;
}

TEST(EnglishFile, HoldsExactlyTheKeysOfTheCode) {
    const auto code = KeysOfTheCode();
    EXPECT_EQ(GameConstants::LocalisationKeys.size(), 68u);
    // Each number adds four keys in KeysOfTheCode but is counted three times here, because its
    // business name is already among LocalisationKeys. A key that stood in two lists would make
    // the set smaller than this sum.
    EXPECT_EQ(code.size(), GameConstants::LocalisationKeys.size() +
                               GameConstants::OwnLocalisationKeys.size() + 3u * GameConstants::kNumberedTexts)
        << "a key is named twice (the business names are among the 68)";
    for (const std::string& k : code) EXPECT_TRUE(EnglishFile().Find(k)) << "no English text for " << k;
    // The other direction: a text that no code asks for fails too, so a key taken out of the code
    // must also leave the English file.
    for (const auto& [k, text] : EnglishFile().Texts) {
        EXPECT_TRUE(code.contains(k)) << "no code reads " << k;
        EXPECT_FALSE(text.empty()) << k;
    }
}

// ---- Every language file ----

// The placeholders a pattern names: "{0}", "{1, plural, ...}".
std::set<int> Placeholders(const std::string& pattern) {
    // Takes one digit right after the brace, followed by a comma or the closing brace: "{0} of {1,
    // plural, one {# shop} other {# shops}}" gives 0 and 1, and the inner braces of the plural
    // forms are passed over.
    static const std::regex slot(R"(\{\s*([0-9])\s*[,}])");
    std::set<int> out;
    for (auto m = std::sregex_iterator(pattern.begin(), pattern.end(), slot); m != std::sregex_iterator();
         ++m)
        out.insert((*m)[1].str()[0] - '0');
    return out;
}

// Tells a slot that takes a count from one that takes a word. The spelling must be exact, "{0,
// plural" with one space after the comma, or the slot is filled with a word.
bool IsCount(const std::string& english, int slot) {
    return english.find("{" + std::to_string(slot) + ", plural") != std::string::npos;
}

// Reads the files directly and needs no scene.
class LanguageFiles : public ::testing::TestWithParam<LangugaeCode> {};

TEST_P(LanguageFiles, HoldTheEnglishKeysAndEveryTextComposes) {
    const std::string suffix = ELLocaleManager::GetLanguageStringFromCode(GetParam());
    const std::string icu = ELLocaleManager::IcuLocaleOf(GetParam());
    const LanguageFileResult r = LanguageFile::Read(LanguageFile::PathOf(suffix));
    ASSERT_TRUE(r.Table) << r.Error->Message();
    for (const DataError& p : r.Problems) ADD_FAILURE() << p.Message();
    const LanguageTable& file = *r.Table;

    // This loop and the next compare the keys both ways, so a language file must hold the same
    // keys as the English one, no more and no fewer.
    for (const auto& [key, english] : EnglishFile().Texts)
        EXPECT_TRUE(file.Find(key)) << suffix << " lacks " << key;
    for (const auto& [key, text] : file.Texts)
        EXPECT_TRUE(EnglishFile().Find(key)) << suffix << ": no English for " << key;
    for (const std::string& key : KeysOfTheCode()) EXPECT_TRUE(file.Find(key)) << suffix << " lacks " << key;
    // A player looks for the name of their language as they write it.
    for (std::string_view key : GameConstants::LanguageNameKeys)
        if (file.Find(key)) {
            // Compared just where the file has the key; a missing one has already been reported
            // above.
            EXPECT_EQ(file.Find(key), EnglishFile().Find(key)) << suffix << ": " << key;
        }

    for (const auto& [key, text] : file.Texts) {
        const std::optional<std::string> english = EnglishFile().Find(key);
        // A key without an English text was reported above, and here there is nothing to compare
        // it with.
        if (!english) continue;
        std::string why;
        EXPECT_TRUE(MessageText::Parses(text, icu, &why)) << suffix << ": " << key << ": " << why << "\n"
                                                          << text;
        // Compared as sets: a translation may put its values in another order or repeat one, but
        // may not drop one or add another.
        EXPECT_EQ(Placeholders(text), Placeholders(*english))
            << suffix << ": " << key << " fills other values than the English text\n"
            << text;
        // Each count through the plural forms that the languages tell apart.
        for (int64_t count : {0, 1, 2, 3, 5, 11, 21, 101, 1000}) {
            // In Russian, for example, 1, 21 and 101 share one form, 2 and 3 take another, and 0,
            // 5, 11 and 1000 a third.
            TextArgs args;
            // An argument's place in the list is its slot number, so all ten are filled, used or
            // not. With slot 0 a count and the count 5, the list is 5, "V1", "V2" and so on to
            // "V9".
            for (int slot = 0; slot < 10; ++slot) {
                if (IsCount(*english, slot))
                    args.emplace_back(count);
                else
                    args.emplace_back("V" + std::to_string(slot));
            }
            const ComposedText composed = MessageText::Compose(text, args, icu);
            EXPECT_TRUE(composed.ok) << suffix << ": " << key << " with " << count << ": " << composed.error;
            EXPECT_FALSE(composed.text.empty()) << suffix << ": " << key;
            for (int slot : Placeholders(*english))
                if (!IsCount(*english, slot)) {
                    // Looks for the marker of each word slot, such as "V1" for {1}, in the
                    // finished text. This catches a value that only some of the plural forms
                    // mention. Count slots are left out, since a form may be worded without its
                    // number.
                    EXPECT_NE(composed.text.find("V" + std::to_string(slot)), std::string::npos)
                        << suffix << ": " << key << " drops {" << slot << "}: " << composed.text;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Nine, LanguageFiles,
                         ::testing::Values(LangugaeCode::LangugaeCode_en, LangugaeCode::LangugaeCode_es,
                                           LangugaeCode::LangugaeCode_ja, LangugaeCode::LangugaeCode_fr,
                                           LangugaeCode::LangugaeCode_ru, LangugaeCode::LangugaeCode_ko,
                                           LangugaeCode::LangugaeCode_th, LangugaeCode::LangugaeCode_id,
                                           LangugaeCode::LangugaeCode_gr),
                         [](const auto& info) {
                             // The suffix names the test, so it must differ for each language and
                             // hold letters and digits only.
                             return ELLocaleManager::GetLanguageStringFromCode(info.param);
                         });

// The walk above sees what a play reaches; this sees the code: no builder or handler writes a
// word into a text (the front-end's demo scene is not the game and keeps its own).
TEST(WordsInCode, NoBuilderOrHandlerShowsALiteralWord) {
    namespace fs = std::filesystem;
    // MM_SOURCE_DIR comes from the build, so the test needs the source tree at that place when it
    // runs.
    const fs::path root = MM_SOURCE_DIR;
    // A word as the text itself, or as one side of a choice ("On" : "Off").
    static const std::regex literal(
        R"re((\.(text|label)\s*=\s*|SetText\(\s*|(\.(text|label)\s*=|SetText\()[^,;{}"]*[?:]\s*)"[^"]*[A-Za-z][^"]*")re",
        std::regex::optimize);
    // The pattern catches .text = "Play", SetText("Play") and .text = on ? "On" : "Off". The
    // literal must hold a Latin letter, so "" and "{0}" pass, as does a key given by its constant.
    for (const char* folder : {"scene", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& file = entry.path();
            // Headers are not searched, so a word written into a text there goes unnoticed.
            if (file.extension() != ".cpp" || file.stem() == "DemoScene") continue;
            std::ifstream in(file);
            // The extra brackets around the first argument keep this from being read as the
            // declaration of a function. With the whole file in one string, a match may also run
            // over a line break.
            const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (auto m = std::sregex_iterator(code.begin(), code.end(), literal);
                 m != std::sregex_iterator(); ++m)
                ADD_FAILURE() << fs::relative(file, root).string() << ": " << m->str();
        }
    }
}

// The English texts repeat the names in scene.json word for word, so a name changed in one place
// must be changed in the other.
TEST(EnglishFile, NamesEveryBusinessManagerAndUpgradeOfTheDesignerData) {
    const auto design = LoadDesignerData(engine::Resources::Root() / "scene.json");
    ASSERT_TRUE(design.Ok());
    // The numbered keys run from 1 to kNumberedTexts, so a business added to the data needs that
    // constant raised and its texts written.
    EXPECT_EQ(design.Data->Businesses.size(), static_cast<size_t>(GameConstants::kNumberedTexts));
    for (const auto& b : design.Data->Businesses)
        EXPECT_EQ(EnglishFile().Find(GameConstants::BusinessNameKey(b.Id)), b.Name) << b.Id;
    for (const auto& m : design.Data->Managers)
        EXPECT_EQ(EnglishFile().Find(GameConstants::ManagerNameKey(m.Info.ManagerID)), m.Info.ManagerName);
    // The key is made from the record's own id, not from its place in the list, so the order of
    // the records does not matter.
    for (const auto& u : design.Data->Upgrades) {
        EXPECT_EQ(EnglishFile().Find(GameConstants::UpgradeNameKey(u.UpgradeId)), u.Name) << u.UpgradeId;
        EXPECT_EQ(EnglishFile().Find(GameConstants::UpgradeDescriptionKey(u.UpgradeId)), u.Description);
    }
}

}  // namespace
