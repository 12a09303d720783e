/*
 * Checks how SystemBootClock gets the id of the running boot and the seconds since it. A table
 * feeds texts straight to ParseBootId, so the accepted form is tested without the system's file,
 * and one test takes two readings from the real clock and compares them.
 */
#include "engine/BootClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

struct BootIdCase {
    const char* name;
    const char* text;
    const char* id;  // null when refused
};

class BootIdText : public ::testing::TestWithParam<BootIdCase> {};

TEST_P(BootIdText, IsTakenOnlyAsTheKernelWritesIt) {
    const std::optional<std::string> id = SystemBootClock::ParseBootId(GetParam().text);
    // The null case has to branch off here, because comparing a std::string with a null pointer is
    // undefined.
    if (GetParam().id == nullptr) {
        EXPECT_FALSE(id.has_value()) << *id;
    } else {
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(*id, GetParam().id);
    }
}

// One final line break is dropped and letter case is kept. Short has 35 characters and Long 37,
// while DashOutOfPlace still has 36, so a check of the length alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Table, BootIdText,
    ::testing::Values(BootIdCase{"AsWritten", "0f3c2d9e-7d3a-4f5e-9b1c-6a2b3c4d5e6f\n",
                                 "0f3c2d9e-7d3a-4f5e-9b1c-6a2b3c4d5e6f"},
                      BootIdCase{"WithoutTheLineBreak", "0F3C2D9E-7D3A-4F5E-9B1C-6A2B3C4D5E6F",
                                 "0F3C2D9E-7D3A-4F5E-9B1C-6A2B3C4D5E6F"},
                      BootIdCase{"Empty", "", nullptr},
                      BootIdCase{"Short", "0f3c2d9e-7d3a-4f5e-9b1c-6a2b3c4d5e6\n", nullptr},
                      BootIdCase{"Long", "0f3c2d9e-7d3a-4f5e-9b1c-6a2b3c4d5e6f0\n", nullptr},
                      BootIdCase{"NotHex", "0f3c2d9e-7d3a-4f5e-9b1c-6a2b3c4d5e6g\n", nullptr},
                      BootIdCase{"DashOutOfPlace", "0f3c2d9e7-d3a-4f5e-9b1c-6a2b3c4d5e6f\n", nullptr},
                      BootIdCase{"TwoLines", "0f3c2d9e-7d3a-4f5e-9b1c-6a2b3c4d5e6f\n\n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemBootClock, ReadsOneBootThatRunsForward) {
    if (!std::filesystem::exists("/proc/sys/kernel/random/boot_id")) GTEST_SKIP() << "no boot id here";
    const SystemBootClock clock;
    const auto first = clock.Now();
    const auto second = clock.Now();
    ASSERT_TRUE(first && second);
    // 32 hex digits and four dashes.
    EXPECT_EQ(first->Id.size(), 36u);
    EXPECT_EQ(first->Id, second->Id);
    EXPECT_GT(first->Seconds, 0.0);
    // Equal is allowed, since two readings in a row may fall on the same tick.
    EXPECT_GE(second->Seconds, first->Seconds);
}

}  // namespace
}  // namespace engine
