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
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of Refused.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

class RefusedLanguageFile : public ::testing::TestWithParam<Refused> {};

// An empty Field marks an error of the whole file, as opposed to one of a single member. The file
// name passed in must come back in the error, since the text itself does not carry it.
TEST_P(RefusedLanguageFile, GivesNoTableAndSaysWhy) {
    const LanguageFileResult r = LanguageFile::ReadText(GetParam().text, "local_lang_xx.json");
    EXPECT_FALSE(r.Table);
    ASSERT_TRUE(r.Error);
    EXPECT_EQ(r.Error->File, "local_lang_xx.json");
    EXPECT_EQ(r.Error->Field, "") << r.Error->Message();
}

// The list and the bare text are valid JSON and fail just because the top level is not an object.
// The byte ff cannot occur in UTF-8, so that row fails on its encoding though its braces and
// quotes are in order.
INSTANTIATE_TEST_SUITE_P(Table, RefusedLanguageFile,
                         ::testing::Values(Refused{"NotJson", R"({"MAIN_MENU": "Menu")"},
                                           Refused{"AList", R"(["Menu"])"}, Refused{"AText", R"("Menu")"},
                                           Refused{"Empty", ""},
                                           Refused{"BadUtf8", "{\"MAIN_MENU\": \"\xff\"}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad member goes alone: the file's other texts show, and English stands in for that key.
struct LeftOut {
    const char* name;
    std::string text;
    // Serves twice: as the key that must not be found and as the Field of the one reported
    // problem.
    std::string field;  // the member left out
};

void PrintTo(const LeftOut& c, std::ostream* os) {
    *os << c.name;
}

class LanguageFileMember : public ::testing::TestWithParam<LeftOut> {};

TEST_P(LanguageFileMember, IsLeftOutAloneAndNamed) {
    const LanguageFileResult r = LanguageFile::ReadText(GetParam().text, "local_lang_xx.json");
    // The streamed message is evaluated on failure alone, so Error is not touched when there is a
    // table.
    ASSERT_TRUE(r.Table) << r.Error->Message();
    EXPECT_EQ(r.Table->Find("MAIN_STORE"), "Tienda") << "the good member stays";
    EXPECT_FALSE(r.Table->Find(GetParam().field));
    // One problem per bad key, also when the key stands in the file twice.
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0].Field, GetParam().field) << r.Problems[0].Message();
    EXPECT_EQ(r.Problems[0].File, "local_lang_xx.json");
}

// The two length rows go one past the limit, the shortest length that is refused. An overlong key
// is reported in full, not shortened. In the row with a repeated key the good member stands
// between the two, so it must survive both.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFileMember,
    ::testing::Values(
        LeftOut{"ANumber", R"({"MAIN_STORE": "Tienda", "MAIN_MENU": 3})", "MAIN_MENU"},
        LeftOut{"AnObject", R"({"MAIN_STORE": "Tienda", "MAIN_MENU": {"text": "Menu"}})", "MAIN_MENU"},
        LeftOut{"Null", R"({"MAIN_STORE": "Tienda", "MAIN_MENU": null})", "MAIN_MENU"},
        LeftOut{"AnEmptyText", R"({"MAIN_STORE": "Tienda", "MAIN_MENU": ""})", "MAIN_MENU"},
        // The parser would keep the last; neither is trusted.
        LeftOut{"AKeyTwice", R"({"MAIN_MENU": "Menú", "MAIN_STORE": "Tienda", "MAIN_MENU": "Menu"})",
                "MAIN_MENU"},
        LeftOut{"ATextTooLong",
                R"({"MAIN_STORE": "Tienda", "MAIN_MENU": ")" +
                    std::string(LanguageFile::MaxTextBytes + 1, 'a') + R"("})",
                "MAIN_MENU"},
        LeftOut{"AKeyTooLong",
                R"({"MAIN_STORE": "Tienda", ")" + std::string(LanguageFile::MaxKeyLength + 1, 'K') +
                    R"(": "Menu"})",
                std::string(LanguageFile::MaxKeyLength + 1, 'K')}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeated keys count at the top level only. The second x inside A adds no problem of its own; A
// is left out once, for being an object.
TEST(LanguageFile, AKeyTwiceInsideAnObjectIsNotTheFilesKey) {
    const LanguageFileResult r =
        LanguageFile::ReadText(R"({"A": {"x": 1, "x": 2}, "MAIN_MENU": "Menú"})", "local_lang_xx.json");
    ASSERT_TRUE(r.Table);
    EXPECT_EQ(r.Table->Find("MAIN_MENU"), "Menú");
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0].Field, "A") << "not a text, and only that";
}

TEST(LanguageFile, ReadsEveryMemberAsItsText) {
    const LanguageFileResult r = LanguageFile::ReadText(
        R"({"MAIN_MENU": "Menú", "BUSINESS_UNLOCKTEXT": "Abrir «{0}»"})", "local_lang_es.json");
    ASSERT_TRUE(r.Table) << r.Error->Message();
    EXPECT_EQ(r.Table->Find("MAIN_MENU"), "Menú");
    // Placeholders come back unfilled; putting values in is the work of FillText.
    EXPECT_EQ(r.Table->Find("BUSINESS_UNLOCKTEXT"), "Abrir «{0}»");
    EXPECT_TRUE(r.Problems.empty());
    // A key the file does not have is simply not found and is no problem of the file.
    EXPECT_FALSE(r.Table->Find("MAIN_STORE"));
}

TEST(LanguageFile, AFileAboveTheSizeBoundIsNotRead) {
    // The process id keeps test runs at the same time from writing to one file.
    const auto file = std::filesystem::temp_directory_path() / ("mm_lang_big_" + std::to_string(::getpid()));
    {
        // The block closes the stream, so everything is on disk before the file is read.
        std::ofstream out(file);
        // The key, quotes and braces add 17 bytes, so the file is MaxFileBytes + 17 long and
        // otherwise well-formed.
        out << "{\"MAIN_MENU\": \"" << std::string(LanguageFile::MaxFileBytes, 'a') << "\"}";
    }
    const LanguageFileResult r = LanguageFile::Read(file);
    // Removed before the checks, because a failed ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(file);
    EXPECT_FALSE(r.Table);
    ASSERT_TRUE(r.Error);
}

TEST(LanguageFile, TheShippedEnglishFileIsFoundByItsSuffix) {
    EXPECT_EQ(LanguageFile::PathOf("en"), engine::Resources::Root() / "LanguagesFile" / "local_lang_en.json");
    EXPECT_TRUE(LanguageFile::Read(LanguageFile::PathOf("en")).Table);
}

// The number picks the argument, whatever the order in the text. A number without an argument, a
// name in braces and a brace left open are copied as they stand.
TEST(FillText, FillsNumberedPlaceholdersAndLeavesTheRest) {
    EXPECT_EQ(FillText("Unlock \"{0}\"", {"Berry Stall"}), "Unlock \"Berry Stall\"");
    EXPECT_EQ(FillText("{1} - {0}", {"a", "b"}), "b - a");
    EXPECT_EQ(FillText("{0} and {1}", {"a"}), "a and {1}") << "a slip in a file shows, and breaks nothing";
    EXPECT_EQ(FillText("{x} {", {"a"}), "{x} {");
    EXPECT_EQ(FillText("", {}), "");
}

TEST(LocalisedText, FallsBackToEnglishThenToTheKey) {
    engine::ServiceScope services;
    // An empty result tells the caller that the language lacks the key, which sends the lookup on
    // to the English texts.
    engine::Services::Emplace<Localisation::TextSource>(
        [](std::string_view key) -> std::optional<std::string> {
            if (key == "MAIN_MENU") return "Menú";
            return std::nullopt;
        });
    EXPECT_EQ(LocalisedText("MAIN_MENU"), "Menú");
    EXPECT_EQ(LocalisedText("MAIN_STORE"), "Store") << "the English text of a key the language lacks";
    EXPECT_EQ(LocalisedText("NO SUCH KEY"), "NO SUCH KEY");
    // With neither a translation nor an English text, the caller's own default is shown in place
    // of the key.
    EXPECT_EQ(LocalisedTextOr("MANAGER99_NAME", "Bea"), "Bea");
    EXPECT_EQ(LocalisedText("MAIN_PERSECOND", {"$ 5 "}), "$ 5 /Sec");
}

// The data folder is shared state, so the old one is put back at the end. The checks before that
// are EXPECT and not ASSERT: a failure must not skip the way back and leave later tests with an
// empty folder.
TEST(LocalisedText, WithoutTheEnglishFileTheKeysShowAndTheLogSaysWhy) {
    const auto previous = engine::Resources::Root();
    const auto empty = std::filesystem::temp_directory_path() / ("mm_no_lang_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    engine::Resources::SetRoot(empty);
    engine::LogCapture log;
    EXPECT_FALSE(EnglishText("MAIN_MENU"));
    EXPECT_EQ(LocalisedText("MAIN_MENU"), "MAIN_MENU");
    // Both lookups above miss, yet the failed read is logged once, so the failure is remembered as
    // well.
    EXPECT_EQ(log.Count("English texts could not be read"), 1u) << "once per data folder";
    engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(empty);
    // A remembered failure must not outlast a change of the root.
    EXPECT_EQ(EnglishText("MAIN_MENU"), "Menu") << "read again for the real data folder";
}

}  // namespace
}  // namespace game
