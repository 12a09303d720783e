#pragma once
// A span of seconds as the game shows it: "{0:D2}:{1:D2}" (minutes, seconds) below an hour,
// else "{0:D2}:{1:D2}:{2:D2}", from the time-of-day parts of the span rounded to whole
// milliseconds (whole days are not shown). Negative or non-finite spans read 00:00.
#include <string>

namespace game {

std::string FormatTimeSpan(double seconds);

}  // namespace game
