#include "platform/linux/Image.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "base/Configuration.h"
#include "platform/FileUtils.h"
#include "base/PvrtcDecompressor.h"
#include "platform/ZipUtils.h"
#include "renderer/TextureDecoders.h"

namespace sg {

namespace {

using PF = Texture2D::PixelFormat;

bool g_pvrPremultiplied = false;

uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t le64(const unsigned char* p) { return uint64_t(le32(p)) | (uint64_t(le32(p + 4)) << 32); }
uint32_t le24(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16); }

bool isPowerOfTwo(uint32_t v) { return v && !(v & (v - 1)); }

const Configuration& config() { return *Configuration::getInstance(); }

int bitsPerPixel(PF format) { return static_cast<int>(Texture2D::getBitsPerPixelForFormat(format)); }

// A PVR v3 channel-order code: four channel letters, then four bit counts.
constexpr uint64_t channels(char c0, char c1, char c2, char c3, int b0, int b1, int b2, int b3) {
    return uint64_t(uint8_t(c0)) | (uint64_t(uint8_t(c1)) << 8) | (uint64_t(uint8_t(c2)) << 16) |
           (uint64_t(uint8_t(c3)) << 24) | (uint64_t(b0) << 32) | (uint64_t(b1) << 40) | (uint64_t(b2) << 48) |
           (uint64_t(b3) << 56);
}

constexpr uint64_t kPvr3BGRA8888 = channels('b', 'g', 'r', 'a', 8, 8, 8, 8);
constexpr uint64_t kPvr3RGBA8888 = channels('r', 'g', 'b', 'a', 8, 8, 8, 8);
constexpr uint64_t kPvr3RGBA4444 = channels('r', 'g', 'b', 'a', 4, 4, 4, 4);
constexpr uint64_t kPvr3RGBA5551 = channels('r', 'g', 'b', 'a', 5, 5, 5, 1);
constexpr uint64_t kPvr3RGB565 = channels('r', 'g', 'b', 0, 5, 6, 5, 0);
constexpr uint64_t kPvr3RGB888 = channels('r', 'g', 'b', 0, 8, 8, 8, 0);
constexpr uint64_t kPvr3A8 = channels('a', 0, 0, 0, 8, 0, 0, 0);
constexpr uint64_t kPvr3L8 = channels('l', 0, 0, 0, 8, 0, 0, 0);
constexpr uint64_t kPvr3LA88 = channels('l', 'a', 0, 0, 8, 8, 0, 0);

// ---- PNG

struct PngSource {
    const unsigned char* bytes;
    size_t length;
    size_t offset;
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->offset + count > source->length) png_error(png, "pngReaderCallback failed");
    std::memcpy(out, source->bytes + source->offset, count);
    source->offset += count;
}

// libpng's message stays inside its error path.
void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

// ---- JPEG

struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr) {}

// ---- TIFF memory client

struct TiffSource {
    const unsigned char* bytes;
    toff_t length;
    toff_t offset;
};

tsize_t tiffRead(thandle_t handle, tdata_t out, tsize_t size) {
    auto* source = static_cast<TiffSource*>(handle);
    if (size < 0 || source->offset + static_cast<toff_t>(size) > source->length) return 0;
    std::memcpy(out, source->bytes + source->offset, static_cast<size_t>(size));
    source->offset += static_cast<toff_t>(size);
    return size;
}
tsize_t tiffWrite(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t tiffSeek(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<TiffSource*>(handle);
    uint64_t target;
    switch (whence) {
        case SEEK_SET: target = offset; break;
        case SEEK_CUR: target = source->offset + offset; break;
        case SEEK_END: target = source->length + offset; break;
        default: return static_cast<toff_t>(-1);
    }
    if (target > source->length) return static_cast<toff_t>(-1);
    source->offset = target;
    return target;
}
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t handle) { return static_cast<TiffSource*>(handle)->length; }
int tiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}

}  // namespace

// ---- TGA

bool tgaReadHeader(const unsigned char* buffer, size_t length, TgaInfo* info) {
    if (!buffer || length < 18) {
        info->status = TgaInfo::kMemoryError;
        return false;
    }
    info->type = buffer[2];
    info->width = static_cast<int16_t>(le16(buffer + 12));
    info->height = static_cast<int16_t>(le16(buffer + 14));
    info->pixelDepth = buffer[16];
    info->flipped = (buffer[17] >> 5) & 1;
    return true;
}

bool tgaReadPixels(const unsigned char* buffer, size_t length, TgaInfo* info) {
    const size_t bytesPerPixel = info->pixelDepth / 8;
    const size_t total = size_t(info->width) * size_t(info->height) * bytesPerPixel;
    if (length < 18 + total) {
        info->status = TgaInfo::kReadError;
        return false;
    }
    std::memcpy(info->imageData, buffer + 18, total);
    if (bytesPerPixel >= 3) {
        for (size_t i = 0; i + bytesPerPixel <= total; i += bytesPerPixel) std::swap(info->imageData[i], info->imageData[i + 2]);
    }
    return true;
}

bool tgaReadRle(const unsigned char* buffer, size_t length, TgaInfo* info) {
    const size_t bytesPerPixel = info->pixelDepth / 8;
    const size_t pixels = size_t(info->width) * size_t(info->height);
    size_t position = 18;
    size_t written = 0;
    if (bytesPerPixel == 0) return true;
    while (written < pixels && position < length) {
        const unsigned char header = buffer[position++];
        const size_t run = (header & 0x7F) + 1u;
        if (header & 0x80) {
            if (position + bytesPerPixel > length) break;
            const unsigned char* pixel = buffer + position;
            position += bytesPerPixel;
            for (size_t i = 0; i < run && written < pixels; ++i, ++written) {
                unsigned char* dst = info->imageData + written * bytesPerPixel;
                std::memcpy(dst, pixel, bytesPerPixel);
                if (bytesPerPixel >= 3) std::swap(dst[0], dst[2]);
            }
        } else {
            for (size_t i = 0; i < run && written < pixels; ++i, ++written) {
                if (position + bytesPerPixel > length) break;
                unsigned char* dst = info->imageData + written * bytesPerPixel;
                std::memcpy(dst, buffer + position, bytesPerPixel);
                position += bytesPerPixel;
                if (bytesPerPixel >= 3) std::swap(dst[0], dst[2]);
            }
        }
    }
    // Runs that end before the image does leave it unfinished.
    if (written < pixels) {
        info->status = TgaInfo::kReadError;
        return false;
    }
    return true;
}

void tgaFlipRows(TgaInfo* info) {
    const size_t rowBytes = size_t(info->width) * (info->pixelDepth / 8);
    std::vector<unsigned char> row;
    try {
        row.resize(rowBytes);
    } catch (const std::bad_alloc&) {
        info->status = TgaInfo::kMemoryError;
        return;
    }
    for (int y = 0; y < info->height / 2; ++y) {
        unsigned char* top = info->imageData + size_t(y) * rowBytes;
        unsigned char* bottom = info->imageData + size_t(info->height - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    info->flipped = 0;
}

TgaInfo* tgaLoad(const unsigned char* buffer, size_t length) {
    auto* info = new (std::nothrow) TgaInfo();
    if (!info) return nullptr;
    if (!tgaReadHeader(buffer, length, info)) return info;
    if (info->type != 2 && info->type != 3 && info->type != 10) {
        info->status = info->type == 1 ? TgaInfo::kIndexed : TgaInfo::kUnsupported;
        return info;
    }
    if (info->width <= 0 || info->height <= 0) {
        info->status = TgaInfo::kMemoryError;
        return info;
    }
    const size_t bytesPerPixel = info->pixelDepth / 8;
    if (info->pixelDepth % 8 != 0 || bytesPerPixel == 0 || bytesPerPixel > 4) {
        info->status = TgaInfo::kUnsupported;
        return info;
    }
    // Nothing is allocated for pixels the file cannot hold: all of them when uncompressed, at
    // most 128 for each run packet (a count byte and a pixel at the least) when run-length.
    const size_t pixels = size_t(info->width) * size_t(info->height);
    const size_t data = length - 18;
    const bool held = info->type == 10 ? pixels <= data / (1 + bytesPerPixel) * 128 : pixels <= data / bytesPerPixel;
    if (!held) {
        info->status = TgaInfo::kReadError;
        return info;
    }
    const size_t total = pixels * bytesPerPixel;
    info->imageData = static_cast<unsigned char*>(std::calloc(total, 1));
    if (!info->imageData) {
        info->status = TgaInfo::kMemoryError;
        return info;
    }
    const bool ok = info->type == 10 ? tgaReadRle(buffer, length, info) : tgaReadPixels(buffer, length, info);
    if (!ok) return info;
    info->status = TgaInfo::kOk;
    if (info->flipped) tgaFlipRows(info);
    return info;
}

void tgaDestroy(TgaInfo* info) {
    if (!info) return;
    std::free(info->imageData);
    delete info;
}

// ---- Image

void Image::setPVRPremultiplied(bool premultiplied) { g_pvrPremultiplied = premultiplied; }
bool Image::isPVRPremultiplied() { return g_pvrPremultiplied; }

Image::Image() = default;

Image::~Image() { freePixels(); }

void Image::freePixels() {
    if (m_unpacked) {
        for (int i = 0; i < m_mipmapCount; ++i) delete[] m_mipmaps[i].address;
    } else {
        std::free(m_data);
    }
    m_data = nullptr;
    m_dataLength = 0;
    m_unpacked = false;
    m_mipmapCount = 0;
    for (auto& mip : m_mipmaps) mip = MipmapInfo();
}

bool Image::allocate(size_t length) {
    freePixels();
    m_data = static_cast<unsigned char*>(std::malloc(length ? length : 1));
    if (!m_data) return false;
    m_dataLength = static_cast<int64_t>(length);
    return true;
}

bool Image::loadFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (!files) return false;
    m_filePath = files->resolvePath(path);
    Data data = files->readBinaryFile(m_filePath);
    if (data.isEmpty()) return false;
    return loadData(data.getBytes(), data.getSize());
}

bool Image::loadFileFromFullPath(const std::string& fullPath) {
    m_filePath = fullPath;
    FileUtils* files = FileUtils::getInstance();
    if (!files) return false;
    Data data = files->readBinaryFile(fullPath);
    if (data.isEmpty()) return false;
    return loadData(data.getBytes(), data.getSize());
}

bool Image::loadData(const unsigned char* bytes, ptrdiff_t length) {
    if (!bytes || length < 1) return false;
    unsigned char* inflated = nullptr;
    ptrdiff_t inflatedLength = 0;
    if (ZipUtils::isSGZBuffer(bytes, length)) {
        // Deciphering works in place, so the caller's buffer is copied first.
        std::vector<unsigned char> copy(bytes, bytes + length);
        const int64_t n = ZipUtils::inflateSGZBuffer(copy.data(), length, &inflated);
        if (n <= 0 || !inflated) {
            std::free(inflated);
            return false;
        }
        inflatedLength = static_cast<ptrdiff_t>(n);
    } else if (ZipUtils::isGZipBuffer(bytes, length)) {
        inflatedLength = ZipUtils::inflateMemory(bytes, length, &inflated);
        if (inflatedLength <= 0 || !inflated) {
            std::free(inflated);
            return false;
        }
    }
    const bool ok = inflated ? decode(inflated, inflatedLength) : decode(bytes, length);
    std::free(inflated);
    return ok;
}

Image::Format Image::detectFormat(const unsigned char* b, ptrdiff_t n) {
    static const unsigned char kPng[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (n > 8 && std::memcmp(b, kPng, 8) == 0) return Format::PNG;
    if (n > 4 && b[0] == 0xFF && b[1] == 0xD8) return Format::JPG;
    if (n > 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                  (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42)))
        return Format::TIFF;
    if (n > 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WEBP", 4) == 0) return Format::WEBP;
    if (n > 51 && (std::memcmp(b + 44, "PVR!", 4) == 0 || le32(b) == 0x03525650u)) return Format::PVR;
    if (n >= kPkmHeaderSize && isValidPkmHeader(b)) return Format::ETC;
    const bool hasCode = n >= 88;
    if (hasCode && std::memcmp(b, "DDS", 3) == 0 &&
        (std::memcmp(b + 84, "DXT1", 4) == 0 || std::memcmp(b + 84, "DXT3", 4) == 0 ||
         std::memcmp(b + 84, "DXT5", 4) == 0))
        return Format::S3TC;
    if ((n >= 4 && std::memcmp(b + 1, "KTX", 3) == 0) ||
        (hasCode && (std::memcmp(b + 84, "ATCI", 4) == 0 || std::memcmp(b + 84, "ATCA", 4) == 0)))
        return Format::ATITC;
    if (n > 16 && b[0] == 0x13 && b[1] == 0xAB && b[2] == 0xA1 && b[3] == 0x5C) return Format::ASTC;
    return Format::UNKNOWN;
}

bool Image::decode(const unsigned char* bytes, ptrdiff_t length) {
    m_fileType = detectFormat(bytes, length);
    switch (m_fileType) {
        case Format::PNG: return decodePng(bytes, length);
        case Format::JPG: return decodeJpeg(bytes, length);
        case Format::TIFF: return decodeTiff(bytes, length);
        case Format::WEBP: return decodeWebp(bytes, length);
        case Format::PVR: return decodePvr(bytes, length);
        case Format::ETC: return decodeEtc(bytes, length);
        case Format::S3TC: return decodeS3tc(bytes, length);
        case Format::ATITC: return decodeAtitc(bytes, length);
        case Format::ASTC: return decodeAstc(bytes, length);
        default: return decodeTga(bytes, length);
    }
}

bool Image::loadRawRgba(const unsigned char* pixels, ptrdiff_t, int width, int height, int, bool premultiplied) {
    if (width <= 0 || height <= 0 || !pixels) return false;
    m_renderFormat = PF::RGBA8888;
    m_width = width;
    m_height = height;
    m_premultipliedAlpha = premultiplied;
    const size_t length = size_t(width) * size_t(height) * 4;
    if (!allocate(length)) return false;
    std::memcpy(m_data, pixels, length);
    return true;
}

bool Image::isCompressed() const {
    const auto& table = Texture2D::getPixelFormatInfoMap();
    auto it = table.find(m_renderFormat);
    return it != table.end() && it->second.compressed;
}

Texture2D::PixelFormat Image::pixelFormatAfterDecoding(Texture2D::PixelFormat format) {
    switch (format) {
        case PF::PVRTC4:
        case PF::PVRTC4A:
        case PF::PVRTC2:
        case PF::PVRTC2A: return config().hasPVRTC() ? format : PF::RGBA8888;
        case PF::ETC: return PF::RGB888;
        default: return format;
    }
}

void Image::premultiplyAlpha() {
    if (m_renderFormat != PF::RGBA8888 || !m_data) return;
    const size_t pixels = size_t(m_width) * size_t(m_height);
    for (size_t i = 0; i < pixels; ++i) {
        unsigned char* p = m_data + i * 4;
        const unsigned a = p[3] + 1u;
        p[0] = static_cast<unsigned char>((p[0] * a) >> 8);
        p[1] = static_cast<unsigned char>((p[1] * a) >> 8);
        p[2] = static_cast<unsigned char>((p[2] * a) >> 8);
    }
    m_premultipliedAlpha = true;
}

bool Image::decodePng(const unsigned char* bytes, ptrdiff_t length) {
    if (length < 8 || png_sig_cmp(bytes, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{bytes, static_cast<size_t>(length), 0};
    // Volatile: set after setjmp, it must still hold the array when libpng jumps back.
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        freePixels();
        return false;
    }
    png_set_read_fn(png, &source, pngRead);
    png_read_info(png, info);
    m_width = static_cast<int>(png_get_image_width(png, info));
    m_height = static_cast<int>(png_get_image_height(png, info));
    const int bitDepth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (bitDepth < 8) png_set_packing(png);
    png_read_update_info(png, info);
    switch (png_get_color_type(png, info)) {
        case PNG_COLOR_TYPE_GRAY: m_renderFormat = PF::I8; break;
        case PNG_COLOR_TYPE_GRAY_ALPHA: m_renderFormat = PF::AI88; break;
        case PNG_COLOR_TYPE_RGB: m_renderFormat = PF::RGB888; break;
        case PNG_COLOR_TYPE_RGB_ALPHA: m_renderFormat = PF::RGBA8888; break;
        default: png_error(png, "unexpected colour type");
    }
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (!allocate(rowBytes * size_t(m_height))) png_error(png, "out of memory");
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * size_t(m_height ? m_height : 1)));
    if (!rows) png_error(png, "out of memory");
    for (int y = 0; y < m_height; ++y) rows[y] = m_data + rowBytes * size_t(y);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (m_renderFormat == PF::RGBA8888)
        premultiplyAlpha();
    else
        m_premultipliedAlpha = false;
    return true;
}

bool Image::decodeJpeg(const unsigned char* bytes, ptrdiff_t length) {
    jpeg_decompress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.output_message = jpegQuiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.jpeg_color_space == JCS_GRAYSCALE) {
        m_renderFormat = PF::I8;
    } else {
        cinfo.out_color_space = JCS_RGB;
        m_renderFormat = PF::RGB888;
    }
    // A file cannot hold more pixels than its data can code: at the least 2 bits per 8x8 block in a
    // sequential Huffman-coded file (about 683:1 with the widest subsampling); progressive and
    // arithmetic coding go further. Checked before anything is allocated from the header's size.
    const uint64_t expansion = cinfo.progressive_mode || cinfo.arith_code ? 65536 : 1024;
    const uint64_t promised = uint64_t(cinfo.image_width) * cinfo.image_height *
                              (m_renderFormat == PF::I8 ? 1 : 3);
    if (promised > uint64_t(length) * expansion) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    m_width = static_cast<int>(cinfo.output_width);
    m_height = static_cast<int>(cinfo.output_height);
    const size_t rowBytes = size_t(cinfo.output_width) * size_t(cinfo.output_components);
    if (!allocate(rowBytes * cinfo.output_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = m_data + rowBytes * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    m_premultipliedAlpha = false;
    return true;
}

namespace {

// Deflate, the strongest codec a TIFF may use, expands at most about 1032 times.
constexpr uint64_t kMaxTiffExpansion = 1032;

// The strips (or tiles) must lie inside the file, and the pixels the header promises must fit in
// what they can hold, before anything is allocated from the header's size.
bool tiffDataFits(TIFF* tif, uint64_t fileLength, uint32_t width, uint32_t height) {
    const bool tiled = TIFFIsTiled(tif) != 0;
    const uint64_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    uint64_t* offsets = nullptr;
    uint64_t* counts = nullptr;
    if (!TIFFGetField(tif, tiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS, &offsets) || !offsets) return false;
    if (!TIFFGetField(tif, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &counts) || !counts) return false;
    uint64_t stored = 0;
    for (uint64_t i = 0; i < pieces; ++i) {
        if (offsets[i] > fileLength || counts[i] > fileLength - offsets[i]) return false;
        stored += counts[i];
    }
    uint16_t compression = COMPRESSION_NONE, bitsPerSample = 1, samplesPerPixel = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    const uint64_t bits = uint64_t(width) * height * bitsPerSample * samplesPerPixel;
    const uint64_t rawBytes = bits / 8 + (bits % 8 != 0);
    return rawBytes <= stored * (compression == COMPRESSION_NONE ? 1 : kMaxTiffExpansion);
}

}  // namespace

bool Image::decodeTiff(const unsigned char* bytes, ptrdiff_t length) {
    TiffSource source{bytes, static_cast<toff_t>(length), 0};
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TIFF* tif = TIFFClientOpen("file.tif", "r", &source, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize,
                               tiffMap, tiffUnmap);
    if (!tif) return false;
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    bool ok = false;
    if (w > 0 && h > 0 && uint64_t(w) * h < (uint64_t(1) << 30) && tiffDataFits(tif, uint64_t(length), w, h)) {
        m_width = static_cast<int>(w);
        m_height = static_cast<int>(h);
        m_renderFormat = PF::RGBA8888;
        auto* raster = static_cast<uint32_t*>(_TIFFmalloc(static_cast<tmsize_t>(size_t(w) * h * 4)));
        if (raster) {
            if (TIFFReadRGBAImageOriented(tif, w, h, raster, ORIENTATION_TOPLEFT, 0) && allocate(size_t(w) * h * 4)) {
                // Each word holds R in its lowest byte, so little-endian memory is R, G, B, A.
                for (size_t i = 0; i < size_t(w) * h; ++i) {
                    const uint32_t v = raster[i];
                    m_data[i * 4 + 0] = static_cast<unsigned char>(TIFFGetR(v));
                    m_data[i * 4 + 1] = static_cast<unsigned char>(TIFFGetG(v));
                    m_data[i * 4 + 2] = static_cast<unsigned char>(TIFFGetB(v));
                    m_data[i * 4 + 3] = static_cast<unsigned char>(TIFFGetA(v));
                }
                m_premultipliedAlpha = true;
                ok = true;
            }
            _TIFFfree(raster);
        }
    }
    TIFFClose(tif);
    return ok;
}

bool Image::decodeWebp(const unsigned char* bytes, ptrdiff_t length) {
    WebPDecoderConfig decoderConfig;
    if (!WebPInitDecoderConfig(&decoderConfig)) return false;
    if (WebPGetFeatures(bytes, static_cast<size_t>(length), &decoderConfig.input) != VP8_STATUS_OK) return false;
    if (decoderConfig.input.width == 0 || decoderConfig.input.height == 0) return false;
    m_width = decoderConfig.input.width;
    m_height = decoderConfig.input.height;
    m_renderFormat = PF::RGBA8888;
    const size_t size = size_t(m_width) * size_t(m_height) * 4;
    if (!allocate(size)) return false;
    decoderConfig.output.colorspace = MODE_RGBA;
    decoderConfig.output.is_external_memory = 1;
    decoderConfig.output.u.RGBA.rgba = m_data;
    decoderConfig.output.u.RGBA.stride = m_width * 4;
    decoderConfig.output.u.RGBA.size = size;
    if (WebPDecode(bytes, static_cast<size_t>(length), &decoderConfig) != VP8_STATUS_OK) {
        freePixels();
        return false;
    }
    m_premultipliedAlpha = false;
    return true;
}

bool Image::decodePvr(const unsigned char* bytes, ptrdiff_t length) {
    return decodePvrV2(bytes, length) || decodePvrV3(bytes, length);
}

bool Image::decodePvrV2(const unsigned char* bytes, ptrdiff_t length) {
    if (length < 52 || std::memcmp(bytes + 44, "PVR!", 4) != 0) return false;
    m_premultipliedAlpha = g_pvrPremultiplied;
    int width = static_cast<int>(le32(bytes + 8));
    int height = static_cast<int>(le32(bytes + 4));
    const uint32_t pixelType = le32(bytes + 16) & 0xFF;
    const uint32_t dataLength = le32(bytes + 20);
    if (!config().hasNonPowerOfTwo() && (!isPowerOfTwo(width) || !isPowerOfTwo(height))) return false;
    PF format;
    switch (pixelType) {
        case 0x10: format = PF::RGBA4444; break;
        case 0x11: format = PF::RGB5A1; break;
        case 0x12: format = PF::RGBA8888; break;
        case 0x13: format = PF::RGB565; break;
        case 0x15: format = PF::RGB888; break;
        case 0x16: format = PF::I8; break;
        case 0x17: format = PF::AI88; break;
        case 0x18: format = PF::PVRTC2A; break;
        case 0x19: format = PF::PVRTC4A; break;
        case 0x1A: format = PF::BGRA8888; break;
        case 0x1B: format = PF::A8; break;
        default: return false;
    }
    const PF renderFormat = pixelFormatAfterDecoding(format);
    if (!Texture2D::getPixelFormatInfoMap().count(renderFormat)) return false;
    const bool pvrtc = pixelType == 0x18 || pixelType == 0x19;
    const bool decodeInSoftware = pvrtc && !config().hasPVRTC();
    if (pixelType == 0x1A && !config().hasBGRA8888()) return false;
    if (width <= 0 || height <= 0) return false;
    const int bpp = bitsPerPixel(format);
    const size_t payload = static_cast<size_t>(length - 52);
    if (!allocate(payload)) return false;
    std::memcpy(m_data, bytes + 52, payload);
    const size_t available = std::min<size_t>(dataLength, payload);
    m_renderFormat = renderFormat;
    m_width = width;
    m_height = height;
    if (decodeInSoftware) {
        // Every level into its own RGBA buffer.
        std::vector<unsigned char> blocks(m_data, m_data + payload);
        freePixels();
        m_unpacked = true;
        const bool twoBit = pixelType == 0x18;
        size_t offset = 0;
        while (offset < available) {
            const size_t levelSize = PvrtcDecompressor::levelBytes(width, height, twoBit);
            if (m_mipmapCount >= kMaxMipmaps || levelSize > available - offset) {
                freePixels();
                return false;
            }
            auto* decoded = new (std::nothrow) unsigned char[size_t(width) * height * 4];
            if (!decoded) {
                freePixels();
                return false;
            }
            if (!PvrtcDecompressor::decompress(blocks.data() + offset, available - offset, width, height, decoded, twoBit)) {
                delete[] decoded;
                freePixels();
                return false;
            }
            m_mipmaps[m_mipmapCount].address = decoded;
            m_mipmaps[m_mipmapCount].length = width * height * 4;
            ++m_mipmapCount;
            offset += levelSize;
            width = std::max(width >> 1, 1);
            height = std::max(height >> 1, 1);
        }
        if (m_mipmapCount == 0) return false;
        m_data = m_mipmaps[0].address;
        m_dataLength = m_mipmaps[0].length;
        return true;
    }
    size_t offset = 0;
    while (offset < available) {
        if (m_mipmapCount >= kMaxMipmaps) {
            freePixels();
            return false;
        }
        int blockSize = 1, blocksAcross = width, blocksDown = height;
        if (pixelType == 0x18) {
            blockSize = 8 * 4;
            blocksAcross = width / 8;
            blocksDown = height / 4;
        } else if (pixelType == 0x19) {
            blockSize = 4 * 4;
            blocksAcross = width / 4;
            blocksDown = height / 4;
        }
        size_t levelSize = size_t(std::max(blocksAcross, 2)) * size_t(std::max(blocksDown, 2)) *
                           (size_t(blockSize) * size_t(bpp) / 8);
        levelSize = std::min(levelSize, available - offset);
        m_mipmaps[m_mipmapCount].address = m_data + offset;
        m_mipmaps[m_mipmapCount].length = static_cast<int32_t>(levelSize);
        ++m_mipmapCount;
        offset += levelSize;
        width = std::max(width >> 1, 1);
        height = std::max(height >> 1, 1);
    }
    return true;
}

bool Image::decodePvrV3(const unsigned char* bytes, ptrdiff_t length) {
    if (length <= 51 || le32(bytes) != 0x03525650u) return false;
    const uint64_t pixelFormat = le64(bytes + 8);
    PF format;
    bool etc = false;
    switch (pixelFormat) {
        case 0: format = PF::PVRTC2; break;
        case 1: format = PF::PVRTC2A; break;
        case 2: format = PF::PVRTC4; break;
        case 3: format = PF::PVRTC4A; break;
        case 6: format = PF::ETC; etc = true; break;
        case kPvr3BGRA8888:
            if (!config().hasBGRA8888()) return false;
            format = PF::BGRA8888;
            break;
        case kPvr3RGBA8888: format = PF::RGBA8888; break;
        case kPvr3RGBA4444: format = PF::RGBA4444; break;
        case kPvr3RGBA5551: format = PF::RGB5A1; break;
        case kPvr3RGB565: format = PF::RGB565; break;
        case kPvr3RGB888: format = PF::RGB888; break;
        case kPvr3A8: format = PF::A8; break;
        case kPvr3L8: format = PF::I8; break;
        case kPvr3LA88: format = PF::AI88; break;
        default: return false;  // the DXT codes among them: no mapping
    }
    const bool pvrtc = pixelFormat <= 3;
    const PF renderFormat = pixelFormatAfterDecoding(format);
    if (!Texture2D::getPixelFormatInfoMap().count(renderFormat)) return false;
    int height = static_cast<int>(le32(bytes + 24));
    int width = static_cast<int>(le32(bytes + 28));
    const uint32_t mipmapCount = le32(bytes + 44);
    const uint32_t metadataLength = le32(bytes + 48);
    if (width <= 0 || height <= 0) return false;
    if (uint64_t(metadataLength) + 52 > uint64_t(length)) return false;
    if (mipmapCount > uint32_t(kMaxMipmaps)) return false;
    m_premultipliedAlpha = true;
    const size_t payload = size_t(length) - metadataLength - 52;
    const unsigned char* source = bytes + 52 + metadataLength;
    m_renderFormat = renderFormat;
    m_width = width;
    m_height = height;

    if (pvrtc && !config().hasPVRTC()) {
        // Every level decoded in software into its own RGBA buffer.
        const bool twoBit = pixelFormat <= 1;
        freePixels();
        m_unpacked = true;
        size_t offset = 0;
        for (uint32_t level = 0; level < mipmapCount; ++level) {
            const size_t levelSize = PvrtcDecompressor::levelBytes(width, height, twoBit);
            if (levelSize > payload - offset) {
                freePixels();
                return false;
            }
            auto* decoded = new (std::nothrow) unsigned char[size_t(width) * height * 4];
            if (!decoded) {
                freePixels();
                return false;
            }
            if (!PvrtcDecompressor::decompress(source + offset, payload - offset, width, height, decoded, twoBit)) {
                delete[] decoded;
                freePixels();
                return false;
            }
            m_mipmaps[m_mipmapCount].address = decoded;
            m_mipmaps[m_mipmapCount].length = width * height * 4;
            ++m_mipmapCount;
            offset += levelSize;
            width = std::max(width >> 1, 1);
            height = std::max(height >> 1, 1);
        }
        if (m_mipmapCount == 0) return false;
        m_data = m_mipmaps[0].address;
        m_dataLength = m_mipmaps[0].length;
        return true;
    }

    if (etc) {
        // ETC1 is never sampled by the GPU here: every level is decoded to RGB888.
        freePixels();
        m_unpacked = true;
        size_t offset = 0;
        for (uint32_t level = 0; level < mipmapCount; ++level) {
            const size_t levelBytes = size_t((int64_t(width) + 3) / 4) * size_t((int64_t(height) + 3) / 4) * 8;
            if (offset + levelBytes > payload) {
                freePixels();
                return false;
            }
            auto* decoded = new (std::nothrow) unsigned char[size_t(width) * height * 3];
            if (!decoded || decodeEtc1Image(source + offset, decoded, width, height, 3, width * 3) != 0) {
                delete[] decoded;
                freePixels();
                return false;
            }
            m_mipmaps[m_mipmapCount].address = decoded;
            m_mipmaps[m_mipmapCount].length = width * height * 3;
            ++m_mipmapCount;
            m_unpacked = true;
            offset += levelBytes;
            width = std::max(width >> 1, 1);
            height = std::max(height >> 1, 1);
        }
        if (m_mipmapCount == 0) return false;
        m_data = m_mipmaps[0].address;
        m_dataLength = m_mipmaps[0].length;
        return true;
    }

    if (!allocate(payload)) return false;
    std::memcpy(m_data, source, payload);
    const int bpp = bitsPerPixel(format);
    size_t offset = 0;
    for (uint32_t level = 0; level < mipmapCount; ++level) {
        int blockSize = 1, blocksAcross = width, blocksDown = height;
        if (format == PF::PVRTC2 || format == PF::PVRTC2A) {
            blockSize = 8 * 4;
            blocksAcross = width / 8;
            blocksDown = height / 4;
        } else if (format == PF::PVRTC4 || format == PF::PVRTC4A) {
            blockSize = 4 * 4;
            blocksAcross = width / 4;
            blocksDown = height / 4;
        }
        size_t levelSize = size_t(std::max(blocksAcross, 2)) * size_t(std::max(blocksDown, 2)) *
                           (size_t(blockSize) * size_t(bpp) / 8);
        levelSize = std::min(levelSize, payload - std::min(offset, payload));
        m_mipmaps[m_mipmapCount].address = m_data + offset;
        m_mipmaps[m_mipmapCount].length = static_cast<int32_t>(levelSize);
        ++m_mipmapCount;
        offset += levelSize;
        width = std::max(width >> 1, 1);
        height = std::max(height >> 1, 1);
    }
    return true;
}

bool Image::decodeEtc(const unsigned char* bytes, ptrdiff_t length) {
    if (length < kPkmHeaderSize || !isValidPkmHeader(bytes)) return false;
    m_width = pkmWidth(bytes);
    m_height = pkmHeight(bytes);
    if (m_width == 0 || m_height == 0) return false;
    const size_t blocks = size_t((m_width + 3) / 4) * size_t((m_height + 3) / 4);
    if (size_t(length) - kPkmHeaderSize < blocks * 8) return false;
    m_renderFormat = PF::RGB888;
    if (!allocate(size_t(m_width) * m_height * 3)) return false;
    if (decodeEtc1Image(bytes + kPkmHeaderSize, m_data, m_width, m_height, 3, m_width * 3) != 0) {
        freePixels();
        return false;
    }
    return true;
}

namespace {

size_t blockBytesOfLevel(int width, int height, int blockSize) {
    return size_t((int64_t(std::max(width, 1)) + 3) / 4) * size_t((int64_t(std::max(height, 1)) + 3) / 4) * size_t(blockSize);
}

}  // namespace

bool Image::decodeS3tc(const unsigned char* bytes, ptrdiff_t length) {
    if (length < 128) return false;
    const int height = static_cast<int>(le32(bytes + 12));
    const int width = static_cast<int>(le32(bytes + 16));
    uint32_t count = le32(bytes + 28);
    if (count == 0) count = 1;
    if (width <= 0 || height <= 0 || count > uint32_t(kMaxMipmaps)) return false;
    int mode, blockSize;
    PF compressedFormat;
    if (std::memcmp(bytes + 84, "DXT1", 4) == 0) {
        mode = kBlockColourOnly, blockSize = 8, compressedFormat = PF::S3TC_DXT1;
    } else if (std::memcmp(bytes + 84, "DXT3", 4) == 0) {
        mode = kBlockExplicitAlpha, blockSize = 16, compressedFormat = PF::S3TC_DXT3;
    } else {
        mode = kBlockInterpolatedAlpha, blockSize = 16, compressedFormat = PF::S3TC_DXT5;
    }
    m_width = width;
    m_height = height;
    const unsigned char* payload = bytes + 128;
    const size_t payloadLength = size_t(length) - 128;

    // The levels that the file holds, each checked against its length.
    struct Level {
        int width, height;
        size_t offset, size;
    };
    std::vector<Level> levels;
    size_t offset = 0;
    int w = width, h = height;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t size = blockBytesOfLevel(w, h, blockSize);
        if (offset + size > payloadLength) return false;
        levels.push_back({w, h, offset, size});
        offset += size;
        if (w < 2 && h < 2) break;
        w = std::max(w >> 1, 1);
        h = std::max(h >> 1, 1);
    }

    if (config().hasS3TC()) {
        if (!allocate(payloadLength)) return false;
        std::memcpy(m_data, payload, payloadLength);
        m_renderFormat = compressedFormat;
        for (const Level& level : levels) {
            m_mipmaps[m_mipmapCount].address = m_data + level.offset;
            m_mipmaps[m_mipmapCount].length = static_cast<int32_t>(level.size);
            ++m_mipmapCount;
        }
        return true;
    }
    size_t total = 0;
    for (const Level& level : levels) total += size_t(level.width) * size_t(level.height) * 4;
    if (!allocate(total)) return false;
    std::memset(m_data, 0, total);
    m_renderFormat = PF::RGBA8888;
    size_t out = 0;
    for (const Level& level : levels) {
        const size_t size = size_t(level.width) * size_t(level.height) * 4;
        std::vector<unsigned char> decoded(size, 0);
        decodeS3tcImage(payload + level.offset, decoded.data(), level.width, level.height, mode);
        std::memcpy(m_data + out, decoded.data(), size);
        m_mipmaps[m_mipmapCount].address = m_data + out;
        m_mipmaps[m_mipmapCount].length = static_cast<int32_t>(size);
        ++m_mipmapCount;
        out += size;
    }
    return true;
}

bool Image::decodeAtitc(const unsigned char* bytes, ptrdiff_t length) {
    if (length >= 4 && std::memcmp(bytes + 1, "KTX", 3) == 0) return decodeAtitcKtx(bytes, length);
    if (length >= 3 && std::memcmp(bytes, "DDS", 3) == 0) return decodeAtitcDds(bytes, length);
    return false;
}

bool Image::decodeAtitcKtx(const unsigned char* bytes, ptrdiff_t length) {
    if (length < 64) return false;
    const uint32_t internalFormat = le32(bytes + 28);
    const int width = static_cast<int>(le32(bytes + 36));
    const int height = static_cast<int>(le32(bytes + 40));
    const uint32_t count = le32(bytes + 56);
    const uint32_t keyValueLength = le32(bytes + 60);
    int blockSize, mode;
    PF compressedFormat;
    switch (internalFormat) {
        case 0x87EE: blockSize = 16, mode = kBlockInterpolatedAlpha, compressedFormat = PF::ATC_INTERPOLATED_ALPHA; break;
        case 0x8C93: blockSize = 16, mode = kBlockExplicitAlpha, compressedFormat = PF::ATC_EXPLICIT_ALPHA; break;
        case 0x8C92: blockSize = 8, mode = kBlockColourOnly, compressedFormat = PF::ATC_RGB; break;
        default: return false;
    }
    if (width <= 0 || height <= 0 || count == 0 || count > uint32_t(kMaxMipmaps)) return false;
    const uint64_t first = 64ull + keyValueLength + 4;
    if (first > uint64_t(length)) return false;
    struct Level {
        int width, height;
        size_t offset, size;
    };
    std::vector<Level> levels;
    size_t offset = static_cast<size_t>(first);
    int w = width, h = height;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t size = blockBytesOfLevel(w, h, blockSize);
        if (offset + size > size_t(length)) return false;
        levels.push_back({w, h, offset, size});
        offset += size + 4;  // the next level's size word
        if (w < 2 && h < 2) break;
        w = std::max(w >> 1, 1);
        h = std::max(h >> 1, 1);
    }
    m_width = width;
    m_height = height;
    if (config().hasATITC()) {
        const size_t copied = size_t(length) - size_t(first);
        if (!allocate(copied)) return false;
        std::memcpy(m_data, bytes + first, copied);
        m_renderFormat = compressedFormat;
        for (const Level& level : levels) {
            m_mipmaps[m_mipmapCount].address = m_data + (level.offset - size_t(first));
            m_mipmaps[m_mipmapCount].length = static_cast<int32_t>(level.size);
            ++m_mipmapCount;
        }
        return true;
    }
    size_t total = 0;
    for (const Level& level : levels) total += size_t(level.width) * size_t(level.height) * 4;
    if (!allocate(total)) return false;
    std::memset(m_data, 0, total);
    m_renderFormat = PF::RGBA8888;
    size_t out = 0;
    for (const Level& level : levels) {
        const size_t size = size_t(level.width) * size_t(level.height) * 4;
        std::vector<unsigned char> decoded(size, 0);
        decodeAtcImage(bytes + level.offset, decoded.data(), level.width, level.height, mode);
        std::memcpy(m_data + out, decoded.data(), size);
        m_mipmaps[m_mipmapCount].address = m_data + out;
        m_mipmaps[m_mipmapCount].length = static_cast<int32_t>(size);
        ++m_mipmapCount;
        out += size;
    }
    return true;
}

bool Image::decodeAtitcDds(const unsigned char* bytes, ptrdiff_t length) {
    if (length < 128 || !config().hasATITC()) return false;
    const int height = static_cast<int>(le32(bytes + 12));
    const int width = static_cast<int>(le32(bytes + 16));
    uint32_t count = le32(bytes + 28);
    if (count == 0) count = 1;
    if (width <= 0 || height <= 0 || count > uint32_t(kMaxMipmaps)) return false;
    const size_t payloadLength = size_t(length) - 128;
    if (!allocate(payloadLength)) return false;
    std::memcpy(m_data, bytes + 128, payloadLength);
    m_width = width;
    m_height = height;
    m_renderFormat = PF::ATC_EXPLICIT_ALPHA;
    size_t offset = 0;
    int w = width, h = height;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t size = blockBytesOfLevel(w, h, 16);
        if (offset + size > payloadLength) {
            freePixels();
            return false;
        }
        m_mipmaps[m_mipmapCount].address = m_data + offset;
        m_mipmaps[m_mipmapCount].length = static_cast<int32_t>(size);
        ++m_mipmapCount;
        offset += size;
        if (w < 2 && h < 2) break;
        w = std::max(w >> 1, 1);
        h = std::max(h >> 1, 1);
    }
    return true;
}

bool Image::decodeAstc(const unsigned char* bytes, ptrdiff_t length) {
    if (!config().hasASTC() || length < 16) return false;
    const int blockWidth = bytes[4], blockHeight = bytes[5], blockDepth = bytes[6];
    if (blockWidth != 6 || blockHeight != 5) return false;
    const uint32_t width = le24(bytes + 7), height = le24(bytes + 10), depth = le24(bytes + 13);
    if (width == 0 || height == 0) return false;
    const uint64_t dataLength =
        blockDepth == 0 ? 0
                        : uint64_t((width + 5) / 6) * ((height + 4) / 5) *
                              ((depth + uint32_t(blockDepth) - 1) / uint32_t(blockDepth)) * 16;
    if (dataLength > uint64_t(length - 16)) return false;
    if (!allocate(static_cast<size_t>(dataLength))) return false;
    std::memcpy(m_data, bytes + 16, static_cast<size_t>(dataLength));
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_renderFormat = PF::ASTC_6x5;
    m_premultipliedAlpha = false;
    return true;
}

bool Image::decodeTga(const unsigned char* bytes, ptrdiff_t length) {
    TgaInfo* info = tgaLoad(bytes, static_cast<size_t>(length));
    if (!info || info->status != TgaInfo::kOk) {
        tgaDestroy(info);
        return false;
    }
    PF format = PF::None;
    if (info->type == 2 || info->type == 10) {
        if (info->pixelDepth == 32)
            format = PF::RGBA8888;
        else if (info->pixelDepth == 24)
            format = PF::RGB888;
        else if (info->pixelDepth == 16)
            format = PF::RGB5A1;
    } else if (info->type == 3 && info->pixelDepth == 8) {
        format = PF::I8;
    }
    if (format == PF::None) {
        tgaDestroy(info);
        return false;
    }
    freePixels();
    m_width = info->width;
    m_height = info->height;
    m_data = info->imageData;
    info->imageData = nullptr;
    m_dataLength = int64_t(m_width) * m_height * (info->pixelDepth / 8);
    m_renderFormat = format;
    m_fileType = Format::TGA;
    m_premultipliedAlpha = false;
    tgaDestroy(info);
    return true;
}

}  // namespace sg
