/*
 * Runs Resources::LoadText against real files in a scratch folder. The fixture points the global
 * resource root at a subfolder for each test and puts the old root back afterwards. The
 * parameterized suites cover which file name wins, which paths are refused and which kinds of file
 * are refused. A captured log separates the outcomes: a resource that is simply absent gives no
 * text and no log line, while a refusal gives no text and a reason.
 */
#include "engine/Resources.h"

#include "engine/Debug.h"
#include "tests/engine/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <vector>

namespace engine {
namespace {

using engine::testing::ScratchFolder;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before SetRoot replaces it. The root is global, so without the restore in TearDown
        // a later ResourcesDefault test in the same process would see the scratch folder.
        _previousRoot = Resources::Root();
        std::filesystem::create_directories(_root);
        Resources::SetRoot(_root);
    }
    void TearDown() override { Resources::SetRoot(_previousRoot); }

    // Creates the parent folders first, since ofstream does not. Binary mode keeps line ends as
    // given, and the temporary stream closes at the end of the statement, so the text is on disk
    // before a load.
    void Write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative, std::ios::binary) << text;
    }

    ScratchFolder _scratch;
    // Must stay below _scratch in the class, because members are initialized in declaration order.
    // Being a subfolder leaves room beside the root for files that lie outside it.
    std::filesystem::path _root = _scratch / "resources";
    std::filesystem::path _previousRoot;
};

// Uses plain TEST, as the fixture would replace the root being checked.
TEST(ResourcesDefault, RootIsTheDataFolderOfTheSourceTree) {
    EXPECT_EQ(Resources::Root(), std::filesystem::path(MM_SOURCE_DIR) / "data");
}

struct LookupCase {
    const char* name;
    std::vector<const char*> files;  // created with their own name as their text
    const char* expected;            // the file whose text is loaded; null for none
};

class ResourceLookup : public ResourcesTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ResourceLookup, TriesJsonThenTxtThenThePathAsItIs) {
    // Each file holds its own relative path, so the loaded text tells which candidate was picked.
    for (const char* f : GetParam().files) Write(f, f);
    LogCapture log;
    const auto text = Resources::LoadText("LanguagesFile/local_lang_en");
    if (GetParam().expected) {
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, GetParam().expected);
    } else {
        EXPECT_FALSE(text.has_value());
    }
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ResourceLookup,
    ::testing::Values(LookupCase{"AllThree",
                                 {"LanguagesFile/local_lang_en.json", "LanguagesFile/local_lang_en.txt",
                                  "LanguagesFile/local_lang_en"},
                                 "LanguagesFile/local_lang_en.json"},
                      LookupCase{"TxtAndBare",
                                 {"LanguagesFile/local_lang_en.txt", "LanguagesFile/local_lang_en"},
                                 "LanguagesFile/local_lang_en.txt"},
                      LookupCase{"BareOnly", {"LanguagesFile/local_lang_en"}, "LanguagesFile/local_lang_en"},
                      LookupCase{"OtherLanguageOnly", {"LanguagesFile/local_lang_es.json"}, nullptr},
                      // A folder with a resource's name is not a resource.
                      LookupCase{"FolderOfThatName", {"LanguagesFile/local_lang_en.json/inner"}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, TextIsReadByteForByte) {
    using namespace std::string_literals;
    // The s suffix keeps the whole literal. Built from a plain char pointer, the string would end
    // at the \0 and lose "tail".
    const std::string text = "{\"k\": \"\xC3\xA9t\xC3\xA9\"}\r\n\0tail"s;
    Write("raw.json", text);
    EXPECT_EQ(Resources::LoadText("raw"), text);
}

class EscapingPath : public ResourcesTest, public ::testing::WithParamInterface<const char*> {};

// With .json added, "../outside" and "LanguagesFile/../../outside" both lead from the root to the
// file written here, so a load that followed them would return its text.
TEST_P(EscapingPath, IsRefusedWithALogLine) {
    // A file the path would reach if it were followed.
    std::ofstream(_scratch / "outside.json") << "secret";
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText(GetParam()).has_value());
    EXPECT_TRUE(log.Contains("refused the path"));
}

INSTANTIATE_TEST_SUITE_P(Paths, EscapingPath,
                         ::testing::Values("", "../outside", "LanguagesFile/../../outside", "..",
                                           "/etc/hostname"));

struct RefusedCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;  // at the resource's .json path
    const char* reason;
};

// GoogleTest calls this to print a parameter. Without it, the raw bytes of the struct would be
// shown.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedResource : public ResourcesTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedResource, IsNotReadAndSaysWhy) {
    // The make functions create only the last path element and would fail without this folder.
    std::filesystem::create_directories(_root / "LanguagesFile");
    GetParam().make(_root / "LanguagesFile/local_lang_en.json");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("LanguagesFile/local_lang_en").has_value());
    EXPECT_TRUE(log.Contains(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedResource,
    ::testing::Values(
        RefusedCase{"OverTheCap",
                    [](const std::filesystem::path& f) {
                        std::ofstream(f) << "{}";
                        // Grows the two-byte file to one byte over the cap without writing the
                        // contents out. The file must already exist for resize_file.
                        std::filesystem::resize_file(f, Resources::MaxBytes + 1);
                    },
                    "larger than"},
        RefusedCase{"LinkToDevZero",
                    [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
                    "a device"},
        RefusedCase{"NamedPipe", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0600); },
                    "a named pipe"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
