// The language files: a flat object of key to text, refused as a whole when it is anything
// else, and the English texts that stand in for whatever the current language lacks.
#include "game/locale/LanguageFile.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "game/locale/EnglishTexts.h"
#include "game/locale/Localised.h"

namespace game {
namespace {

struct Refused {
    const char* name;
    std::string text;
    std::string field;  // the member the refusal names; empty for the document itself
};

void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class RefusedLanguageFile : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLanguageFile, IsRefusedWholeAndNamesTheMember) {
    const LanguageFileResult r = LanguageFile::ReadText(GetParam().text, "local_lang_xx.json");
    EXPECT_FALSE(r.Table);
    ASSERT_TRUE(r.Error);
    EXPECT_EQ(r.Error->File, "local_lang_xx.json");
    EXPECT_EQ(r.Error->Field, GetParam().field) << r.Error->Message();
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedLanguageFile,
    ::testing::Values(
        Refused{"NotJson", R"({"MAIN_MENU": "Menu")", ""}, Refused{"AList", R"(["Menu"])", ""},
        Refused{"ANumber", R"({"MAIN_MENU": "Menu", "MAIN_STORE": 3})", "MAIN_STORE"},
        Refused{"AnObject", R"({"MAIN_MENU": {"text": "Menu"}})", "MAIN_MENU"},
        Refused{"ATextTooLong",
                R"({"MAIN_MENU": ")" + std::string(LanguageFile::MaxTextBytes + 1, 'a') + R"("})",
                "MAIN_MENU"},
        Refused{"AKeyTooLong", R"({")" + std::string(LanguageFile::MaxKeyLength + 1, 'K') + R"(": "Menu"})",
                std::string(LanguageFile::MaxKeyLength + 1, 'K')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFile, ReadsEveryMemberAsItsText) {
    const LanguageFileResult r = LanguageFile::ReadText(
        R"({"MAIN_MENU": "Menú", "BUSINESS_UNLOCKTEXT": "Abrir «{0}»", "EMPTY": ""})", "local_lang_es.json");
    ASSERT_TRUE(r.Table) << r.Error->Message();
    EXPECT_EQ(r.Table->Find("MAIN_MENU"), "Menú");
    EXPECT_EQ(r.Table->Find("BUSINESS_UNLOCKTEXT"), "Abrir «{0}»");
    EXPECT_EQ(r.Table->Find("EMPTY"), "");
    EXPECT_FALSE(r.Table->Find("MAIN_STORE"));
}

TEST(LanguageFile, AFileAboveTheSizeBoundIsNotRead) {
    const auto file = std::filesystem::temp_directory_path() / ("mm_lang_big_" + std::to_string(::getpid()));
    {
        std::ofstream out(file);
        out << "{\"MAIN_MENU\": \"" << std::string(LanguageFile::MaxFileBytes, 'a') << "\"}";
    }
    const LanguageFileResult r = LanguageFile::Read(file);
    std::filesystem::remove(file);
    EXPECT_FALSE(r.Table);
    ASSERT_TRUE(r.Error);
}

TEST(LanguageFile, ARefusedFileGivesNoSourceAndSaysWhy) {
    engine::LogCapture log;
    EXPECT_FALSE(LanguageFile::Source("/nonexistent/local_lang_xx.json"));
    EXPECT_TRUE(log.Contains("local_lang_xx.json")) << "the log names the file";
}

TEST(LanguageFile, TheShippedEnglishFileIsFoundByItsSuffix) {
    EXPECT_EQ(LanguageFile::PathOf("en"), engine::Resources::Root() / "LanguagesFile" / "local_lang_en.json");
    EXPECT_TRUE(LanguageFile::Read(LanguageFile::PathOf("en")).Table);
}

TEST(FillText, FillsNumberedPlaceholdersAndLeavesTheRest) {
    EXPECT_EQ(FillText("Unlock \"{0}\"", {"Berry Stall"}), "Unlock \"Berry Stall\"");
    EXPECT_EQ(FillText("{1} - {0}", {"a", "b"}), "b - a");
    EXPECT_EQ(FillText("{0} and {1}", {"a"}), "a and {1}") << "a slip in a file shows, and breaks nothing";
    EXPECT_EQ(FillText("{x} {", {"a"}), "{x} {");
    EXPECT_EQ(FillText("", {}), "");
}

TEST(LocalisedText, FallsBackToEnglishThenToTheKey) {
    engine::ServiceScope services;
    engine::Services::Emplace<Localisation::TextSource>(
        [](std::string_view key) -> std::optional<std::string> {
            if (key == "MAIN_MENU") return "Menú";
            return std::nullopt;
        });
    EXPECT_EQ(LocalisedText("MAIN_MENU"), "Menú");
    EXPECT_EQ(LocalisedText("MAIN_STORE"), "Store") << "the English text of a key the language lacks";
    EXPECT_EQ(LocalisedText("NO SUCH KEY"), "NO SUCH KEY");
    EXPECT_EQ(LocalisedTextOr("MANAGER99_NAME", "Bea"), "Bea");
    EXPECT_EQ(LocalisedText("MAIN_PERSECOND", {"$ 5 "}), "$ 5 /Sec");
}

TEST(LocalisedText, WithoutTheEnglishFileTheKeysShowAndTheLogSaysWhy) {
    const auto previous = engine::Resources::Root();
    const auto empty = std::filesystem::temp_directory_path() / ("mm_no_lang_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    engine::Resources::SetRoot(empty);
    engine::LogCapture log;
    EXPECT_FALSE(EnglishText("MAIN_MENU"));
    EXPECT_EQ(LocalisedText("MAIN_MENU"), "MAIN_MENU");
    EXPECT_EQ(log.Count("English texts could not be read"), 1u) << "once per data folder";
    engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(empty);
    EXPECT_EQ(EnglishText("MAIN_MENU"), "Menu") << "read again for the real data folder";
}

}  // namespace
}  // namespace game
