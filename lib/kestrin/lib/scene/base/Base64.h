#pragma once
// Base64 decoding (RFC 4648 alphabet, "=" padding) and the shared random engine.

#include <cstdint>
#include <random>

namespace sg {

// Decodes into the caller's buffer, which holds at least length * 3 / 4 + 1 bytes. Returns 0 on
// success, 1 when the input ends in an incomplete group before "="; outLength is always set.
int decodeBase64(const unsigned char* input, uint32_t length, unsigned char* output, uint32_t* outLength);

// Decodes into a new malloc'd buffer that the caller frees; 0 and a null pointer on failure.
int decodeBase64Alloc(const unsigned char* input, uint32_t length, unsigned char** output);

// The process-wide generator, seeded once from /dev/urandom.
std::mt19937& randomEngine();

}  // namespace sg
