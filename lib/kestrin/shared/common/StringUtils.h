#pragma once
// Byte-string helpers used everywhere: formatting, splitting and joining, replacement, path
// pieces, asset scale suffixes, ordering, and the date parser of configuration texts.
// No function interprets an encoding.

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Vrn {

// Reads a 32-bit integer as a default input stream does (leading blanks, sign, digits; the rest
// ignored). An empty text gives the default; a failed extraction gives no value.
std::optional<int32_t> parseIntWithDefault(const std::string& text, int32_t defaultValue);

namespace StringUtils {

// printf-style formatting without a length limit.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The values written in order to a default output string stream.
template <typename... Args>
std::string concat(const Args&... args)
{
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// Cuts at every separator; n separators give n + 1 pieces (empty ones kept).
void split(std::string_view text, char separator, std::vector<std::string>& out);
std::vector<std::string> split(std::string_view text, char separator);

std::string join(const std::vector<std::string>& parts, const char* separator);

// Replaces every occurrence; inserted text is never searched again. The search text must not
// be empty (an empty one leaves the text unchanged).
std::string replaceAll(std::string text, const std::string& search, const std::string& replacement);
std::string& replaceAllInPlace(std::string& text, const std::string& search, const std::string& replacement);

// Views into the given characters; the whole input when the character does not occur.
std::string_view beforeFirstDot(std::string_view text);
std::string_view afterLast(std::string_view text, char c);
std::string substringAfterLast(const std::string& text, char c);

// The asset name for a content scale: "hero.png" at 2 gives "hero@2x.png".
std::string addScaleSuffix(const std::string& name, int scale);

// Case-insensitive strict ordering (bytes folded with tolower, read as signed characters).
bool lessIgnoreCase(const std::string& a, const std::string& b);

// Turns every backslash-n pair into a newline.
std::string& unescapeNewlines(std::string& text);

// "month/day/year[ hour:minute:second[ zone]]" to seconds since the epoch; local time unless the
// zone is exactly "UTC" or "GMT". 0 when the date or time does not have three pieces.
int64_t parseDate(const std::string& text);

// zlib-format compression at a level (0 to 9, or -1); throws std::runtime_error on failure.
std::string compress(const std::string& data, int level);
// Largest output decompress() produces; longer data fails instead of exhausting memory.
inline constexpr std::size_t kMaxDecompressedSize = std::size_t(64) << 20;
// Decompression of the zlib format, or of the gzip format when asked; throws on failure
// (also when the output would exceed kMaxDecompressedSize).
std::string decompress(const std::string& data, bool gzip);

// MD5 (RFC 1321) of the bytes as 32 lower-case hexadecimal digits.
std::string md5Hex(const void* data, std::size_t length);
inline std::string md5Hex(const std::string& bytes)
{
    return md5Hex(bytes.data(), bytes.size());
}

}  // namespace StringUtils
}  // namespace Vrn

// The module name of the calling file ("CombatRunner" for …/CombatRunner.cpp), computed once
// per call site; content-error reports name their source with it.
#define VRN_MODULE_NAME()                                                                      \
    ([]() -> std::string_view {                                                                \
        static const std::string_view vrnModule_ =                                             \
            ::Vrn::StringUtils::beforeFirstDot(::Vrn::StringUtils::afterLast(__FILE__, '/')); \
        return vrnModule_;                                                                     \
    }())
