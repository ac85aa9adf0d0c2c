// Whole-buffer zlib compression and decompression.

#include <zlib.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "common/StringUtils.h"

namespace Vrn::StringUtils {

namespace {

constexpr std::size_t kChunkSize = 32768;
// The zlib version the stream code was written against (zlib checks the major number only).
constexpr const char* kZlibVersion = "1.2.11";

std::string failureText(const char* what, int code, const z_stream& stream)
{
    std::string text = std::string("Exception during zlib ") + what + ": (" + std::to_string(code) + ") ";
    if (stream.msg) text += stream.msg;
    return text;
}

}  // namespace

std::string compress(const std::string& data, int level)
{
    // zlib counts input in 32 bits.
    if (data.size() > UINT_MAX)
        throw std::runtime_error("Exception during zlib compression: input exceeds 4 GiB");
    z_stream stream{};
    if (deflateInit_(&stream, level, kZlibVersion, static_cast<int>(sizeof(z_stream))) != Z_OK)
        throw std::runtime_error("deflateInit failed while compressing.");

    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());

    char chunk[kChunkSize];
    std::string result;
    int code;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = kChunkSize;
        code = deflate(&stream, Z_FINISH);
        if (result.size() < stream.total_out) result.append(chunk, stream.total_out - result.size());
    } while (code == Z_OK);
    deflateEnd(&stream);

    if (code != Z_STREAM_END) throw std::runtime_error(failureText("compression", code, stream));
    return result;
}

std::string decompress(const std::string& data, bool gzip)
{
    if (data.size() > UINT_MAX)
        throw std::runtime_error("Exception during zlib decompression: input exceeds 4 GiB");
    z_stream stream{};
    const int init = gzip ? inflateInit2_(&stream, 15 + 16, kZlibVersion, static_cast<int>(sizeof(z_stream)))
                          : inflateInit_(&stream, kZlibVersion, static_cast<int>(sizeof(z_stream)));
    if (init != Z_OK) throw std::runtime_error("inflateInit failed while decompressing.");

    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());

    char chunk[kChunkSize];
    std::string result;
    int code;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = kChunkSize;
        code = inflate(&stream, Z_NO_FLUSH);
        if (result.size() < stream.total_out) {
            // Data from outside may expand without bound: stop at the cap.
            if (stream.total_out > kMaxDecompressedSize) {
                inflateEnd(&stream);
                throw std::runtime_error("Exception during zlib decompression: output exceeds " +
                                         std::to_string(kMaxDecompressedSize) + " bytes");
            }
            result.append(chunk, stream.total_out - result.size());
        }
    } while (code == Z_OK);
    inflateEnd(&stream);

    if (code != Z_STREAM_END) throw std::runtime_error(failureText("decompression", code, stream));
    return result;
}

}  // namespace Vrn::StringUtils
