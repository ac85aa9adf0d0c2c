#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <random>
#include <stdexcept>

#include "common/Base64.h"
#include "common/MD5.h"
#include "common/StringUtils.h"

using namespace Vrn;
using namespace Vrn::StringUtils;

namespace {

std::string thrownMessage(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "<no exception>";
}

std::string randomBytes(std::size_t n)
{
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (auto& c : s) c = char(rng());
    return s;
}

std::string gzipOf(const std::string& data)
{
    z_stream s{};
    deflateInit2(&s, 6, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&s, data.size()) + 32, '\0');
    s.next_in = (Bytef*)data.data();
    s.avail_in = data.size();
    s.next_out = (Bytef*)out.data();
    s.avail_out = out.size();
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

}  // namespace

TEST(CompressionTest, EmptyInputAtLevelNine)
{
    const std::string packed = compress("", 9);
    EXPECT_EQ(packed, std::string("\x78\xDA\x03\x00\x00\x00\x00\x01", 8));
    EXPECT_EQ(decompress(packed, false), "");
}

TEST(CompressionTest, RoundTripOverManyChunks)
{
    const std::string data = randomBytes(1 << 20);
    for (int level : {-1, 0, 9}) EXPECT_EQ(decompress(compress(data, level), false), data) << level;
    const std::string text(200000, 'x');
    EXPECT_EQ(decompress(compress(text, 9), false), text);
}

TEST(CompressionTest, FailuresCarryZlibCodes)
{
    EXPECT_EQ(thrownMessage([] { decompress("", false); }), "Exception during zlib decompression: (-5) ");
    const std::string packed = compress("hello", 9);
    EXPECT_EQ(thrownMessage([&] { decompress(packed.substr(0, 5), false); }),
              "Exception during zlib decompression: (-5) ");
    EXPECT_EQ(thrownMessage([&] { decompress(packed, true); }).rfind("Exception during zlib decompression: (-3) ", 0), 0u);
    EXPECT_EQ(thrownMessage([] { decompress("garbage!", false); }),
              "Exception during zlib decompression: (-3) incorrect header check");
    EXPECT_EQ(thrownMessage([] { compress("x", 10); }), "deflateInit failed while compressing.");
}

TEST(CompressionTest, GzipOnlyWhenAsked)
{
    const std::string gz = gzipOf("gzip payload");
    EXPECT_EQ(decompress(gz, true), "gzip payload");
    EXPECT_THROW(decompress(gz, false), std::runtime_error);
}

TEST(CompressionTest, TrailingBytesIgnored)
{
    EXPECT_EQ(decompress(compress("abc", 6) + "tail", false), "abc");
}

TEST(CompressionTest, OutputIsCapped)
{
    // A few dozen kilobytes that expand past the cap must fail, not exhaust memory.
    const std::string bomb = compress(std::string(kMaxDecompressedSize + 1, '\0'), 9);
    EXPECT_LT(bomb.size(), 200000u);
    EXPECT_EQ(thrownMessage([&] { decompress(bomb, false); }),
              "Exception during zlib decompression: output exceeds 67108864 bytes");
    EXPECT_EQ(decompress(compress(std::string(kMaxDecompressedSize, '\0'), 1), false).size(), kMaxDecompressedSize);
}

TEST(Base64Test, EncodeWithPadding)
{
    struct Case {
        std::string in, out;
    } cases[] = {{"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {std::string("\xff\x00\x80", 3), "/wCA"}};
    for (const auto& c : cases) EXPECT_EQ(base64Encode(c.in), c.out) << c.in;
    EXPECT_EQ(base64Encode(std::string("\xfb\xff", 2)), "+/8=");
}

TEST(Base64Test, DecodeIsTolerant)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"YWJj", "abc"}, {"YWI=", "ab"}, {"YWI", "ab"}, {"YQ==", "a"}, {"", ""}, {"=YWJj", ""},
        {"YWJj\nYWJj", "abc"}, {"Y=", ""}, {"Y", ""}, {"YWJjY", "abc"}, {"YWJj=junk", "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(base64Decode(c.in), c.out) << c.in;
}

TEST(Base64Test, RoundTripOfAllByteValues)
{
    const std::string data = randomBytes(4099);
    EXPECT_EQ(base64Decode(base64Encode(data)), data);
}

TEST(MD5Test, KnownDigests)
{
    struct Case {
        std::string in, hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5Hex(c.in), c.hex) << c.in;
    EXPECT_EQ(md5Hex(std::string("a\0b", 3)).size(), 32u);
    EXPECT_NE(md5Hex(std::string("a\0b", 3)), md5Hex("a"));
}

TEST(MD5Test, IncrementalMatchesWhole)
{
    const std::string data = randomBytes(1000);
    MD5 md5;
    EXPECT_EQ(md5.hexDigest(), "");
    for (std::size_t i = 0; i < data.size(); i += 37) md5.update(data.data() + i, std::min<std::size_t>(37, data.size() - i));
    md5.finalize();
    EXPECT_EQ(md5.hexDigest(), md5Hex(data));
    for (char c : md5.hexDigest()) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
}
