#include "platform/UnicodeUtils.h"

#include <vector>

#include "platform/ConvertUtf.h"

namespace sg::StringUtils {

bool utf8ToUtf16(const std::string& utf8, std::u16string& utf16) {
    if (utf8.empty()) {
        utf16.clear();
        return true;
    }
    std::vector<uint16_t> buffer(utf8.size() + 1, 0);
    const auto* source = reinterpret_cast<const uint8_t*>(utf8.data());
    uint16_t* target = buffer.data();
    if (convertUtf8ToUtf16(&source, source + utf8.size(), &target, buffer.data() + utf8.size(), strictConversion) !=
        conversionOK)
        return false;
    std::u16string out;
    for (uint16_t* p = buffer.data(); p < target && *p; ++p) out.push_back(static_cast<char16_t>(*p));
    utf16 = std::move(out);
    return true;
}

bool utf16ToUtf8(const std::u16string& utf16, std::string& utf8) {
    if (utf16.empty()) {
        utf8.clear();
        return true;
    }
    std::vector<uint16_t> units(utf16.begin(), utf16.end());
    if (units[0] == 0xFFFE) {
        for (auto& u : units) u = static_cast<uint16_t>((u >> 8) | (u << 8));
    }
    size_t first = units[0] == 0xFEFF ? 1 : 0;
    std::string out(4 * units.size() + 1, '\0');
    const uint16_t* source = units.data() + first;
    auto* target = reinterpret_cast<uint8_t*>(out.data());
    auto* begin = target;
    if (convertUtf16ToUtf8(&source, units.data() + units.size(), &target,
                           reinterpret_cast<uint8_t*>(out.data()) + out.size(), strictConversion) != conversionOK) {
        utf8.clear();
        return false;
    }
    out.resize(static_cast<size_t>(target - begin));
    utf8 = std::move(out);
    return true;
}

bool isUnicodeSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isCJKUnicode(char16_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x2FF0 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31BF) ||
           (c >= 0x31C0 && c <= 0x4DFF) || (c >= 0x4E00 && c <= 0x9FBF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F);
}

void trimUtf16Vector(std::vector<char16_t>& units) {
    if (units.empty() || !isUnicodeSpace(units.back())) return;
    size_t keep = units.size();
    while (keep > 0 && isUnicodeSpace(units[keep - 1])) --keep;
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(keep), units.end());
}

int lastIndexNotOf(const std::vector<char16_t>& units, char16_t unit) {
    for (int i = static_cast<int>(units.size()) - 1; i >= 0; --i) {
        if (units[static_cast<size_t>(i)] != unit) return i;
    }
    return -1;
}

}  // namespace sg::StringUtils
