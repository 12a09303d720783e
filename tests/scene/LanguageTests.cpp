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
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHandler.h"
#include "game/locale/ELLocaleManager.h"
#include "game/locale/LanguageFile.h"
#include "game/locale/Localised.h"
#include "game/screen/GameUI.h"
#include "game/screen/UnlockOfferDialog.h"
#include "tests/scene/SceneFixture.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr std::string_view kColumn = "GameUI/BusinessColumn/Content/";

const LanguageTable& EnglishFile() {
    static const LanguageTable table = [] {
        LanguageFileResult r = LanguageFile::Read(LanguageFile::PathOf("en"));
        EXPECT_TRUE(r.Table) << (r.Error ? r.Error->Message() : "");
        return r.Table ? *r.Table : LanguageTable{};
    }();
    return table;
}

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
        for (char n = '0'; n <= '9'; ++n) {
            const std::string slot = std::string("{") + n + "}";
            if (english.find(slot) != std::string::npos) text += " " + slot;
        }
        json += (first ? "  " : ",\n  ") + Quoted(key) + ": " + Quoted(text);
        first = false;
    }
    return json + "\n}\n";
}

// What is left of a shown text once the test language's texts, the amounts and the numbers are
// taken out: a letter left is a word shown without a key. The money format's scale words stay
// English in every language, so an amount goes whole.
std::string Unkeyed(const std::string& shown) {
    static const std::regex keyed(R"(\[\[[^\]]*\]\])");
    static const std::regex money(R"(\$ [0-9][0-9.,]*( [a-z]+)?)");
    const std::string rest = std::regex_replace(std::regex_replace(shown, keyed, " "), money, " ");
    std::string letters;
    for (char c : rest)
        if (std::isalpha(static_cast<unsigned char>(c))) letters += c;
    return letters;
}

std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

struct LanguageScene : scene::testing::GameSceneTest {
    std::optional<engine::ServiceScope> services;
    std::set<std::string> asked;  // every key the game looked up

    void SetUp() override {
        Prepare();
        services.emplace();
        std::filesystem::create_directories(folder);
        const auto file = folder / "local_lang_zz.json";
        std::ofstream(file) << TestLanguage();
        std::optional<Localisation::TextSource> source = LanguageFile::Source(file);
        ASSERT_TRUE(source);
        engine::Services::Emplace<Localisation::TextSource>(
            [this, inner = *std::move(source)](std::string_view key) {
                asked.emplace(key);
                return inner(key);
            });
        Open();
    }
    void TearDown() override {
        Close();
        services.reset();
        Restore();
    }

    std::string TextAt(std::string_view path) const {
        GameObject* o = Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<missing>";
    }

    // Every text of the scene, hidden ones too, that still shows a word without a key.
    std::vector<std::string> EnglishLeft() const {
        std::vector<std::string> left;
        const GameObject* root = GameObject::FindByName("GameScene");
        if (!root) return {"<no scene>"};
        for (const engine::Text* t : root->GetComponentsInChildren<engine::Text>(true)) {
            if (!Unkeyed(t->text()).empty())
                left.push_back(PathOf(t->gameObject()) + ": \"" + t->text() + "\"");
        }
        return left;
    }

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

    for (State s : {State::UpgradePanel, State::WelcomeBackPanel, State::TravelPanel, State::MenuPopup,
                    State::PurchasingPanel, State::AchievementsPanel, State::AdsPopup, State::SpecialOffers,
                    State::SettingsPanel, State::LanguagesPanel}) {
        OpenState(s);
        expectAllKeyed(StateName(s));
        CloseDialogs();
    }
    GameUI::instance->Dialog<UnlockOfferDialog>(State::UnlockByGemsOffer)->Offer(2);
    world->Step(1.0 / 60.0);
    expectAllKeyed("the unlock offer");
    for (const char* direct : {"MileStoneDialog", "CongratulationDialog"}) {
        Find(direct)->SetActive(true);
        world->Step(1.0 / 60.0);
        expectAllKeyed(direct);
        Find(direct)->SetActive(false);
    }
}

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
    ASSERT_FALSE(asked.empty());
    for (const std::string& key : asked) EXPECT_TRUE(EnglishFile().Find(key)) << key;
}

TEST_F(LanguageScene, ATranslatedBusinessNameStaysWhenTheGameComesBack) {
    const std::string unlock =
        std::string(kColumn) + "Business1/PurchasePanel/BuyBusinessButton/StoreNameText";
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
    engine::Services::Emplace<Localisation::TextSource>(
        [](std::string_view key) -> std::optional<std::string> { return "es:" + std::string(key); });
    ELLocaleManager::sinstance_->ChangeLanguage();
    EXPECT_EQ(TextAt("GameUI/BottomBar/ManagersButton/Text"), "es:MAIN_MANAGERS");
    EXPECT_EQ(TextAt("GameUI/TopBar/MenuButton/Text"), "es:MAIN_MENU");
    EXPECT_EQ(TextAt(std::string(kColumn) + "Business2/PurchasePanel/BuyBusinessButton/StoreNameText"),
              "es:BUSINESS_UNLOCKTEXT");
    EXPECT_EQ(TextAt("GameUI/DialogPanels/MenuPopup/Title"), "es:MENU DIA_TITLE");
}

TEST_F(LanguageScene, ThePanelsRewriteTheirNamesTwoSecondsAfterTheyWake) {
    const std::string name = std::string(kColumn) + "Business3/PurchasedPanel/BigPanel/NameText";
    engine::Services::Emplace<Localisation::TextSource>(
        [](std::string_view key) -> std::optional<std::string> { return "es:" + std::string(key); });
    Seconds(1.9);
    EXPECT_EQ(TextAt(name), "[[BUSINESS3_BUYTEXT]]");
    Seconds(0.2);
    EXPECT_EQ(TextAt(name), "es:BUSINESS3_BUYTEXT");
    EXPECT_EQ(TextAt("GameUI/BottomBar/ManagersButton/Text"), "[[MAIN_MANAGERS]]")
        << "only the panels' texts";
}

// ---- The English file and the keys of the code ----

TEST(EnglishFile, HoldsExactlyTheKeysOfTheCode) {
    std::set<std::string, std::less<>> code;
    for (std::string_view k : GameConstants::LocalisationKeys) code.emplace(k);
    for (std::string_view k : GameConstants::OwnLocalisationKeys) code.emplace(k);
    for (int n = 1; n <= GameConstants::kNumberedTexts; ++n) {
        code.insert(GameConstants::BusinessNameKey(n));
        code.insert(GameConstants::ManagerNameKey(n));
        code.insert(GameConstants::UpgradeNameKey(n));
        code.insert(GameConstants::UpgradeDescriptionKey(n));
    }
    EXPECT_EQ(GameConstants::LocalisationKeys.size(), 68u);
    EXPECT_EQ(code.size(), GameConstants::LocalisationKeys.size() +
                               GameConstants::OwnLocalisationKeys.size() + 3u * GameConstants::kNumberedTexts)
        << "a key is named twice (the business names are among the 68)";
    for (const std::string& k : code) EXPECT_TRUE(EnglishFile().Find(k)) << "no English text for " << k;
    for (const auto& [k, text] : EnglishFile().Texts) {
        EXPECT_TRUE(code.contains(k)) << "no code reads " << k;
        EXPECT_FALSE(text.empty()) << k;
    }
}

// The walk above sees what a play reaches; this sees the code: no builder or handler writes a
// word into a text (the front-end's demo scene is not the game and keeps its own).
TEST(WordsInCode, NoBuilderOrHandlerShowsALiteralWord) {
    namespace fs = std::filesystem;
    const fs::path root = MM_SOURCE_DIR;
    // A word as the text itself, or as one side of a choice ("On" : "Off").
    static const std::regex literal(
        R"re((\.(text|label)\s*=\s*|SetText\(\s*|(\.(text|label)\s*=|SetText\()[^,;{}"]*[?:]\s*)"[^"]*[A-Za-z][^"]*")re",
        std::regex::optimize);
    for (const char* folder : {"scene", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& file = entry.path();
            if (file.extension() != ".cpp" || file.stem() == "DemoScene") continue;
            std::ifstream in(file);
            const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (auto m = std::sregex_iterator(code.begin(), code.end(), literal);
                 m != std::sregex_iterator(); ++m)
                ADD_FAILURE() << fs::relative(file, root).string() << ": " << m->str();
        }
    }
}

TEST(EnglishFile, NamesEveryBusinessManagerAndUpgradeOfTheDesignerData) {
    const auto design = LoadDesignerData(engine::Resources::Root() / "scene.json");
    ASSERT_TRUE(design.Ok());
    EXPECT_EQ(design.Data->Businesses.size(), static_cast<size_t>(GameConstants::kNumberedTexts));
    for (const auto& b : design.Data->Businesses)
        EXPECT_EQ(EnglishFile().Find(GameConstants::BusinessNameKey(b.Id)), b.Name) << b.Id;
    for (const auto& m : design.Data->Managers)
        EXPECT_EQ(EnglishFile().Find(GameConstants::ManagerNameKey(m.Info.ManagerID)), m.Info.ManagerName);
    for (const auto& u : design.Data->Upgrades) {
        EXPECT_EQ(EnglishFile().Find(GameConstants::UpgradeNameKey(u.UpgradeId)), u.Name) << u.UpgradeId;
        EXPECT_EQ(EnglishFile().Find(GameConstants::UpgradeDescriptionKey(u.UpgradeId)), u.Description);
    }
}

}  // namespace
