/*
 * Exercises the desktop event log and the social SDK's app-event log by what they leave on disk.
 * The tests log through the public calls into a scratch folder and read the JSON-lines file back
 * with Lines, so they count on an event being in the file once its call has returned. Rotation is
 * judged by file names and sizes, and the failure cases by the engine log, since no event file can
 * be read there.
 */
#include "platform/DesktopAnalytics.h"

#include "engine/Debug.h"
#include "platform/DesktopSocialSdk.h"
#include "platform/MainThreadQueue.h"
#include "tests/engine/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {
namespace {

using engine::testing::ScratchFolder;
using nlohmann::json;

// A line that does not parse fails the test but still takes its place in the result, so the
// caller's indices keep matching the file's lines.
std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, bad text comes back as a discarded value, which the next
        // line can report along with the text.
        out.push_back(json::parse(line, nullptr, false));
        EXPECT_FALSE(out.back().is_discarded()) << line;
    }
    return out;
}

TEST(DesktopAnalytics, EachEventIsAJsonLineWithItsTimeNameAndParameters) {
    ScratchFolder folder;
    DesktopAnalytics analytics(folder.Path());
    analytics.LogEvent("StoreOpend");
    analytics.LogEvent("earn_virtual_currency", "gems", int64_t{25});
    analytics.LogEvent("item_updrade", "Lemonade", "level 3");
    const auto lines = Lines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "StoreOpend");
    EXPECT_EQ(lines[0]["parameters"], json::object());
    EXPECT_EQ(lines[1]["parameters"]["gems"], 25);
    EXPECT_EQ(lines[2]["parameters"]["Lemonade"], "level 3");
    const std::string time = lines[0]["time"];
    // Ten characters of date, the T, twelve of time down to milliseconds and the Z make 24.
    EXPECT_EQ(time.size(), 24u) << time;  // 2027-01-01T01:02:03.456Z
    EXPECT_EQ(time.back(), 'Z');
}

TEST(DesktopAnalytics, NamesAndValuesAreEscapedAndBounded) {
    ScratchFolder folder;
    DesktopAnalytics analytics(folder.Path());
    // A raw quote, newline, backslash or tab would break the line or its JSON, and ff fe is not
    // UTF-8. For the bad bytes only a line that still parses is asked.
    analytics.LogEvent("a\"b\nc\\d", "p\tq", "\xff\xfe not text");
    analytics.LogEvent(std::string(1000, 'n'), "x", std::string(5000, 'v'));
    const auto lines = Lines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "a\"b\nc\\d");
    EXPECT_EQ(lines[0]["parameters"].begin().key(), "p\tq");
    EXPECT_EQ(lines[1]["name"].get<std::string>().size(), DesktopAnalytics::kMaxNameBytes);
    EXPECT_EQ(lines[1]["parameters"]["x"].get<std::string>().size(), DesktopAnalytics::kMaxValueBytes);
}

TEST(DesktopAnalytics, RotatesAtAboutAMegabyteKeepingOneOldFile) {
    ScratchFolder folder;
    DesktopAnalytics analytics(folder.Path());
    const std::string value(900, 'v');
    const auto file = folder / "analytics.jsonl";
    const auto old = folder / "analytics.jsonl.1";
    int written = 0;
    // The old file's appearance marks the first rotation. A megabyte takes a little over a
    // thousand of these lines, so the bound of 5000 is met only if rotation does not happen.
    while (!std::filesystem::exists(old)) {
        analytics.LogEvent("filler", "v", value);
        ASSERT_LT(++written, 5000);
    }
    EXPECT_LE(std::filesystem::file_size(old), JsonLinesLog::kRotateBytes);
    // The file is rotated before a line that would not fit, so the old one ends less than one
    // longest line below the limit, and the line that caused it stands alone in the new file.
    EXPECT_GT(std::filesystem::file_size(old), JsonLinesLog::kRotateBytes - JsonLinesLog::kMaxLineBytes);
    EXPECT_EQ(Lines(file).size(), 1u);
    // Twice as many events force at least one more rotation, which has to replace the .1 file.
    for (int i = 0; i < 2 * written; ++i) analytics.LogEvent("filler", "v", value);
    EXPECT_LE(std::filesystem::file_size(file), JsonLinesLog::kRotateBytes);
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl.2"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 2u);
}

TEST(DesktopAnalytics, AFolderThatCannotBeWrittenCostsOnlyTheEvents) {
    ScratchFolder folder;
    engine::LogCapture log;
    DesktopAnalytics analytics(folder / "no" / "such");
    for (int i = 0; i < 200; ++i) EXPECT_NO_THROW(analytics.LogEvent("StoreOpend"));
    EXPECT_EQ(log.Count("cannot be written"), 1u);
}

TEST(DesktopAnalytics, APipeAtItsPathIsNotWaitedOn) {
    ScratchFolder folder;
    // Opening a pipe for writing normally blocks until a reader comes, and none does here: a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((folder / "analytics.jsonl").c_str(), 0600), 0);
    engine::LogCapture log;
    DesktopAnalytics analytics(folder.Path());
    analytics.LogEvent("StoreOpend");
    EXPECT_TRUE(log.Contains("cannot be written"));
}

TEST(DesktopSocialSdk, StartsOnTheNextTurnAndWritesItsAppEvents) {
    ScratchFolder folder;
    // The queue is static, so leftovers of earlier tests are run off before Init posts its own
    // work.
    MainThreadQueue::Drain();
    DesktopSocialSdk social(folder.Path());
    bool done = false;
    social.Init([&] { done = true; });
    EXPECT_FALSE(social.IsInitialized());
    MainThreadQueue::Drain();
    EXPECT_TRUE(done);
    EXPECT_TRUE(social.IsInitialized());
    social.ActivateApp();
    social.LogAppEvent("Bsns_Lemonade_Stand_10_Upgrd", 1.0f);
    social.LogAppEvent("odd", std::numeric_limits<float>::infinity());
    const auto lines = Lines(folder / "app-events.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "activate_app");
    EXPECT_EQ(lines[1]["name"], "Bsns_Lemonade_Stand_10_Upgrd");
    EXPECT_EQ(lines[1]["valueToSum"], 1.0);
    // JSON has no infinity; the event is kept with null as its value.
    EXPECT_TRUE(lines[2]["valueToSum"].is_null());
}

}  // namespace
}  // namespace platform
