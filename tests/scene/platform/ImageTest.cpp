#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/Base64.h"
#include "base/Configuration.h"
#include "platform/linux/Image.h"
#include "renderer/TextureDecoders.h"
#include "support/TempDir.h"

namespace {

using PF = sg::Texture2D::PixelFormat;
using Bytes = std::vector<unsigned char>;

class Driver : public sg::GraphicsDriverQuery {
public:
    explicit Driver(std::string extensions) : m_extensions(std::move(extensions)) {}
    const char* getString(uint32_t name) const override { return name == 0x1F03 ? m_extensions.c_str() : "test"; }
    int32_t getInteger(uint32_t) const override { return 4096; }

private:
    std::string m_extensions;
};

void capabilities(const std::string& extensions) {
    sg::Configuration::getInstance()->probeGraphicsDriver(Driver(extensions));
}

// ---- sample files, written with the codec libraries

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void pngFlush(png_structp) {}

Bytes makePng(int width, int height, int colourType, int bitDepth, const Bytes& rows,
              const std::vector<png_color>& palette = {}, const Bytes& trns = {}, int trnsGrey = -1) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
    if (trnsGrey >= 0) {
        png_color_16 grey{};
        grey.gray = static_cast<png_uint_16>(trnsGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    const size_t rowBytes = rows.size() / height;
    for (int y = 0; y < height; ++y) png_write_row(png, rows.data() + rowBytes * y);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes makeJpeg(int width, int height, bool grey) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row(size_t(width) * cinfo.input_components, 128);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes makeTiff(const Vrn::TestSupport::TempDir& dir) {
    const std::string path = (dir.path() / "sample.tif").string();
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    unsigned char rows[2][6] = {{255, 0, 0, 0, 255, 0}, {0, 0, 255, 10, 20, 30}};
    TIFFWriteScanline(tif, rows[0], 0, 0);
    TIFFWriteScanline(tif, rows[1], 1, 0);
    TIFFClose(tif);
    return readFile(path);
}

Bytes gzip(const Bytes& plain) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, plain.size()) + 64);
    stream.next_in = const_cast<unsigned char*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void put32(Bytes& b, size_t at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4);
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

bool load(sg::Image& image, const Bytes& bytes) { return image.loadData(bytes.data(), long(bytes.size())); }

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { capabilities(""); }
    void TearDown() override {
        capabilities("");
        sg::Image::setPVRPremultiplied(false);
    }
};

TEST_F(ImageTest, DetectionNeverReadsPastTheEnd) {
    const unsigned char jpg5[5] = {0xFF, 0xD8, 0, 0, 0};
    EXPECT_EQ(sg::Image::detectFormat(jpg5, 5), sg::Image::Format::JPG);
    EXPECT_EQ(sg::Image::detectFormat(jpg5, 4), sg::Image::Format::UNKNOWN);
    sg::Image image;
    EXPECT_FALSE(load(image, Bytes(jpg5, jpg5 + 5)));
    EXPECT_EQ(image.getFileType(), sg::Image::Format::JPG);
    const unsigned char astcLike[17] = {0x13, 0xAB, 0xA1, 0x5D};
    EXPECT_EQ(sg::Image::detectFormat(astcLike, 17), sg::Image::Format::UNKNOWN);
    const unsigned char dds[3] = {'D', 'D', 'S'};
    EXPECT_EQ(sg::Image::detectFormat(dds, 3), sg::Image::Format::UNKNOWN);
    EXPECT_FALSE(image.loadData(nullptr, 4));
}

TEST_F(ImageTest, PngColourTypesAndPremultiplication) {
    sg::Image rgba;
    ASSERT_TRUE(load(rgba, makePng(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 128})));
    EXPECT_EQ(rgba.getRenderFormat(), PF::RGBA8888);
    EXPECT_TRUE(rgba.hasPremultipliedAlpha());
    EXPECT_EQ(Bytes(rgba.getData(), rgba.getData() + 4), (Bytes{100, 50, 25, 128}));

    sg::Image greyAlpha;
    ASSERT_TRUE(load(greyAlpha, makePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 9}, {}, {}, 7)));
    EXPECT_EQ(greyAlpha.getRenderFormat(), PF::AI88);
    EXPECT_FALSE(greyAlpha.hasPremultipliedAlpha());
    EXPECT_EQ(Bytes(greyAlpha.getData(), greyAlpha.getData() + 4), (Bytes{7, 0, 9, 255}));

    sg::Image palette;
    ASSERT_TRUE(load(palette, makePng(1, 1, PNG_COLOR_TYPE_PALETTE, 8, {0}, {{200, 100, 50}}, {128})));
    EXPECT_EQ(palette.getRenderFormat(), PF::RGBA8888);
    EXPECT_TRUE(palette.hasPremultipliedAlpha());
    EXPECT_EQ(palette.getData()[0], 100);

    sg::Image grey;
    ASSERT_TRUE(load(grey, makePng(3, 2, PNG_COLOR_TYPE_GRAY, 8, {1, 2, 3, 4, 5, 6})));
    EXPECT_EQ(grey.getRenderFormat(), PF::I8);
    EXPECT_EQ(grey.getDataLength(), 6);
    EXPECT_EQ(grey.getData()[5], 6);  // rows top first

    // Wrapped in gzip, and cut short.
    sg::Image wrapped;
    ASSERT_TRUE(load(wrapped, gzip(makePng(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}))));
    EXPECT_EQ(wrapped.getRenderFormat(), PF::RGB888);
    Bytes cut = makePng(4, 4, PNG_COLOR_TYPE_RGB, 8, Bytes(48, 9));
    cut.resize(cut.size() - 20);
    sg::Image truncated;
    EXPECT_FALSE(load(truncated, cut));
}

TEST_F(ImageTest, JpegTiffAndWebp) {
    sg::Image jpeg;
    ASSERT_TRUE(load(jpeg, makeJpeg(8, 4, false)));
    EXPECT_EQ(jpeg.getRenderFormat(), PF::RGB888);
    EXPECT_EQ(jpeg.getDataLength(), 8 * 4 * 3);
    EXPECT_FALSE(jpeg.hasPremultipliedAlpha());
    sg::Image greyJpeg;
    ASSERT_TRUE(load(greyJpeg, makeJpeg(8, 4, true)));
    EXPECT_EQ(greyJpeg.getRenderFormat(), PF::I8);

    Vrn::TestSupport::TempDir dir;
    const Bytes tiffBytes = makeTiff(dir);
    sg::Image tiff;
    ASSERT_TRUE(load(tiff, tiffBytes));
    EXPECT_EQ(tiff.getRenderFormat(), PF::RGBA8888);
    EXPECT_TRUE(tiff.hasPremultipliedAlpha());
    EXPECT_EQ(Bytes(tiff.getData(), tiff.getData() + 8), (Bytes{255, 0, 0, 255, 0, 255, 0, 255}));
    Bytes brokenTiff = tiffBytes;
    brokenTiff.resize(24);
    sg::Image broken;
    EXPECT_FALSE(load(broken, brokenTiff));

    const unsigned char pixels[8] = {10, 20, 30, 40, 50, 60, 70, 255};
    uint8_t* encoded = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(pixels, 2, 1, 8, &encoded);
    ASSERT_GT(size, 0u);
    sg::Image webp;
    ASSERT_TRUE(load(webp, Bytes(encoded, encoded + size)));
    WebPFree(encoded);
    EXPECT_EQ(webp.getRenderFormat(), PF::RGBA8888);
    EXPECT_FALSE(webp.hasPremultipliedAlpha());
    EXPECT_EQ(Bytes(webp.getData(), webp.getData() + 8), Bytes(pixels, pixels + 8));
}

Bytes tgaHeader(int type, int width, int height, int depth, bool topLeft = false) {
    Bytes h(18, 0);
    h[2] = uint8_t(type);
    h[12] = uint8_t(width);
    h[14] = uint8_t(height);
    h[16] = uint8_t(depth);
    h[17] = topLeft ? 0x20 : 0;
    return h;
}

TEST_F(ImageTest, TgaFilesAreTheFallback) {
    Bytes tga = tgaHeader(2, 2, 1, 24);
    for (unsigned char b : {1, 2, 3, 4, 5, 6}) tga.push_back(b);  // blue, green, red per pixel
    sg::Image rgb;
    ASSERT_TRUE(load(rgb, tga));
    EXPECT_EQ(rgb.getFileType(), sg::Image::Format::TGA);
    EXPECT_EQ(rgb.getRenderFormat(), PF::RGB888);
    EXPECT_EQ(Bytes(rgb.getData(), rgb.getData() + 6), (Bytes{3, 2, 1, 6, 5, 4}));

    Bytes tga16 = tgaHeader(2, 1, 1, 16);
    tga16.insert(tga16.end(), {0xFF, 0x7F});
    sg::Image rgb5a1;
    ASSERT_TRUE(load(rgb5a1, tga16));
    EXPECT_EQ(rgb5a1.getRenderFormat(), PF::RGB5A1);

    // Run-length, flipped to the top-left origin.
    Bytes rle = tgaHeader(10, 1, 2, 32, true);
    rle.insert(rle.end(), {0x81, 10, 20, 30, 40});
    sg::Image runs;
    ASSERT_TRUE(load(runs, rle));
    EXPECT_EQ(Bytes(runs.getData(), runs.getData() + 8), (Bytes{30, 20, 10, 40, 30, 20, 10, 40}));

    Bytes mapped = tgaHeader(1, 1, 1, 8);
    mapped.push_back(0);
    sg::Image colourMapped;
    EXPECT_FALSE(load(colourMapped, mapped));
    Bytes shortPixels = tgaHeader(2, 4, 4, 24);
    sg::Image missing;
    EXPECT_FALSE(load(missing, shortPixels));
    sg::Image tiny;
    EXPECT_FALSE(load(tiny, Bytes{1, 2, 3}));
}

TEST_F(ImageTest, TgaHeadersPromisingMoreThanTheFileHoldsAreRefused) {
    // The header of a 128-byte file: 0x4F4F x 0x4F4F pixels of 79 bits.
    Bytes huge = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    huge.resize(128, 0x4F);
    // The same promise at 32 bits, uncompressed and run-length.
    Bytes plain = tgaHeader(2, 0, 0, 32);
    plain[12] = plain[14] = 0xFF;
    plain[13] = plain[15] = 0x7F;
    plain.resize(128, 0x4F);
    Bytes runs = plain;
    runs[2] = 10;
    // Runs that stop half way: two of four pixels.
    Bytes cutRuns = tgaHeader(10, 1, 4, 32);
    cutRuns.insert(cutRuns.end(), {0x81, 10, 20, 30, 40});
    for (const Bytes* file : {&huge, &plain, &runs, &cutRuns}) {
        sg::Image image;
        EXPECT_FALSE(load(image, *file));
        EXPECT_EQ(image.getData(), nullptr);
    }
}

TEST_F(ImageTest, PvrBlockCountsOfHugeSizesDoNotOverflow) {
    // An ETC1 level of 9 x 2147483647 pixels in a 90-byte file: refused, counted without overflow.
    const Bytes file = {
        0x50, 0x56, 0x52, 0x03, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x7f, 0x09, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0xff,
        0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x50, 0x56, 0x52, 0x03, 0x00, 0x00,
        0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x08, 0x00, 0xff};
    sg::Image image;
    EXPECT_FALSE(load(image, file));
    EXPECT_EQ(image.getData(), nullptr);
}

TEST_F(ImageTest, JpegHeadersPromisingMoreThanTheFileCanHoldAreRefused) {
    // A small file whose frame header is made to promise 65279 x 65399 pixels (4 GB of grey).
    Bytes file = makeJpeg(8, 4, true);
    std::size_t sof = 0;
    for (std::size_t i = 0; i + 9 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0) { sof = i; break; }
    ASSERT_NE(sof, 0u);
    file[sof + 5] = 0xFF; file[sof + 6] = 0x77;  // height
    file[sof + 7] = 0xFE; file[sof + 8] = 0xFF;  // width
    sg::Image image;
    EXPECT_FALSE(load(image, file));
    EXPECT_EQ(image.getData(), nullptr);
}

TEST_F(ImageTest, TiffHeadersPromisingMoreThanTheFileHoldsAreRefused) {
    // 218 bytes whose header asks for a 16384 x 60928 raster (4 GB) over 64 bytes of strips.
    const char* base64 =
        "SUkqAEgAAAAAJUpvlLneAyhNcpe84QYrUHWav+QJLlN7DHhWwp0x56DF6g80WX6jyO0SN1yBpsvwFTpfhInO8xg9Yoes0fYb"
        "CwAAAQMAAQAAAARAAAABAQMAAQAAAADuAAACAQMABAAAANIAAAADAQMAAQAAAAEAAAAGAQMAAQAAAAIAAAARAQQAAQAAAAgA"
        "AAAVAQMAAQAAAAQAAAAWAQMAAQAAAAQAAAAXAQQAAQAAAEAAAAAcAQMAAQAAAAEAAABSAQMAAQAAAAEAAAAAAAAACAAIAAgA"
        "CAA=";
    unsigned char* decoded = nullptr;
    const int size = sg::decodeBase64Alloc(reinterpret_cast<const unsigned char*>(base64),
                                           uint32_t(std::strlen(base64)), &decoded);
    ASSERT_GT(size, 0);
    const Bytes file(decoded, decoded + size);
    std::free(decoded);
    sg::Image image;
    EXPECT_FALSE(load(image, file));
    EXPECT_EQ(image.getData(), nullptr);
}

TEST_F(ImageTest, CorruptPngDataFreesEverything) {
    // 2 x 2 RGBA whose compressed rows are corrupt: libpng jumps out of reading the rows.
    const std::string file(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08"
        "\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\xf0\xc0\xf8\xcf\x1f\x08"
        "\x1b\x18\x60\x0c\x00\x40\x57\x06\xfb\xac\x0e\x17\x5a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        75);
    sg::Image image;
    EXPECT_FALSE(load(image, Bytes(file.begin(), file.end())));
    EXPECT_EQ(image.getData(), nullptr) << "no half-read pixels kept";
    EXPECT_EQ(image.getDataLength(), 0);
}

Bytes pvr2(uint32_t pixelType, int width, int height, uint32_t dataLength) {
    Bytes b(52, 0);
    put32(b, 0, 52);
    put32(b, 4, height);
    put32(b, 8, width);
    put32(b, 16, pixelType);
    put32(b, 20, dataLength);
    std::memcpy(b.data() + 44, "PVR!", 4);
    b.resize(52 + dataLength, 0x55);
    return b;
}

Bytes pvr3(uint64_t pixelFormat, int width, int height, int mipmaps, uint32_t flags, size_t payload) {
    Bytes b(52, 0);
    put32(b, 0, 0x03525650);
    put32(b, 4, flags);
    put32(b, 8, uint32_t(pixelFormat));
    put32(b, 12, uint32_t(pixelFormat >> 32));
    put32(b, 24, height);
    put32(b, 28, width);
    put32(b, 44, mipmaps);
    b.resize(52 + payload, 0x33);
    return b;
}

TEST_F(ImageTest, PvrPremultipliedFlags) {
    sg::Image::setPVRPremultiplied(false);
    sg::Image v2;
    ASSERT_TRUE(load(v2, pvr2(0x12, 4, 4, 4 * 4 * 4 + 2 * 2 * 4)));
    EXPECT_EQ(v2.getRenderFormat(), PF::RGBA8888);
    EXPECT_FALSE(v2.hasPremultipliedAlpha());
    EXPECT_EQ(v2.getNumberOfMipmaps(), 2);
    sg::Image::setPVRPremultiplied(true);
    sg::Image v2b;
    ASSERT_TRUE(load(v2b, pvr2(0x12, 4, 4, 64)));
    EXPECT_TRUE(v2b.hasPremultipliedAlpha());

    const uint64_t rgba8888 = 0x0808080861626772ull;
    sg::Image v3;
    ASSERT_TRUE(load(v3, pvr3(rgba8888, 2, 2, 1, 0, 16)));
    EXPECT_TRUE(v3.hasPremultipliedAlpha());
    EXPECT_EQ(v3.getRenderFormat(), PF::RGBA8888);
    // BGRA needs its extension; PVRTC without the GPU's support is decoded in software.
    sg::Image bgra;
    EXPECT_FALSE(load(bgra, pvr2(0x1A, 2, 2, 16)));
    sg::Image pvrtc;
    ASSERT_TRUE(load(pvrtc, pvr3(2, 8, 8, 1, 0, 32)));
    EXPECT_EQ(pvrtc.getRenderFormat(), PF::RGBA8888);
    sg::Image pvrtcV2;
    ASSERT_TRUE(load(pvrtcV2, pvr2(0x19, 8, 8, 32)));
    EXPECT_EQ(pvrtcV2.getRenderFormat(), PF::RGBA8888);
    EXPECT_EQ(pvrtcV2.getDataLength(), 8 * 8 * 4);
    sg::Image shortPvrtc;
    EXPECT_FALSE(load(shortPvrtc, pvr3(2, 8, 8, 1, 0, 31)));
    capabilities("GL_IMG_texture_compression_pvrtc");
    sg::Image pvrtcOnGpu;
    ASSERT_TRUE(load(pvrtcOnGpu, pvr3(2, 64, 32, 4, 0, 2048)));
    EXPECT_EQ(pvrtcOnGpu.getRenderFormat(), PF::PVRTC4);
    EXPECT_EQ(pvrtcOnGpu.getNumberOfMipmaps(), 4);
    EXPECT_EQ(pvrtcOnGpu.getMipmaps()[0].length, 16 * 8 * 8);
    // ETC1 in PVR v3 is always decoded into RGB888 levels.
    sg::Image etc;
    ASSERT_TRUE(load(etc, pvr3(6, 4, 4, 1, 0, 8)));
    EXPECT_EQ(etc.getRenderFormat(), PF::RGB888);
    EXPECT_TRUE(etc.isUnpacked());
    EXPECT_EQ(etc.getDataLength(), 48);
}

Bytes ddsFile(const char* code, int width, int height, int mipmaps, size_t payload) {
    Bytes b(128, 0);
    std::memcpy(b.data(), "DDS ", 4);
    put32(b, 12, height);
    put32(b, 16, width);
    put32(b, 28, mipmaps);
    std::memcpy(b.data() + 84, code, 4);
    b.resize(128 + payload, 0);
    return b;
}

TEST_F(ImageTest, DdsLevelsDecodedWithoutS3tc) {
    // 64x32, 32x16, 16x8, 8x4, 4x2, 2x1, 1x1 in 16-byte blocks.
    const size_t payload = (16 * 8 + 8 * 4 + 4 * 2 + 2 * 1 + 1 + 1 + 1) * 16;
    Bytes dds = ddsFile("DXT5", 64, 32, 7, payload);
    sg::Image decoded;
    ASSERT_TRUE(load(decoded, dds));
    EXPECT_EQ(decoded.getRenderFormat(), PF::RGBA8888);
    ASSERT_EQ(decoded.getNumberOfMipmaps(), 7);
    EXPECT_EQ(decoded.getMipmaps()[0].length, 64 * 32 * 4);
    EXPECT_EQ(decoded.getMipmaps()[6].length, 4);
    EXPECT_TRUE(decoded.hasPremultipliedAlpha());

    capabilities("GL_EXT_texture_compression_s3tc");
    sg::Image passed;
    ASSERT_TRUE(load(passed, dds));
    EXPECT_EQ(passed.getRenderFormat(), PF::S3TC_DXT5);
    EXPECT_TRUE(passed.isCompressed());
    EXPECT_EQ(passed.getMipmaps()[1].length, 8 * 4 * 16);
    // Levels beyond the data are refused.
    Bytes shortDds = ddsFile("DXT1", 64, 64, 7, 100);
    sg::Image refused;
    EXPECT_FALSE(load(refused, shortDds));
}

TEST_F(ImageTest, KtxAtcAndAstc) {
    Bytes ktx(64, 0);
    ktx[0] = 0xAB;
    std::memcpy(ktx.data() + 1, "KTX", 3);
    put32(ktx, 28, 0x8C92);
    put32(ktx, 36, 8);
    put32(ktx, 40, 4);
    put32(ktx, 56, 1);
    put32(ktx, 60, 0);
    put32(ktx, 64, 16);  // size word of the first level
    ktx.resize(68 + 16, 0);
    sg::Image atc;
    ASSERT_TRUE(load(atc, ktx));
    EXPECT_EQ(atc.getRenderFormat(), PF::RGBA8888);
    EXPECT_EQ(atc.getDataLength(), 8 * 4 * 4);
    capabilities("GL_AMD_compressed_ATC_texture");
    sg::Image atcOnGpu;
    ASSERT_TRUE(load(atcOnGpu, ktx));
    EXPECT_EQ(atcOnGpu.getRenderFormat(), PF::ATC_RGB);

    Bytes astc = {0x13, 0xAB, 0xA1, 0x5C, 6, 5, 1, 12, 0, 0, 10, 0, 0, 1, 0, 0};
    astc.resize(16 + 2 * 2 * 16, 7);
    sg::Image withoutSupport;
    EXPECT_FALSE(load(withoutSupport, astc));
    capabilities("GL_KHR_texture_compression_astc_ldr");
    sg::Image ok;
    ASSERT_TRUE(load(ok, astc));
    EXPECT_EQ(ok.getRenderFormat(), PF::ASTC_6x5);
    EXPECT_EQ(ok.getDataLength(), 64);
    Bytes fourByFour = astc;
    fourByFour[4] = 4;
    fourByFour[5] = 4;
    sg::Image refused;
    EXPECT_FALSE(load(refused, fourByFour));
    Bytes shortAstc(astc.begin(), astc.end() - 1);
    sg::Image truncated;
    EXPECT_FALSE(load(truncated, shortAstc));
}

TEST_F(ImageTest, PkmDecodesToRgb888AndSgzFailureFails) {
    Bytes pkm = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 8, 0, 4, 0, 5, 0, 3};
    pkm.resize(16 + 2 * 8, 0);
    sg::Image etc;
    ASSERT_TRUE(load(etc, pkm));
    EXPECT_EQ(etc.getFileType(), sg::Image::Format::ETC);
    EXPECT_EQ(etc.getRenderFormat(), PF::RGB888);
    EXPECT_EQ(etc.getDataLength(), 5 * 3 * 3);
    EXPECT_TRUE(etc.hasPremultipliedAlpha());

    Bytes badSgz = {'S', 'G', 'Z', '!', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 9, 1, 2, 3};
    sg::Image failed;
    EXPECT_FALSE(load(failed, badSgz));
}

TEST_F(ImageTest, RawRgba) {
    const unsigned char pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    sg::Image image;
    EXPECT_FALSE(image.loadRawRgba(pixels, 8, 0, 1, 8, false));
    ASSERT_TRUE(image.loadRawRgba(pixels, 8, 2, 1, 8, false));
    EXPECT_EQ(image.getDataLength(), 8);
    EXPECT_FALSE(image.hasPremultipliedAlpha());
    EXPECT_FALSE(image.isCompressed());
}

}  // namespace
