/*
 * Checks that log calls fill in their arguments in std::format style and keep their level, with
 * LogCapture collecting the lines in order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"

namespace {

TEST(DebugLog, FormatsItsArgumentsAtEachLevel) {
    engine::LogCapture log;
    const std::string who = "Bakery";
    engine::Debug::Log("{} sold {} loaves", who, 3);
    engine::Debug::LogWarning("{:.1f} s late", 2.26);
    // Doubled braces become single ones because this call has an argument; the next call has none,
    // so its braces are left as they are.
    engine::Debug::LogError("braces {{}} stay in a plain text: {}", "ok");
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

}  // namespace
