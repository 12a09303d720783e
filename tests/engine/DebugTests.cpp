/*
 * Checks the static Debug log: how it formats, which paths SetLogFile accepts, and how the file
 * rotates. LogCapture collects what is logged, while the file tests read the folder afterwards.
 * The open log file and the console switch belong to the whole process, so a test that changes
 * them puts them back, and a file is closed before its text is read.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "engine/Debug.h"
#include "tests/engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Debug;
using engine::testing::ScratchFolder;

TEST(DebugLog, FormatsItsArgumentsAtEachLevel) {
    engine::LogCapture log;
    const std::string who = "Bakery";
    engine::Debug::Log("{} sold {} loaves", who, 3);
    engine::Debug::LogWarning("{:.1f} s late", 2.26);
    engine::Debug::LogError("braces {{}} stay in a plain text: {}", "ok");
    // With no arguments the text is not treated as a format, so its braces stay. With arguments,
    // as in the line before, a doubled brace becomes a single one.
    engine::Debug::Log("a text with {} and no arguments is written as it is");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "Bakery sold 3 loaves");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "2.3 s late");
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[2].text, "braces {} stay in a plain text: ok");
    EXPECT_EQ(lines[3].text, "a text with {} and no arguments is written as it is");
}

// A file that cannot be opened gives an empty string, so a search in it fails the expectation
// instead of throwing.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What sits at the log file's path, and whether the log is written there.
struct AtLogPath {
    const char* what;
    // Puts the thing at the path before the log is opened there.
    void (*make)(const fs::path&);
    const char* reason;  // in the one warning; nullptr when the file is used
};

void PrintTo(const AtLogPath& c, std::ostream* os) {
    *os << c.what;
}

class LogFilePath : public ::testing::TestWithParam<AtLogPath> {
protected:
    // Also runs after a failed assertion. The log is closed here, before the scratch folder is
    // destroyed with the fixture.
    void TearDown() override {
        Debug::CloseLogFile();
        if (_reader >= 0) ::close(_reader);
    }
    ScratchFolder folder;
    int _reader = -1;  // the reading end of a pipe, when a case opens one
};

TEST_P(LogFilePath, OpensOnlyARegularFileAndNeverWaits) {
    const AtLogPath& c = GetParam();
    const fs::path file = folder / "meadowmere.log";
    c.make(file);
    // The wording of the case decides this: "a named pipe with a reader" contains "reader", "a
    // named pipe nobody reads" does not. Rewording a case can therefore change what it tests.
    // O_NONBLOCK lets the reading end open at once without a writer.
    if (fs::is_fifo(file) && std::string(c.what).find("reader") != std::string::npos)
        _reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    engine::LogCapture log;
    // Opening a pipe for writing can block until somebody reads it, so it is tried on another
    // thread and given five seconds.
    auto opening = std::async(std::launch::async, [&] { return Debug::SetLogFile(file); });
    if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Without a reader the blocked open would not return, and both the wait below and the
        // destructor of the future would hang the test run.
        _reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);  // lets it go, to end the test
        opening.wait();
        FAIL() << "the open waits for a reader";
    }
    const bool opened = opening.get();
    Debug::Log("a line for the log");
    Debug::CloseLogFile();
    if (!c.reason) {
        EXPECT_TRUE(opened);
        EXPECT_NE(ReadAll(file).find("a line for the log"), std::string::npos);
        EXPECT_EQ(log.Count("cannot be opened"), 0u);
        return;
    }
    EXPECT_FALSE(opened);
    // Counted after a further line was logged, so that line must not bring a second warning.
    ASSERT_EQ(log.Count("logging to the console only"), 1u);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains(c.reason));
    EXPECT_TRUE(log.Contains("a line for the log")) << "the console still has it";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LogFilePath,
    ::testing::Values(AtLogPath{"nothing yet", [](const fs::path&) {}, nullptr},
                      AtLogPath{"an earlier log", [](const fs::path& f) { std::ofstream(f) << "before\n"; },
                                nullptr},
                      AtLogPath{"a named pipe with a reader",
                                [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, "named pipe"},
                      AtLogPath{"a named pipe nobody reads",
                                [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, "named pipe"},
                      AtLogPath{"a folder", [](const fs::path& f) { fs::create_directory(f); }, "folder"},
                      AtLogPath{"a link to a device",
                                [](const fs::path& f) { fs::create_symlink("/dev/null", f); }, "device"}),
    [](const auto& info) {
        // Test names may hold letters, digits and underscores, so "nothing yet" becomes
        // "nothing_yet".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A window left open for a year writes without end: the file rotates at about a megabyte and
// keeps two older ones, so the log stays within a few megabytes.
TEST(LogFileSize, RotatesAtAMegabyteAndKeepsTwoOlderFiles) {
    ScratchFolder folder;
    const fs::path file = folder / "meadowmere.log";
    ASSERT_TRUE(Debug::SetLogFile(file));
    Debug::SetConsoleEnabled(false);
    const std::string line(200, 'x');
    // 40,000 lines of a little over 200 characters fill the file several times over, so more
    // rotations happen than there are backups and the oldest text has to be dropped. The console
    // is off meanwhile to keep this out of the test output.
    for (int i = 0; i < 40'000; ++i) Debug::Log("{} {}", i, line);  // 8 MB
    Debug::SetConsoleEnabled(true);
    Debug::Log("the last line");
    Debug::CloseLogFile();
    uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(folder.Path())) total += e.file_size();
    EXPECT_LE(fs::file_size(file), Debug::kLogFileBytes);
    EXPECT_TRUE(fs::exists(folder / "meadowmere.1.log"));
    EXPECT_TRUE(fs::exists(folder / "meadowmere.2.log"));
    EXPECT_FALSE(fs::exists(folder / "meadowmere.3.log"));
    // The newest file counts too: with two backups the bound is three times the limit of one file.
    EXPECT_LE(total, (Debug::kLogBackups + 1) * Debug::kLogFileBytes);
    EXPECT_NE(ReadAll(file).find("the last line"), std::string::npos);
    // A new run appends to the newest file.
    ASSERT_TRUE(Debug::SetLogFile(file));
    Debug::Log("the next run");
    Debug::CloseLogFile();
    // The earlier line must survive the reopening, which it would not if the file were truncated.
    EXPECT_NE(ReadAll(file).find("the last line"), std::string::npos);
    EXPECT_NE(ReadAll(file).find("the next run"), std::string::npos);
}

}  // namespace
