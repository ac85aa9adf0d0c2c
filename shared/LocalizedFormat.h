#pragma once
// The localised text of a token with one value put in its place holder ("%1%" or a printf-style
// directive). Localised texts are content: a text that is no valid pattern is reported and shown
// as written.

#include <cstdint>
#include <string>

namespace Vrn {

std::string formatLocalized(const std::string& token, int64_t value);
std::string formatLocalized(const std::string& token, const std::string& value);

}  // namespace Vrn
