#pragma once
// Leaderboard table configuration.

#include <cstdint>
#include <string_view>

namespace Vrn {

// Seconds of a duration text: optional parts "<n>d", "<n>h" and "<n>m", in that order, then
// plain seconds ("5m", "90", "1h30m", "2d12h", "1d0h0m15").
int32_t parseDurationString(std::string_view text);

}  // namespace Vrn
