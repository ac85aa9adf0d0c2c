#include "common/StringUtils.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "common/DLog.h"

namespace Vrn {

std::optional<int32_t> parseIntWithDefault(const std::string& text, int32_t defaultValue)
{
    if (text.empty()) return defaultValue;
    std::istringstream in(text);
    int32_t value = 0;
    if (!(in >> value)) return std::nullopt;
    return value;
}

namespace StringUtils {

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    const int measure = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    if (measure < 0) {
        va_end(copy);
        return std::string();
    }
    std::string out(static_cast<std::size_t>(measure) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, copy);
    va_end(copy);
    out.resize(static_cast<std::size_t>(measure));
    return out;
}

void split(std::string_view text, char separator, std::vector<std::string>& out)
{
    out.clear();
    std::size_t start = 0;
    for (;;) {
        const auto pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> out;
    split(text, separator, out);
    return out;
}

std::string join(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string& replaceAllInPlace(std::string& text, const std::string& search, const std::string& replacement)
{
    if (search.empty()) return text;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        pos = text.find(search, pos);
        if (pos == std::string::npos) break;
        text.replace(pos, search.size(), replacement);
        pos += replacement.size();
    }
    return text;
}

std::string replaceAll(std::string text, const std::string& search, const std::string& replacement)
{
    replaceAllInPlace(text, search, replacement);
    return text;
}

std::string_view beforeFirstDot(std::string_view text)
{
    const auto dot = text.find('.');
    return dot == std::string_view::npos ? text : text.substr(0, dot);
}

std::string_view afterLast(std::string_view text, char c)
{
    const auto pos = text.rfind(c);
    return pos == std::string_view::npos ? text : text.substr(pos + 1);
}

std::string substringAfterLast(const std::string& text, char c)
{
    return std::string(afterLast(text, c));
}

std::string addScaleSuffix(const std::string& name, int scale)
{
    if (name.find('@') != std::string::npos || scale == 1) return name;
    static const char* const kExtensions[] = {".png", ".jpg", ".pvr", ".plist", ".dds", ".compressed", ".astc"};
    bool known = false;
    for (const char* ext : kExtensions)
        if (name.find(ext) != std::string::npos) known = true;
    if (!known) return name;
    const auto dot = name.find('.');
    return name.substr(0, dot) + concat("@", scale, "x") + name.substr(dot);
}

bool lessIgnoreCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Folded bytes compare as signed characters: 0x80 to 0xFF order before ASCII.
        const auto ca = static_cast<signed char>(std::tolower(static_cast<unsigned char>(a[i])));
        const auto cb = static_cast<signed char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

std::string& unescapeNewlines(std::string& text)
{
    while (text.size() >= 2) {
        const auto pos = text.find("\\n");
        if (pos == std::string::npos) break;
        text.replace(pos, 2, "\n");
    }
    return text;
}

namespace {
int parsePiece(const std::string& piece)
{
    const auto v = parseIntWithDefault(piece, 0);
    if (!v) VRN_FAIL("Invalid conversion from '%s'", piece.c_str());
    return *v;
}
}  // namespace

int64_t parseDate(const std::string& text)
{
    std::vector<std::string> items;
    if (text.find(' ') != std::string::npos)
        split(text, ' ', items);
    else
        items.push_back(text);

    const auto date = split(items[0], '/');
    if (date.size() != 3) return 0;

    std::tm tm{};
    tm.tm_year = std::max(parsePiece(date[2]) - 1900, 0);
    const int month = parsePiece(date[0]);
    tm.tm_mon = month < 2 ? 0 : month - 1;
    tm.tm_mday = std::max(parsePiece(date[1]), 0);

    if (items.size() >= 2) {
        const auto time = split(items[1], ':');
        if (time.size() != 3) return 0;
        tm.tm_hour = parsePiece(time[0]);
        tm.tm_min = parsePiece(time[1]);
        tm.tm_sec = parsePiece(time[2]);
    }
    tm.tm_isdst = -1;
    const time_t result = std::mktime(&tm);

    const std::string& zone = items.back();
    if (zone == "UTC" || zone == "GMT") {
        std::tm local{};
        localtime_r(&result, &local);
        return static_cast<int64_t>(result) + local.tm_gmtoff;
    }
    return static_cast<int64_t>(result);
}

}  // namespace StringUtils
}  // namespace Vrn
