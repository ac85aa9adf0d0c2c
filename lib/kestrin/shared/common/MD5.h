#pragma once
// Incremental MD5 (RFC 1321). Used by StringUtils::md5Hex.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Vrn {

class MD5 {
public:
    MD5();
    void update(const void* data, std::size_t length);
    void finalize();
    // 32 lower-case hexadecimal digits; empty until finalize() was called.
    std::string hexDigest() const;

private:
    void transform(const uint8_t block[64]);

    uint32_t m_state[4];
    uint64_t m_bitCount = 0;
    uint8_t m_buffer[64];
    uint8_t m_digest[16];
    bool m_finalized = false;
};

}  // namespace Vrn
