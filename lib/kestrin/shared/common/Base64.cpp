#include "common/Base64.h"

#include <array>
#include <string_view>

namespace Vrn {

namespace {

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of each byte in the alphabet, or -1.
const std::array<int8_t, 256> kValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
    return values;
}();

}  // namespace

std::string base64Encode(const unsigned char* bytes, std::size_t length)
{
    std::string out((length + 2) / 3 * 4, '=');
    const char* alphabet = kAlphabet.data();
    char* w = out.data();
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned a = bytes[i], b = bytes[i + 1], c = bytes[i + 2];
        *w++ = alphabet[a >> 2];
        *w++ = alphabet[((a & 3) << 4) | (b >> 4)];
        *w++ = alphabet[((b & 15) << 2) | (c >> 6)];
        *w++ = alphabet[c & 63];
    }
    const std::size_t left = length - i;
    if (left) {
        // The rest of the group is already '='.
        const unsigned a = bytes[i], b = left > 1 ? bytes[i + 1] : 0;
        *w++ = alphabet[a >> 2];
        *w++ = alphabet[((a & 3) << 4) | (b >> 4)];
        if (left > 1) *w = alphabet[(b & 15) << 2];
    }
    return out;
}

std::string base64Decode(const std::string& text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned group[4];
    int count = 0;
    for (const char ch : text) {
        const int value = kValues[static_cast<unsigned char>(ch)];
        if (value < 0) break;  // '=', a line break or any other byte ends the data
        group[count++] = unsigned(value);
        if (count == 4) {
            out += char((group[0] << 2) | (group[1] >> 4));
            out += char(((group[1] & 15) << 4) | (group[2] >> 2));
            out += char(((group[2] & 3) << 6) | group[3]);
            count = 0;
        }
    }
    if (count >= 2) out += char((group[0] << 2) | (group[1] >> 4));
    if (count == 3) out += char(((group[1] & 15) << 4) | (group[2] >> 2));
    return out;
}

}  // namespace Vrn
