// The localisation manager over language files of a test's own: a file that is missing or
// broken, or a member that is bad, shows English for what it spoils and says so once per file;
// no text ever shows empty or as its key.
#include "game/locale/ELLocaleManager.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/widgets/Text.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using K = GameConstants;

struct BadFile {
    const char* name;
    std::optional<std::string> spanish;  // the file's text; nothing: no file at all
    const char* menu;                    // what MAIN_MENU then shows
    const char* store;                   // what MAIN_STORE shows
    const char* gems;                    // OFFER_GETGEMS with one gem
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kGoodGems =
    R"("OFFER_GETGEMS": "{0, plural, one {Consigue # gema} other {Consigue # gemas}}")";

std::string Spanish(const std::string& members) {
    return "{" + members + "}";
}

struct LocaleFiles : ::testing::Test {
    engine::ServiceScope services;
    engine::World world{std::make_unique<engine::ManualClock>()};
    fs::path previousRoot = engine::Resources::Root();
    fs::path root;
    engine::GameObject* scene = nullptr;

    void SetUp() override {
        static std::atomic<int> counter{0};
        root = fs::temp_directory_path() /
               ("mm_locale_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(root / "LanguagesFile");
        fs::copy_file(previousRoot / "LanguagesFile" / "local_lang_en.json",
                      root / "LanguagesFile" / "local_lang_en.json");
        engine::Resources::SetRoot(root);
        engine::Services::Reset<engine::PreferenceStore>();
    }
    void TearDown() override {
        world.Quit();
        engine::Resources::SetRoot(previousRoot);
        fs::remove_all(root);
    }
    void WriteSpanish(const std::string& text) {
        std::ofstream(root / "LanguagesFile" / "local_lang_es.json") << text;
    }

    engine::Text* Label(std::string_view name, std::string_view key, std::vector<TextKey::Arg> args = {}) {
        auto* text = engine::GameObject::Create(std::string(name), scene)->AddComponent<engine::Text>();
        TextKey::Show(text, key, std::move(args));
        return text;
    }
    ELLocaleManager* Start() {
        auto* m = engine::GameObject::Create("LocaleManager", scene)->AddComponent<ELLocaleManager>();
        world.Step(0.0);
        return m;
    }
};

struct BadLanguageFile : LocaleFiles, ::testing::WithParamInterface<BadFile> {};

TEST_P(BadLanguageFile, ShowsEnglishForWhatItSpoilsAndSaysSoOnce) {
    const BadFile& c = GetParam();
    if (c.spanish) WriteSpanish(*c.spanish);
    scene = engine::GameObject::Create("Scene");
    engine::Text* menu = Label("Menu", K::MAIN_MENU);
    engine::Text* store = Label("Store", K::MAIN_STORE);
    engine::Text* gems = Label("Gems", K::OFFER_GETGEMS, {TextKey::Arg::Value(1)});
    engine::Text* title = Label("Title", K::SETTINGS_DIA_TITLE);  // a key no case holds
    ELLocaleManager* locale = Start();
    ASSERT_EQ(menu->text(), "Menu");

    engine::LogCapture log;
    locale->SelectRegion(1);
    EXPECT_EQ(menu->text(), c.menu);
    EXPECT_EQ(store->text(), c.store);
    EXPECT_EQ(gems->text(), c.gems);
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(locale->ReturnSpecificKey(K::MAIN_MENU), c.menu);
    // Back and forth: the file is read again each time, its trouble told once.
    locale->SelectRegion(0);
    locale->SelectRegion(1);
    EXPECT_EQ(menu->text(), c.menu);
    EXPECT_EQ(log.Count("local_lang_es.json"), 1u);
    for (const engine::Text* t : {menu, store, gems, title}) {
        EXPECT_FALSE(t->text().empty()) << t->gameObject()->name();
        EXPECT_EQ(t->text().find("MAIN_"), std::string::npos) << t->text();
        EXPECT_EQ(t->text().find('{'), std::string::npos) << t->text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadLanguageFile,
    ::testing::Values(
        BadFile{"Missing", std::nullopt, "Menu", "Store", "Get 1 Gem"},
        BadFile{"NotJson", R"({"MAIN_MENU": "Menú", )", "Menu", "Store", "Get 1 Gem"},
        BadFile{"NotAnObject", R"(["Menú", "Tienda"])", "Menu", "Store", "Get 1 Gem"},
        BadFile{"ANumber", Spanish(R"("MAIN_MENU": 3, "MAIN_STORE": "Tienda", )" + std::string(kGoodGems)),
                "Menu", "Tienda", "Consigue 1 gema"},
        BadFile{"AKeyTwice",
                Spanish(R"("MAIN_MENU": "Menú", "MAIN_STORE": "Tienda", "MAIN_MENU": "Menu", )" +
                        std::string(kGoodGems)),
                "Menu", "Tienda", "Consigue 1 gema"},
        BadFile{"AKeyMissing", Spanish(R"("MAIN_STORE": "Tienda", )" + std::string(kGoodGems)), "Menu",
                "Tienda", "Consigue 1 gema"},
        BadFile{"AnEmptyText",
                Spanish(R"("MAIN_MENU": "", "MAIN_STORE": "Tienda", )" + std::string(kGoodGems)), "Menu",
                "Tienda", "Consigue 1 gema"},
        BadFile{
            "APatternThatDoesNotRead",
            Spanish(
                R"("MAIN_MENU": "Menú", "MAIN_STORE": "Tienda", "OFFER_GETGEMS": "{0, plural, one {gema}")"),
            "Menú", "Tienda", "Get 1 Gem"},
        BadFile{
            "APatternWithoutItsOther",
            Spanish(
                R"("MAIN_MENU": "Menú", "MAIN_STORE": "Tienda", "OFFER_GETGEMS": "{0, plural, one {# gema}}")"),
            "Menú", "Tienda", "Get 1 Gem"},
        // Reads, but a count cannot choose by a text's value.
        BadFile{
            "APatternThatCannotFill",
            Spanish(
                R"("MAIN_MENU": "Menú", "MAIN_STORE": "Tienda", "OFFER_GETGEMS": "{0, select, other {gemas}}")"),
            "Menú", "Tienda", "Get 1 Gem"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocaleFiles, AWholeFileShowsAndItsPluralRulesCount) {
    WriteSpanish(Spanish(R"("MAIN_MENU": "Menú", )" + std::string(kGoodGems)));
    scene = engine::GameObject::Create("Scene");
    engine::Text* one = Label("One", K::OFFER_GETGEMS, {TextKey::Arg::Value(1)});
    engine::Text* many = Label("Many", K::OFFER_GETGEMS, {TextKey::Arg::Value(1500)});
    ELLocaleManager* locale = Start();
    EXPECT_EQ(one->text(), "Get 1 Gem");
    EXPECT_EQ(many->text(), "Get 1,500 Gems");
    locale->SelectRegion(1);
    EXPECT_EQ(one->text(), "Consigue 1 gema");
    EXPECT_EQ(many->text(), "Consigue 1.500 gemas") << "in Spanish digits";
    EXPECT_EQ(locale->regionPostFix, "es");
    ASSERT_TRUE(ELLocaleManager::jsonObj);
}

struct Code {
    LangugaeCode code;
    const char* suffix;
    const char* icu;
};

TEST(LangugaeCode, EachCodeHasItsFileAndItsPluralRules) {
    const Code table[] = {
        {LangugaeCode::LangugaeCode_en, "en", "en"}, {LangugaeCode::LangugaeCode_es, "es", "es"},
        {LangugaeCode::LangugaeCode_ja, "ja", "ja"}, {LangugaeCode::LangugaeCode_fr, "fr", "fr"},
        {LangugaeCode::LangugaeCode_ru, "ru", "ru"}, {LangugaeCode::LangugaeCode_ko, "ko", "ko"},
        {LangugaeCode::LangugaeCode_th, "th", "th"}, {LangugaeCode::LangugaeCode_id, "id", "id"},
        {LangugaeCode::LangugaeCode_gr, "gr", "de"}, {static_cast<LangugaeCode>(12), "en", "en"},
    };
    for (const Code& c : table) {
        EXPECT_EQ(ELLocaleManager::GetLanguageStringFromCode(c.code), c.suffix) << static_cast<int>(c.code);
        EXPECT_EQ(ELLocaleManager::IcuLocaleOf(c.code), c.icu) << static_cast<int>(c.code);
    }
}

}  // namespace
}  // namespace game
