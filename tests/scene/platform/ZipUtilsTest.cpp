#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ZipUtils.h"

namespace {

std::vector<unsigned char> zlibCompress(const std::vector<unsigned char>& plain) {
    uLongf length = compressBound(plain.size());
    std::vector<unsigned char> out(length);
    EXPECT_EQ(compress(out.data(), &length, plain.data(), plain.size()), Z_OK);
    out.resize(length);
    return out;
}

std::vector<unsigned char> gzipCompress(const std::vector<unsigned char>& plain) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<unsigned char> out(deflateBound(&stream, plain.size()) + 64);
    stream.next_in = const_cast<unsigned char*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::vector<unsigned char> sgz(char signature, uint16_t version, uint16_t compression, uint32_t length,
                               const std::vector<unsigned char>& stream) {
    std::vector<unsigned char> out = {'S', 'G', 'Z', static_cast<unsigned char>(signature),
                                      uint8_t(compression >> 8), uint8_t(compression), uint8_t(version >> 8),
                                      uint8_t(version), 0, 0, 0, 0, uint8_t(length >> 24), uint8_t(length >> 16),
                                      uint8_t(length >> 8), uint8_t(length)};
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

std::vector<unsigned char> sample(size_t size) {
    std::vector<unsigned char> plain(size);
    for (size_t i = 0; i < size; ++i) plain[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
    return plain;
}

TEST(ZipUtils, Recognition) {
    auto buffer = sgz('!', 0, 0, 1, {});
    EXPECT_TRUE(sg::ZipUtils::isSGZBuffer(buffer.data(), 16));
    EXPECT_FALSE(sg::ZipUtils::isSGZBuffer(buffer.data(), 15));
    const unsigned char gz[2] = {0x1F, 0x8B};
    EXPECT_TRUE(sg::ZipUtils::isGZipBuffer(gz, 2));
    EXPECT_FALSE(sg::ZipUtils::isGZipBuffer(gz, 1));
}

TEST(ZipUtils, PlainSgzVersionsAndLengths) {
    const auto plain = sample(5000);
    const auto stream = zlibCompress(plain);
    unsigned char* out = nullptr;
    auto v3 = sgz('!', 3, 0, 5000, stream);
    EXPECT_EQ(sg::ZipUtils::inflateSGZBuffer(v3.data(), long(v3.size()), &out), -1);
    EXPECT_EQ(out, nullptr);
    auto typed = sgz('!', 2, 1, 5000, stream);
    EXPECT_EQ(sg::ZipUtils::inflateSGZBuffer(typed.data(), long(typed.size()), &out), -1);

    auto v2 = sgz('!', 2, 0, 5000, stream);
    ASSERT_EQ(sg::ZipUtils::inflateSGZBuffer(v2.data(), long(v2.size()), &out), 5000);
    EXPECT_EQ(std::memcmp(out, plain.data(), 5000), 0);
    std::free(out);

    // A header promising more than the stream holds answers what was really inflated.
    auto generous = sgz('!', 1, 0, 9000, stream);
    EXPECT_EQ(sg::ZipUtils::inflateSGZBuffer(generous.data(), long(generous.size()), &out), 5000);
    std::free(out);
    // Too little room, or a broken stream, fails.
    auto tight = sgz('!', 1, 0, 100, stream);
    EXPECT_EQ(sg::ZipUtils::inflateSGZBuffer(tight.data(), long(tight.size()), &out), -1);
    EXPECT_EQ(out, nullptr);
    auto huge = sgz('!', 1, 0, 0xFFFFFFFFu, stream);
    EXPECT_EQ(sg::ZipUtils::inflateSGZBuffer(huge.data(), long(huge.size()), &out), -1);
    // Under the size cap but beyond what the stream could inflate to: refused.
    auto lying = sgz('!', 1, 0, 400u << 20, stream);
    EXPECT_EQ(sg::ZipUtils::inflateSGZBuffer(lying.data(), long(lying.size()), &out), -1);
    EXPECT_EQ(out, nullptr);
}

TEST(ZipUtils, EncipheredSgz) {
    const auto plain = sample(3000);
    const auto stream = zlibCompress(plain);
    auto v1 = sgz('p', 1, 0, 3000, stream);
    unsigned char* out = nullptr;
    EXPECT_EQ(sg::ZipUtils::inflateSGZBuffer(v1.data(), long(v1.size()), &out), -1);

    // Enciphering is the same XOR: encipher the length and stream, then inflate.
    auto buffer = sgz('p', 0, 0, 3000, stream);
    while ((buffer.size() - 12) % 4) buffer.push_back(0);
    std::vector<uint32_t> words((buffer.size() - 12) / 4);
    std::memcpy(words.data(), buffer.data() + 12, words.size() * 4);
    sg::ZipUtils::decipherSGZ(words.data(), words.size());
    std::memcpy(buffer.data() + 12, words.data(), words.size() * 4);
    ASSERT_EQ(sg::ZipUtils::inflateSGZBuffer(buffer.data(), long(buffer.size()), &out), 3000);
    EXPECT_EQ(std::memcmp(out, plain.data(), 3000), 0);
    std::free(out);
}

TEST(ZipUtils, GzipGrowsFromTheHintAndTruncationFails) {
    const auto plain = sample(1 << 20);
    const auto gz = gzipCompress(plain);
    unsigned char* out = nullptr;
    ASSERT_EQ(sg::ZipUtils::inflateMemory(gz.data(), long(gz.size()), &out), 1048576);
    EXPECT_EQ(std::memcmp(out, plain.data(), plain.size()), 0);
    std::free(out);
    // zlib streams are taken too.
    const auto z = zlibCompress(plain);
    EXPECT_EQ(sg::ZipUtils::inflateMemoryWithHint(z.data(), long(z.size()), &out, 16), 1048576);
    std::free(out);

    for (size_t cut : {gz.size() / 2, gz.size() - 4, size_t(10)}) {
        EXPECT_EQ(sg::ZipUtils::inflateMemory(gz.data(), long(cut), &out), 0) << cut;
        EXPECT_EQ(out, nullptr);
    }
    const unsigned char junk[8] = {0x1F, 0x8B, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(sg::ZipUtils::inflateMemory(junk, 8, &out), 0);
}

}  // namespace
