// The command line: what each option sets, and what is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/PlatformServices.h"
#include "engine/Debug.h"

namespace app {
namespace {

// These tests feed command lines to ParseOptions and check the Options it fills, then turn Options
// into PlatformSettings through PlatformSettingsFor. Each table has a row type, a fixture and a
// test that reads its row with GetParam. Parse puts a program name before the row's arguments, as
// main would receive it, and takes the character pointers only after that insert, since the insert
// may move the strings. The values of the environment variables are handed to PlatformSettingsFor
// as arguments, so a row can play them without changing the process's environment.
ParseOutcome Parse(std::vector<std::string> args, Options& out) {
    args.insert(args.begin(), "meadowmere");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

// One command line that must parse. The name becomes part of the test's name, so it must be unique
// in the table and made of letters and digits.
struct Accepted {
    const char* name;
    std::vector<std::string> args;
    // Gets the parsed Options and holds the row's own expectations; a field it doesn't look at is
    // not checked by that row.
    std::function<void(const Options&)> check;
};

class OptionsAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(OptionsAccepted, SetsTheOptions) {
    Options o;
    const ParseOutcome r = Parse(GetParam().args, o);
    // Stops here when the line is refused, because the row's check would then report on options
    // that were never fully read.
    ASSERT_TRUE(r.run);
    GetParam().check(o);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, OptionsAccepted,
    ::testing::Values(
        Accepted{"Defaults",
                 {},
                 [](const Options& o) {
                     EXPECT_EQ(o.scene, "splash");
                     EXPECT_FALSE(o.splash);
                     EXPECT_FALSE(o.headless);
                     // No value at all, which is different from the 0.0 that ZeroSecondsIsOneFrame
                     // expects.
                     EXPECT_FALSE(o.seconds);
                     EXPECT_DOUBLE_EQ(o.dt, 1.0 / 60.0);
                     EXPECT_FALSE(o.realClock);
                     EXPECT_FALSE(o.seed);
                     EXPECT_FALSE(o.scale);
                     EXPECT_FALSE(o.screenshot);
                     EXPECT_FALSE(o.dataDir);
                     EXPECT_EQ(o.fps, 60);
                     EXPECT_EQ(o.idleFps, 12);
                     EXPECT_FALSE(o.offline);
                     // Unset is a third state beside fill and nofill: it lets PlatformSettingsFor
                     // turn to the variable, as the AdsFillSetting table shows.
                     EXPECT_FALSE(o.adsFill);
                     EXPECT_FALSE(o.storeUrl);
                 }},
        Accepted{"OfflineWithoutAds",
                 {"--offline", "--ads", "nofill"},
                 [](const Options& o) {
                     EXPECT_TRUE(o.offline);
                     // Compared with false on purpose: EXPECT_FALSE would also pass for an unset
                     // value, while an empty optional is not equal to false.
                     EXPECT_EQ(o.adsFill, false);
                 }},
        Accepted{"AdsFilled", {"--ads", "fill"}, [](const Options& o) { EXPECT_EQ(o.adsFill, true); }},
        Accepted{"StoreAddressLosesItsTrailingSlash",
                 {"--store-url", "https://store.example.org/"},
                 [](const Options& o) { EXPECT_EQ(o.storeUrl, "https://store.example.org"); }},
        Accepted{"FrameRates",
                 {"--fps", "120", "--idle-fps", "10"},
                 [](const Options& o) {
                     EXPECT_EQ(o.fps, 120);
                     EXPECT_EQ(o.idleFps, 10);
                 }},
        Accepted{"Headless",
                 {"--headless", "--seconds", "5", "--dt", "0.02", "--real-clock"},
                 [](const Options& o) {
                     EXPECT_TRUE(o.headless);
                     EXPECT_EQ(o.seconds, 5.0);
                     // 0.02 has no exact binary form, so this allows a few units of rounding; 0.5
                     // and 5.0 are exact and are compared with EXPECT_EQ.
                     EXPECT_DOUBLE_EQ(o.dt, 0.02);
                     EXPECT_TRUE(o.realClock);
                 }},
        Accepted{
            "ZeroSecondsIsOneFrame", {"--seconds", "0"}, [](const Options& o) { EXPECT_EQ(o.seconds, 0.0); }},
        Accepted{"SeedAndScale",
                 {"--seed", "4294967295", "--scale", "0.5"},
                 [](const Options& o) {
                     // The largest 32-bit unsigned value, 2^32 - 1: reading the seed through a
                     // signed 32-bit number would lose it.
                     EXPECT_EQ(o.seed, 4294967295u);
                     EXPECT_EQ(o.scale, 0.5f);
                 }},
        Accepted{"Folders",
                 {"--data-dir", "/tmp/somewhere", "--resources", "/tmp"},
                 [](const Options& o) {
                     EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/somewhere"));
                     // This row needs a folder that exists, because --resources refuses a missing
                     // one, as the MissingResourceFolder row shows.
                     EXPECT_EQ(o.resourcesDir, std::filesystem::path("/tmp"));
                 }},
        Accepted{"Screenshot",
                 {"--screenshot", "/tmp/shot.png", "--seconds", "3", "--scene", "demo"},
                 [](const Options& o) {
                     EXPECT_EQ(o.screenshot, std::filesystem::path("/tmp/shot.png"));
                     EXPECT_EQ(o.seconds, 3.0);
                 }}),
    [](const ::testing::TestParamInfo<Accepted>& info) { return std::string(info.param.name); });

// A command line that must be turned down. There is no check function, since the test looks only
// at the outcome and not at what was written to the Options.
struct Refused {
    const char* name;
    std::vector<std::string> args;
};

class OptionsRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(OptionsRefused, ExitsWithAnError) {
    Options o;
    const ParseOutcome r = Parse(GetParam().args, o);
    EXPECT_FALSE(r.run);
    // A false run alone is not enough: --help also ends without running, but with exit code 0.
    EXPECT_NE(r.exitCode, 0);
}

// Each row gives one bad option, so a failure points at one rule. Some sit next to an accepted
// value: --seconds refuses -1 but takes 0, and --scale refuses 9 but takes 0.5. The long store
// address has 308 characters, 8 for the scheme and 300 for the host.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, OptionsRefused,
    ::testing::Values(Refused{"UnknownScene", {"--scene", "nowhere"}},
                      Refused{"ZeroFrameLength", {"--dt", "0"}},
                      Refused{"NegativeSeconds", {"--seconds", "-1"}}, Refused{"HugeScale", {"--scale", "9"}},
                      Refused{"SeedNotANumber", {"--seed", "green"}},
                      Refused{"MissingResourceFolder", {"--resources", "/no/such/folder"}},
                      Refused{"UnknownOption", {"--fullscreen"}},
                      Refused{"NoIdleFrames", {"--idle-fps", "0"}},
                      Refused{"AdsNeitherFillNorNoFill", {"--ads", "some"}},
                      Refused{"StoreAddressWithoutScheme", {"--store-url", "store.example.org"}},
                      Refused{"StoreAddressOfAnotherScheme", {"--store-url", "file:///etc/passwd"}},
                      Refused{"StoreAddressWithoutHost", {"--store-url", "https://"}},
                      Refused{"StoreAddressWithABlank", {"--store-url", "https://store.example.org/a b"}},
                      Refused{"StoreAddressTooLong", {"--store-url", "https://" + std::string(300, 'a')}}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST(Options, HelpExitsWithoutRunning) {
    Options o;
    const ParseOutcome r = Parse({"--help"}, o);
    EXPECT_FALSE(r.run);
    EXPECT_EQ(r.exitCode, 0);
}

struct AdsSetting {
    const char* name;
    std::vector<std::string> args;
    // Null plays a variable that is not set.
    const char* variable;  // MEADOWMERE_ADS
    bool fill;
};

class AdsFillSetting : public ::testing::TestWithParam<AdsSetting> {};

TEST_P(AdsFillSetting, TheOptionOverridesTheVariable) {
    Options o;
    ASSERT_TRUE(Parse(GetParam().args, o).run);
    // The ads variable goes in the first place of the pair and the store address in the second,
    // which stays null here.
    EXPECT_EQ(PlatformSettingsFor(o, "/tmp/data", {GetParam().variable, nullptr}).adsFill, GetParam().fill);
}

// For OptionOverVariable, --ads fill sets adsFill to true, so the variable's nofill is not
// followed. An unknown word in the variable falls back to filling, whereas the same kind of
// mistake in --ads refuses the whole command line.
INSTANTIATE_TEST_SUITE_P(Sources, AdsFillSetting,
                         ::testing::Values(AdsSetting{"NeitherFills", {}, nullptr, true},
                                           AdsSetting{"Variable", {}, "nofill", false},
                                           AdsSetting{
                                               "OptionOverVariable", {"--ads", "fill"}, "nofill", true},
                                           AdsSetting{"Option", {"--ads", "nofill"}, nullptr, false},
                                           AdsSetting{"UnknownVariableFills", {}, "maybe", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoreAddressCase {
    const char* name;
    std::vector<std::string> args;
    const char* variable;  // MEADOWMERE_STORE_ADDRESS
    const char* address;   // empty: the default
};

class StoreAddressSetting : public ::testing::TestWithParam<StoreAddressCase> {};

TEST_P(StoreAddressSetting, TheOptionOverridesTheVariable) {
    Options o;
    ASSERT_TRUE(Parse(GetParam().args, o).run);
    // Here the variable under test takes the second place, and the ads variable is null.
    EXPECT_EQ(PlatformSettingsFor(o, "/tmp/data", {nullptr, GetParam().variable}).storeAddress,
              GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, StoreAddressSetting,
    ::testing::Values(StoreAddressCase{"Neither", {}, nullptr, ""},
                      StoreAddressCase{"Variable", {}, "https://shop.example/", "https://shop.example"},
                      StoreAddressCase{"OptionOverVariable",
                                       {"--store-url", "http://a.example"},
                                       "https://shop.example",
                                       "http://a.example"},
                      StoreAddressCase{"BadVariableIsTheDefault", {}, "javascript:alert(1)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a bad --store-url, a bad privacy address does not make the parse fail. It is dropped when
// the settings are made, so a row expects an empty address and a log line.
struct PrivacyAddressCase {
    const char* name;
    std::vector<std::string> args;
    std::string page;  // empty: the default
    std::string text;
    bool logged;
};
class PrivacyAddresses : public ::testing::TestWithParam<PrivacyAddressCase> {};

TEST_P(PrivacyAddresses, AreTakenOnlyAsHttpAddressesAndARefusalIsLogged) {
    Options o;
    ASSERT_TRUE(Parse(GetParam().args, o).run);
    // Created after the parse and before the settings are made, so the refusal has to be logged by
    // PlatformSettingsFor.
    engine::LogCapture log;
    const PlatformSettings s = PlatformSettingsFor(o, "/tmp/data", {});
    EXPECT_EQ(s.privacyAddress, GetParam().page);
    EXPECT_EQ(s.privacyTextAddress, GetParam().text);
    // Checked in both directions: the rows with good or absent addresses must not log a refusal.
    EXPECT_EQ(log.Contains("is refused"), GetParam().logged);
}

// The Both row shows that plain http, a port and a path are kept unchanged. In the refused rows
// the other address was not given, so both are expected empty.
INSTANTIATE_TEST_SUITE_P(
    Table, PrivacyAddresses,
    ::testing::Values(PrivacyAddressCase{"Defaults", {}, "", "", false},
                      PrivacyAddressCase{"Both",
                                         {"--privacy-url", "https://a.example/p", "--privacy-text-url",
                                          "http://127.0.0.1:8080/p.txt"},
                                         "https://a.example/p",
                                         "http://127.0.0.1:8080/p.txt",
                                         false},
                      PrivacyAddressCase{"AFile", {"--privacy-text-url", "file:///etc/passwd"}, "", "", true},
                      PrivacyAddressCase{
                          "AnotherScheme", {"--privacy-url", "javascript:alert(1)"}, "", "", true},
                      PrivacyAddressCase{"NoHost", {"--privacy-url", "https://"}, "", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformSettings, OnlyTheWindowOnTheRealClockPlansSessionTimers) {
    Options o;
    ASSERT_TRUE(Parse({"--offline", "--store-url", "https://store.example.org"}, o).run);
    const PlatformSettings window = PlatformSettingsFor(o, "/tmp/data", {});
    // Neither --headless nor --screenshot was given, which makes this the window's start; each of
    // those two turns the timers off below.
    EXPECT_TRUE(window.sessionTimers);
    EXPECT_FALSE(window.online);
    EXPECT_EQ(window.storeAddress, "https://store.example.org");
    // Comes from the folder passed as the second argument: the command line has no --data-dir.
    EXPECT_EQ(window.dataFolder, std::filesystem::path("/tmp/data"));
    ASSERT_TRUE(Parse({"--headless"}, o).run);
    EXPECT_FALSE(PlatformSettingsFor(o, "/tmp/data", {}).sessionTimers);
    ASSERT_TRUE(Parse({"--screenshot", "/tmp/a.png"}, o).run);
    EXPECT_FALSE(PlatformSettingsFor(o, "/tmp/data", {}).sessionTimers);
}

}  // namespace
}  // namespace app
