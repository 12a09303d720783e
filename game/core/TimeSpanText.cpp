/*
 * Turns seconds into clock text, counting in whole milliseconds.
 */
#include "game/core/TimeSpanText.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace game {

std::string FormatTimeSpan(double seconds) {
    double ms = std::round(seconds * 1000.0);
    if (!std::isfinite(ms) || ms < 0.0) ms = 0.0;
    // The remainder drops whole days: 90061.5 s leaves 3661500 ms, which reads 01:01:01.
    const auto inDay = static_cast<int64_t>(std::fmod(ms, 86'400'000.0));
    const int64_t hours = inDay / 3'600'000;
    const int64_t minutes = inDay / 60'000 % 60;
    const int64_t secs = inDay / 1'000 % 60;
    if (hours == 0) return fmt::format("{:02}:{:02}", minutes, secs);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
}

}  // namespace game
