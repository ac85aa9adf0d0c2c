#pragma once
// Base64 (RFC 4648 alphabet, '=' padding, no line breaks) of byte strings.

#include <cstddef>
#include <string>

namespace Vrn {

std::string base64Encode(const unsigned char* bytes, std::size_t length);
inline std::string base64Encode(const std::string& bytes)
{
    return base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Decodes up to the first '=' or character outside the alphabet; never fails.
std::string base64Decode(const std::string& text);

}  // namespace Vrn
