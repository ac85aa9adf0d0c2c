#pragma once
// Recognising and inflating compressed image buffers: gzip/zlib streams and the SGZ container
// (a 16-byte header in front of a zlib stream, optionally enciphered).

#include <cstddef>
#include <cstdint>

namespace sg {

class ZipUtils {
public:
    // Largest output any inflation produces; longer data fails.
    static constexpr size_t kMaxInflatedSize = size_t(512) << 20;

    static bool isGZipBuffer(const unsigned char* bytes, ptrdiff_t length);
    static bool isSGZBuffer(const unsigned char* bytes, ptrdiff_t length);

    // Inflates an SGZ buffer (enciphered content is deciphered in place). Answers the inflated
    // length with *out owning a malloc'ed buffer, or -1 with *out null.
    static int64_t inflateSGZBuffer(unsigned char* bytes, ptrdiff_t length, unsigned char** out);
    // Inflates a gzip or zlib stream, growing the output from the hint by doubling. Answers the
    // inflated length with *out owning a malloc'ed buffer, or 0 with *out null.
    static ptrdiff_t inflateMemoryWithHint(const unsigned char* bytes, ptrdiff_t length,
                                           unsigned char** out, size_t outLengthHint);
    static ptrdiff_t inflateMemory(const unsigned char* bytes, ptrdiff_t length, unsigned char** out);
    // XORs the words in place with the SGZ keystream.
    static void decipherSGZ(uint32_t* words, size_t count);
};

}  // namespace sg
