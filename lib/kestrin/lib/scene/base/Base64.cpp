#include "base/Base64.h"

#include <cstdio>
#include <cstdlib>

namespace sg {

namespace {

int alphabetValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

int decodeBase64(const unsigned char* input, uint32_t length, unsigned char* output, uint32_t* outLength) {
    uint32_t written = 0;
    uint32_t accumulator = 0;
    int pending = 0;
    bool padded = false;
    for (uint32_t i = 0; i < length; ++i) {
        const unsigned char c = input[i];
        if (c == '=') {
            padded = true;
            break;
        }
        const int v = alphabetValue(c);
        if (v < 0) continue;
        accumulator = (accumulator << 6) | static_cast<uint32_t>(v);
        if (++pending == 4) {
            output[written++] = static_cast<unsigned char>(accumulator >> 16);
            output[written++] = static_cast<unsigned char>(accumulator >> 8);
            output[written++] = static_cast<unsigned char>(accumulator);
            accumulator = 0;
            pending = 0;
        }
    }
    int errors = 0;
    if (padded) {
        if (pending == 2) {
            output[written++] = static_cast<unsigned char>(accumulator >> 4);
        } else if (pending == 3) {
            output[written++] = static_cast<unsigned char>(accumulator >> 10);
            output[written++] = static_cast<unsigned char>(accumulator >> 2);
        } else if (pending == 1) {
            std::fputs("base64Decode: encoding incomplete: at least 2 bits missing\n", stderr);
            errors = 1;
        }
    }
    if (outLength) *outLength = written;
    return errors;
}

int decodeBase64Alloc(const unsigned char* input, uint32_t length, unsigned char** output) {
    // The single-precision size loses digits for very long inputs; never go below the exact bound.
    auto size = static_cast<std::size_t>(static_cast<float>(length) * 0.75f + 1.0f);
    const std::size_t exact = static_cast<std::size_t>(length) * 3 / 4 + 1;
    if (size < exact) size = exact;
    auto* buffer = static_cast<unsigned char*>(std::malloc(size));
    if (!buffer) {
        *output = nullptr;
        return 0;
    }
    uint32_t decoded = 0;
    if (decodeBase64(input, length, buffer, &decoded) != 0) {
        std::fputs("Base64Utils: error decoding\n", stdout);
        std::fflush(stdout);
        std::free(buffer);
        *output = nullptr;
        return 0;
    }
    *output = buffer;
    return static_cast<int>(decoded);
}

std::mt19937& randomEngine() {
    static std::random_device device("/dev/urandom");
    static std::mt19937 engine(device());
    return engine;
}

}  // namespace sg
