/*
 * Checks how a DesktopRemoteConfig fetches a JSON document, from a file or over HTTP, and what its
 * state is afterwards. The path under test is the same throughout: defaults are set, FetchAsync
 * starts the work, the returned FetchTask ends, Info() tells how it went, and ActivateFetched()
 * brings the fetched values into GetValue(). Documents on disk live in a scratch folder owned by
 * the fixture, while addresses are served by a LoopbackServer that can hold back its answer to
 * play a slow peer. Later tests cover time-outs, joined fetches, destruction during a transfer and
 * the clean-up shared by the services.
 */
#include "platform/DesktopRemoteConfig.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "tests/engine/ScratchFolder.h"
#include "tests/platform/LoopbackServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace platform {
namespace {

using namespace std::chrono_literals;
using engine::testing::ScratchFolder;
using platform::testing::LoopbackServer;

// Truncating means a second call replaces the earlier document instead of adding to it, and binary
// mode keeps the byte count equal to the text's, which the size-limit rows rely on. The stream
// closes on return, so the text is on disk before a fetch starts.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The kinds matter as much as the values: a number for ManagerPrice3 and a text for Greeting are
// what the TextForNumber and NumberForText rows clash with. Reading 40 back for ManagerPrice3
// shows that no fetched value has become active.
const RemoteDefaults kDefaults = {
    {"ManagerPrice3", RemoteConfigValue::Number(40)},
    {"NormalAdTimeDelay", RemoteConfigValue::Number(60)},
    {"Greeting", RemoteConfigValue::Text("hi")},
};

// Fetches and waits; the worker must end well within the wait.
FetchTask FetchAndWait(RemoteConfigService& service, std::chrono::seconds cacheExpiration = 0s) {
    // The default expiration of zero makes a fetch run again even right after a successful one.
    // The wait is checked with EXPECT, so a fetch that hangs fails the test but still hands its
    // task back to the caller.
    FetchTask task = service.FetchAsync(cacheExpiration);
    EXPECT_TRUE(task.Wait(10s));
    return task;
}

class DesktopRemoteConfigFile : public ::testing::Test {
protected:
    // The defaults go in before the service is handed out, because a document is checked against
    // the kind of its defaults during the fetch. Callers pass a smaller maxBytes to reach the size
    // limit with a short document; the usual one is 256 * 1024 = 262144 bytes.
    std::unique_ptr<DesktopRemoteConfig> MakeService(std::size_t maxBytes = 256 * 1024) {
        auto service = std::make_unique<DesktopRemoteConfig>(
            DesktopRemoteConfig::Options{document.string(), 4000ms, maxBytes});
        service->SetDefaults(kDefaults);
        return service;
    }

    // Must stay declared before document, whose initializer uses it; members are initialized in
    // declaration order.
    ScratchFolder folder;
    std::filesystem::path document = folder / "remote_config.json";
};

TEST_F(DesktopRemoteConfigFile, FetchedValuesReplaceTheDefaultsOnceActivated) {
    // One key with a number default, one with a text default and one with no default at all, so
    // replacing and adding are both covered.
    WriteText(document, R"({"ManagerPrice3": 45, "Greeting": "hello", "EnableAdsAfterDays": 0.5})");
    auto service = MakeService();

    const FetchTask task = FetchAndWait(*service);
    EXPECT_EQ(task.State(), TaskState::Completed);
    // Taken before activation: a successful status says that values have arrived, not that they
    // are in use, which is why ManagerPrice3 still reads 40 below.
    const FetchInfo info = service->Info();
    EXPECT_EQ(info.status, LastFetchStatus::Success);
    EXPECT_GT(info.fetchTime, RemoteClock::time_point{});
    EXPECT_DOUBLE_EQ(service->GetValue("ManagerPrice3").DoubleValue(), 40);

    ASSERT_TRUE(service->ActivateFetched());
    EXPECT_EQ(service->GetValue("ManagerPrice3"), RemoteConfigValue::Number(45));
    EXPECT_EQ(service->GetValue("Greeting").StringValue(), "hello");
    EXPECT_DOUBLE_EQ(service->GetValue("EnableAdsAfterDays").DoubleValue(), 0.5);
    // Activation falls back key by key: the document has no NormalAdTimeDelay, so this key keeps
    // its default although others are now remote.
    EXPECT_EQ(service->GetValue("NormalAdTimeDelay").GetSource(), RemoteConfigValue::Source::Default);
    // A key that is in neither the document nor the defaults reads as an empty value.
    EXPECT_EQ(service->GetValue("Unknown"), RemoteConfigValue{});
}

TEST_F(DesktopRemoteConfigFile, FileAddressIsReadAsAPath) {
    WriteText(document, R"({"ManagerPrice3": 7})");
    // This service gets no defaults, so the 7 read below can come from the document alone.
    DesktopRemoteConfig service("file://" + document.string());
    FetchAndWait(service);
    service.ActivateFetched();
    EXPECT_DOUBLE_EQ(service.GetValue("ManagerPrice3").DoubleValue(), 7);
}

// One row of the failure table: what the document holds, and the reason and wording the fetch must
// report for it.
struct BadDocument {
    const char* name;
    std::optional<std::string> content;  // none: no file at all
    FetchFailureReason reason;
    // A part of the reason text, looked for both in Info() and in the log, so the full wording may
    // change around it.
    const char* fragment;
};

class DesktopRemoteConfigBadDocument : public DesktopRemoteConfigFile,
                                       public ::testing::WithParamInterface<BadDocument> {};

// A good document is fetched and activated first, so 45 is the active value. Reading 45 at the
// end, and not the default 40, shows that the failed fetch neither replaced the active values nor
// dropped back to the defaults.
TEST_P(DesktopRemoteConfigBadDocument, FailsWithItsReasonAndKeepsTheActiveValues) {
    WriteText(document, R"({"ManagerPrice3": 45})");
    // With a limit of 64 bytes the good document fits, having 21, while the TooLarge row with its
    // 65 spaces is one byte over.
    auto service = MakeService(64);
    FetchAndWait(*service);
    ASSERT_TRUE(service->ActivateFetched());

    // The good document has to go first, since a row without content writes nothing and expects to
    // find no file.
    std::filesystem::remove(document);
    if (GetParam().content) WriteText(document, *GetParam().content);
    // Created after the good fetch, so it is in place just for the failing one.
    engine::LogCapture log;
    const FetchTask task = FetchAndWait(*service);

    EXPECT_TRUE(task.IsFaulted());
    const FetchInfo info = service->Info();
    EXPECT_EQ(info.status, LastFetchStatus::Failure);
    EXPECT_EQ(info.failureReason, GetParam().reason);
    EXPECT_NE(info.reasonText.find(GetParam().fragment), std::string::npos) << info.reasonText;
    EXPECT_TRUE(log.Contains(std::string("RemoteConfig::The fetch failed (") +
                             std::string(ToString(GetParam().reason)) + ")"));
    EXPECT_TRUE(log.Contains(GetParam().fragment));
    // The good values were used up by the first activation and the failed fetch brought no new
    // ones, so there is nothing to activate.
    EXPECT_FALSE(service->ActivateFetched());
    EXPECT_DOUBLE_EQ(service->GetValue("ManagerPrice3").DoubleValue(), 45);
}

// The reason is Error where no document could be read and Invalid where its content or size is
// refused. 1e999 is well-formed JSON but beyond the range of a double, about 1.8e308, and is
// reported as not JSON. The row names become part of the test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopRemoteConfigBadDocument,
    ::testing::Values(
        BadDocument{"Missing", std::nullopt, FetchFailureReason::Error, "no document at"},
        BadDocument{"Empty", "", FetchFailureReason::Invalid, "not JSON"},
        BadDocument{"Truncated", R"({"ManagerPrice3": 4)", FetchFailureReason::Invalid, "not JSON"},
        BadDocument{"NumberTooBig", R"({"ManagerPrice3": 1e999})", FetchFailureReason::Invalid, "not JSON"},
        BadDocument{"List", "[1, 2]", FetchFailureReason::Invalid, "not an object"},
        BadDocument{"TrueFalse", R"({"ManagerPrice3": true})", FetchFailureReason::Invalid,
                    "\"ManagerPrice3\" is a true/false value"},
        BadDocument{"Null", R"({"ManagerPrice3": null})", FetchFailureReason::Invalid,
                    "\"ManagerPrice3\" is null"},
        BadDocument{"Nested", R"({"Other": {"a": 1}})", FetchFailureReason::Invalid,
                    "\"Other\" is an object"},
        BadDocument{"TextForNumber", R"({"ManagerPrice3": "45"})", FetchFailureReason::Invalid,
                    "\"ManagerPrice3\" is a text, but its default is a number"},
        BadDocument{"NumberForText", R"({"Greeting": 5})", FetchFailureReason::Invalid,
                    "\"Greeting\" is a number, but its default is a text"},
        BadDocument{"TooLarge", std::string(65, ' '), FetchFailureReason::Invalid, "larger than 64 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopRemoteConfigFile, FolderInsteadOfAFileFails) {
    // Makes a folder under the document's own name, so the path exists but cannot be read as a
    // file.
    std::filesystem::create_directories(document);
    auto service = MakeService();
    FetchAndWait(*service);
    EXPECT_EQ(service->Info().failureReason, FetchFailureReason::Error);
    EXPECT_NE(service->Info().reasonText.find("is not a file"), std::string::npos);
}

TEST_F(DesktopRemoteConfigFile, UnreadableFileFails) {
    // Permission bits do not stop root from opening a file, so the fetch would succeed there and
    // the checks below would fail.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    WriteText(document, R"({"ManagerPrice3": 45})");
    std::filesystem::permissions(document, std::filesystem::perms::none);
    auto service = MakeService();
    FetchAndWait(*service);
    EXPECT_EQ(service->Info().failureReason, FetchFailureReason::Error);
    EXPECT_NE(service->Info().reasonText.find("cannot be opened"), std::string::npos);
}

TEST_F(DesktopRemoteConfigFile, YoungFetchIsKeptWithinTheCacheExpiration) {
    WriteText(document, R"({"ManagerPrice3": 45})");
    auto service = MakeService();
    FetchAndWait(*service);
    // With the document gone, a real read must fail. The Completed task within one hour therefore
    // comes from the earlier fetch, and the faulted one at 0s proves that zero expiration goes
    // back to the file.
    std::filesystem::remove(document);

    const FetchTask cached = FetchAndWait(*service, 1h);
    EXPECT_EQ(cached.State(), TaskState::Completed);
    EXPECT_EQ(service->Info().status, LastFetchStatus::Success);

    const FetchTask fresh = FetchAndWait(*service, 0s);
    EXPECT_TRUE(fresh.IsFaulted());
}

// The environment and the data path belong to the whole process, so both are put back at the end.
// The checks are EXPECTs and let the test run on to that point even when one fails.
TEST(DesktopRemoteConfigLocation, VariableOverridesTheDataFolder) {
    const std::string name(DesktopRemoteConfig::kLocationVariable);
    const char* saved = std::getenv(name.c_str());
    // Copied into a string because the pointer from getenv may stop being valid once setenv or
    // unsetenv changes the variable.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    engine::Application::SetPersistentDataPath("/tmp/mm_remote_home");

    ::unsetenv(name.c_str());
    EXPECT_EQ(DesktopRemoteConfig::DefaultLocation(), "/tmp/mm_remote_home/remote_config.json");
    ::setenv(name.c_str(), "", 1);
    // A variable that is set but empty counts as unset: both cases lead to the file in the data
    // folder.
    EXPECT_EQ(DesktopRemoteConfig::DefaultLocation(), "/tmp/mm_remote_home/remote_config.json");
    ::setenv(name.c_str(), "https://example.invalid/config.json", 1);
    EXPECT_EQ(DesktopRemoteConfig::DefaultLocation(), "https://example.invalid/config.json");
    // A service built without arguments takes the same location as DefaultLocation().
    EXPECT_EQ(DesktopRemoteConfig().Location(), "https://example.invalid/config.json");

    // Unset and empty are different states to restore, hence the optional rather than a plain
    // string.
    if (previous)
        ::setenv(name.c_str(), previous->c_str(), 1);
    else
        ::unsetenv(name.c_str());
    engine::Application::SetPersistentDataPath({});
}

// ---------------------------------------------------------------------------------------------
// Addresses, served on the loopback interface.

struct Served {
    const char* name;
    int status;
    std::string body;
    std::optional<FetchFailureReason> failure;  // none: success
    // Compared on failure rows only; the success row leaves it empty.
    const char* fragment;
};

class DesktopRemoteConfigAddress : public ::testing::TestWithParam<Served> {};

TEST_P(DesktopRemoteConfigAddress, FetchesOrFailsWithItsReason) {
    LoopbackServer server(LoopbackServer::Response(GetParam().status, GetParam().body));
    // The limit of 64 bytes lets the 21-byte document through and stops the body of 100 spaces.
    DesktopRemoteConfig service(DesktopRemoteConfig::Options{server.Address(), 4000ms, 64});
    service.SetDefaults(kDefaults);
    const FetchTask task = FetchAndWait(service);
    const FetchInfo info = service.Info();
    if (!GetParam().failure) {
        EXPECT_EQ(task.State(), TaskState::Completed);
        ASSERT_TRUE(service.ActivateFetched());
        EXPECT_DOUBLE_EQ(service.GetValue("ManagerPrice3").DoubleValue(), 45);
        return;
    }
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(info.failureReason, *GetParam().failure);
    EXPECT_NE(info.reasonText.find(GetParam().fragment), std::string::npos) << info.reasonText;
    // No fetched value was activated, so the default is still the answer.
    EXPECT_DOUBLE_EQ(service.GetValue("ManagerPrice3").DoubleValue(), 40);
}

// The 404 and 500 rows carry "{}", a valid empty object, so it is the status that makes them fail
// and not the body. The last two rows answer with 200 and fail on the content instead.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopRemoteConfigAddress,
    ::testing::Values(Served{"Document", 200, R"({"ManagerPrice3": 45})", std::nullopt, ""},
                      Served{"NotFound", 404, "{}", FetchFailureReason::Error, "answered with status 404"},
                      Served{"ServerError", 500, "{}", FetchFailureReason::Error, "answered with status 500"},
                      Served{"TooLarge", 200, std::string(100, ' '), FetchFailureReason::Invalid,
                             "more than 64 bytes"},
                      Served{"NotJson", 200, "<html></html>", FetchFailureReason::Invalid, "not JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopRemoteConfigAddressFailure, RefusedConnectionFails) {
    std::string address;
    {
        // Lives just long enough to obtain a port that was really free. Leaving the block closes
        // its listening socket, so a later connection to that port is refused.
        LoopbackServer closed(LoopbackServer::Response(200, "{}"));
        address = closed.Address();
    }
    DesktopRemoteConfig service(address);
    FetchAndWait(service);
    EXPECT_EQ(service.Info().failureReason, FetchFailureReason::Error);
    EXPECT_NE(service.Info().reasonText.find("could not be fetched"), std::string::npos);
}

TEST(DesktopRemoteConfigAddressFailure, SlowServerRunsIntoTheTimeOut) {
    LoopbackServer server(LoopbackServer::Response(200, "{}"), /*hold=*/true);
    // The server holds its answer, so the transfer can end only through the 300 ms limit. The
    // bound of 5 s below is loose on purpose for slow machines, yet far below a fetch that hangs.
    DesktopRemoteConfig service(DesktopRemoteConfig::Options{server.Address(), 300ms, 1024});
    const auto start = std::chrono::steady_clock::now();
    FetchAndWait(service);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(service.Info().failureReason, FetchFailureReason::Error);
    EXPECT_NE(service.Info().reasonText.find("could not be fetched"), std::string::npos);
}

// The held answer keeps the first fetch running while the second is asked for. Both handles must
// be equal, and the single request counted by the server shows that no second transfer was
// started.
TEST(DesktopRemoteConfigAddressFailure, FetchIsPendingUntilTheAnswerAndAskingAgainJoinsIt) {
    LoopbackServer server(LoopbackServer::Response(200, R"({"ManagerPrice3": 45})"), /*hold=*/true);
    DesktopRemoteConfig service(server.Address());
    const FetchTask first = service.FetchAsync(0s);
    const FetchTask second = service.FetchAsync(0s);
    EXPECT_EQ(first, second);
    EXPECT_EQ(service.Info().status, LastFetchStatus::Pending);
    // Short on purpose: nothing can end the fetch before Release(), so this wait has to time out.
    EXPECT_FALSE(first.Wait(50ms));
    server.Release();
    EXPECT_TRUE(first.Wait(10s));
    EXPECT_EQ(service.Info().status, LastFetchStatus::Success);
    EXPECT_EQ(server.Requests(), 1);
}

TEST(DesktopRemoteConfigAddressFailure, ServiceGoingAwayStopsARunningTransfer) {
    LoopbackServer server(LoopbackServer::Response(200, "{}"), /*hold=*/true);
    FetchTask task;
    const auto start = std::chrono::steady_clock::now();
    {
        // The time-out of 30 s is far above the 5 s allowed below, so the destructor must break
        // off the transfer; waiting for it to time out would fail the test.
        DesktopRemoteConfig service(DesktopRemoteConfig::Options{server.Address(), 30000ms, 1024});
        task = service.FetchAsync(0s);
        // Gives the worker time to get into the transfer, so that a running one is stopped and not
        // one that has yet to begin.
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // The handle stays usable after its service is gone, and it ends as canceled rather than
    // staying open.
    EXPECT_TRUE(task.IsCanceled());
}

// Cleaning up is refused, with a log line, while a service exists, even an idle one such as the
// one here. Once the block has ended it succeeds, and the service built afterwards must still be
// able to fetch.
TEST(DesktopRemoteConfigQuit, TheWebLibraryIsCleanedUpOnlyOnceNoServiceIsLeftAndSetUpAgainAfter) {
    LoopbackServer server(LoopbackServer::Response(200, R"({"ManagerPrice3": 45})"));
    {
        DesktopRemoteConfig running(DesktopRemoteConfig::Options{server.Address()});
        engine::LogCapture log;
        EXPECT_FALSE(DesktopRemoteConfig::CleanUpTransfers());
        EXPECT_TRUE(log.Contains("still running"));
    }
    EXPECT_TRUE(DesktopRemoteConfig::CleanUpTransfers());
    DesktopRemoteConfig later(DesktopRemoteConfig::Options{server.Address()});
    const FetchTask task = later.FetchAsync(0s);
    ASSERT_TRUE(task.Wait(10s));
    EXPECT_EQ(later.Info().status, LastFetchStatus::Success);
}

}  // namespace
}  // namespace platform
