#include "platform/ZipUtils.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace sg {

namespace {

constexpr size_t kKeystreamWords = 1024;
// The cipher key; nothing sets another one.
const uint32_t kSgzKey[4] = {0, 0, 0, 0};
uint32_t g_keystream[kKeystreamWords];
std::once_flag g_keystreamOnce;

uint16_t readBE16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t readBE32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Corrected block TEA (XXTEA) over a block of n words.
void encipherBlock(uint32_t* v, size_t n, const uint32_t key[4]) {
    constexpr uint32_t kDelta = 0x9e3779b9;
    uint32_t rounds = 6 + 52 / static_cast<uint32_t>(n);
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    do {
        sum += kDelta;
        uint32_t e = (sum >> 2) & 3;
        size_t p = 0;
        for (; p < n - 1; ++p) {
            uint32_t y = v[p + 1];
            v[p] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
            z = v[p];
        }
        uint32_t y = v[0];
        v[n - 1] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
        z = v[n - 1];
    } while (--rounds);
}

void buildKeystream() {
    std::memset(g_keystream, 0, sizeof g_keystream);
    encipherBlock(g_keystream, kKeystreamWords, kSgzKey);
}

}  // namespace

bool ZipUtils::isGZipBuffer(const unsigned char* bytes, ptrdiff_t length) {
    return bytes && length >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

bool ZipUtils::isSGZBuffer(const unsigned char* bytes, ptrdiff_t length) {
    return bytes && length >= 16 && bytes[0] == 'S' && bytes[1] == 'G' && bytes[2] == 'Z' &&
           (bytes[3] == '!' || bytes[3] == 'p');
}

void ZipUtils::decipherSGZ(uint32_t* words, size_t count) {
    std::call_once(g_keystreamOnce, buildKeystream);
    size_t k = 0;
    size_t head = count < 512 ? count : 512;
    for (size_t i = 0; i < head; ++i) {
        words[i] ^= g_keystream[k];
        k = (k + 1) % kKeystreamWords;
    }
    for (size_t i = 512; i < count; i += 64) {
        words[i] ^= g_keystream[k];
        k = (k + 1) % kKeystreamWords;
    }
}

int64_t ZipUtils::inflateSGZBuffer(unsigned char* bytes, ptrdiff_t length, unsigned char** out) {
    if (out) *out = nullptr;
    if (!bytes || !out || length < 16) return -1;
    uint16_t compression = readBE16(bytes + 4);
    uint16_t version = readBE16(bytes + 6);
    if (bytes[3] == '!') {
        if (version > 2 || compression != 0) return -1;
    } else if (bytes[3] == 'p') {
        if (version != 0 || compression != 0) return -1;
        size_t words = static_cast<size_t>(length - 12) / 4;
        uint32_t* tmp = static_cast<uint32_t*>(std::malloc(words * 4 + 1));
        if (!tmp) return -1;
        std::memcpy(tmp, bytes + 12, words * 4);
        decipherSGZ(tmp, words);
        std::memcpy(bytes + 12, tmp, words * 4);
        std::free(tmp);
    } else {
        return -1;
    }
    uint32_t expected = readBE32(bytes + 12);
    if (expected == 0 || expected > kMaxInflatedSize) return -1;
    // Deflate shrinks by at most 1032:1; a larger promise cannot be honest, so nothing is
    // allocated for it.
    if (expected > static_cast<uint64_t>(length - 16) * 1032 + 64) return -1;
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(expected));
    if (!buffer) return -1;
    uLongf destLength = expected;
    int rc = uncompress(buffer, &destLength, bytes + 16, static_cast<uLong>(length - 16));
    if (rc != Z_OK) {
        std::free(buffer);
        return -1;
    }
    *out = buffer;
    // The bytes actually produced, which a lying header cannot inflate.
    return static_cast<int64_t>(destLength);
}

ptrdiff_t ZipUtils::inflateMemoryWithHint(const unsigned char* bytes, ptrdiff_t length,
                                          unsigned char** out, size_t outLengthHint) {
    if (!out) return 0;
    *out = nullptr;
    if (!bytes || length <= 0) return 0;
    size_t capacity = outLengthHint ? outLengthHint : 1;
    if (capacity > kMaxInflatedSize) capacity = kMaxInflatedSize;
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    if (!buffer) return 0;

    z_stream stream{};
    stream.next_in = const_cast<unsigned char*>(bytes);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = buffer;
    stream.avail_out = static_cast<uInt>(capacity);
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        std::free(buffer);
        return 0;
    }
    bool ok = false;
    for (;;) {
        int rc = inflate(&stream, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) {
            ok = true;
            break;
        }
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR) break;
        // The input is used up before the end marker: truncated, no progress is possible.
        if (stream.avail_in == 0 && stream.avail_out != 0) break;
        if (rc == Z_BUF_ERROR && stream.avail_out != 0) break;
        if (stream.avail_out != 0) continue;
        if (capacity >= kMaxInflatedSize) break;
        size_t grown = capacity * 2 > kMaxInflatedSize ? kMaxInflatedSize : capacity * 2;
        auto* bigger = static_cast<unsigned char*>(std::realloc(buffer, grown));
        if (!bigger) break;
        buffer = bigger;
        stream.next_out = buffer + capacity;
        stream.avail_out = static_cast<uInt>(grown - capacity);
        capacity = grown;
    }
    size_t produced = stream.total_out;
    inflateEnd(&stream);
    // Nothing inflated is no data: no buffer is handed out with a length of 0.
    if (!ok || produced == 0) {
        std::free(buffer);
        return 0;
    }
    *out = buffer;
    return static_cast<ptrdiff_t>(produced);
}

ptrdiff_t ZipUtils::inflateMemory(const unsigned char* bytes, ptrdiff_t length, unsigned char** out) {
    return inflateMemoryWithHint(bytes, length, out, 256 * 1024);
}

}  // namespace sg
