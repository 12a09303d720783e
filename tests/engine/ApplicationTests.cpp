/*
 * Checks where the application keeps its data and how it opens web addresses. The default folder
 * is worked out from two strings passed in, so a table of cases covers it without touching the
 * environment. The folder in use is static state of Application: tests set it inside a scratch
 * folder, and the fixture clears it afterwards. Addresses go to a hook registered in Services or,
 * without one, to the log.
 */
#include "engine/Application.h"

#include "engine/Debug.h"
#include "engine/Services.h"
#include "tests/engine/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

using engine::testing::ScratchFolder;

// A null pointer stands for a variable that is not set, an empty string for one that is set to
// nothing. Both lead to the home folder.
struct DataPathCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

class DefaultDataPath : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(DefaultDataPath, FollowsTheDesktopConvention) {
    const auto& c = GetParam();
    EXPECT_EQ(Application::DefaultDataPath(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
}

// A relative data folder is passed over in favour of the home folder. With no usable value at all
// the result is an empty path and not a relative one.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataPath,
    ::testing::Values(DataPathCase{"XdgSet", "/srv/data", "/home/ann", "/srv/data/meadowmere"},
                      DataPathCase{"XdgUnset", nullptr, "/home/ann", "/home/ann/.local/share/meadowmere"},
                      DataPathCase{"XdgEmpty", "", "/home/ann", "/home/ann/.local/share/meadowmere"},
                      DataPathCase{"XdgRelativeIsIgnored", "data", "/home/ann",
                                   "/home/ann/.local/share/meadowmere"},
                      DataPathCase{"NothingUsable", nullptr, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ApplicationTest : public ::testing::Test {
protected:
    // The path is static and would otherwise carry over into the next test.
    void TearDown() override { Application::SetPersistentDataPath({}); }
    ScratchFolder _folder;
    ServiceScope _services;
};

TEST_F(ApplicationTest, EnsureDataFolderCreatesTheWholePath) {
    Application::SetPersistentDataPath(_folder / "a" / "b" / "meadowmere");
    // Setting the path creates nothing on disk; that is left to EnsureDataFolder.
    EXPECT_FALSE(std::filesystem::exists(Application::persistentDataPath()));
    EXPECT_TRUE(Application::EnsureDataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(_folder / "a" / "b" / "meadowmere"));
    EXPECT_TRUE(Application::EnsureDataFolder()) << "an existing folder is fine";
}

TEST_F(ApplicationTest, EnsureDataFolderFailsAndLogsWhenTheFolderCannotExist) {
    std::ofstream(_folder / "file") << "a regular file";
    // The folder is first the regular file itself, then a path that would need that file as its
    // parent.
    for (const auto& folder : {_folder / "file", _folder / "file" / "meadowmere"}) {
        Application::SetPersistentDataPath(folder);
        LogCapture log;
        EXPECT_FALSE(Application::EnsureDataFolder()) << folder;
        EXPECT_TRUE(log.Contains(folder.string())) << folder;
    }
}

TEST_F(ApplicationTest, OpenURLGoesThroughTheHookElseToTheLog) {
    LogCapture log;
    Application::OpenURL("https://example.org/privacy");
    EXPECT_TRUE(log.Contains("https://example.org/privacy"));

    std::string opened;
    Services::Emplace<Application::UrlOpener>([&](std::string_view address) { opened = address; });
    log.Clear();
    Application::OpenURL("https://example.org/store");
    EXPECT_EQ(opened, "https://example.org/store");
    EXPECT_FALSE(log.Contains("https://example.org/store"));
}

}  // namespace
}  // namespace engine
