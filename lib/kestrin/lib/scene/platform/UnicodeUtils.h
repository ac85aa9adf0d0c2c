#pragma once
// Unicode helpers for text laid out glyph by glyph: UTF-8 <-> UTF-16, white space and CJK tests,
// trimming trailing white space.

#include <string>
#include <vector>

namespace sg::StringUtils {

// Strict conversion; on failure the output is left as it was.
bool utf8ToUtf16(const std::string& utf8, std::u16string& utf16);
// A leading 0xFFFE swaps every unit's bytes, a leading 0xFEFF is dropped; failure clears utf8.
bool utf16ToUtf8(const std::u16string& utf16, std::string& utf8);
bool isUnicodeSpace(char16_t unit);
bool isCJKUnicode(char16_t unit);
// Erases the trailing run of white space.
void trimUtf16Vector(std::vector<char16_t>& units);
// The highest index whose unit differs from the given one, or -1.
int lastIndexNotOf(const std::vector<char16_t>& units, char16_t unit);

}  // namespace sg::StringUtils
