#pragma once
// The localised text of a token with its values put in its place holders ("%1%" or a printf-style
// directive). Localised texts are content: a text that is no valid pattern is reported and shown
// as written.

#include <cstdint>
#include <string>

namespace Vrn {

std::string formatLocalized(const std::string& token, int64_t value);
std::string formatLocalized(const std::string& token, const std::string& value);
// Two values, for the first and second place holders.
std::string formatLocalized(const std::string& token, const std::string& first, const std::string& second);

}  // namespace Vrn
