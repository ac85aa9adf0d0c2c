#pragma once
// Decoded images: the bytes of an image file (PNG, JPEG, TIFF, WebP, PVR, ETC1 in PKM, S3TC and
// ATC in DDS or KTX, ASTC, TGA; optionally inside gzip or SGZ) turned into pixel data or
// compressed blocks that a texture can upload.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Ref.h"
#include "renderer/Texture2D.h"

namespace sg {

// What the TGA reader fills.
struct TgaInfo {
    enum Status : int { kOk = 0, kReadError = 2, kIndexed = 3, kMemoryError = 4, kUnsupported = 5 };
    int status = kOk;
    uint8_t type = 0;
    uint8_t pixelDepth = 0;
    int16_t width = 0;
    int16_t height = 0;
    unsigned char* imageData = nullptr;  // malloc'ed
    int flipped = 0;
};

bool tgaReadHeader(const unsigned char* buffer, size_t length, TgaInfo* info);
bool tgaReadPixels(const unsigned char* buffer, size_t length, TgaInfo* info);
bool tgaReadRle(const unsigned char* buffer, size_t length, TgaInfo* info);
void tgaFlipRows(TgaInfo* info);
// A new record (release with tgaDestroy); its status says whether it is usable.
TgaInfo* tgaLoad(const unsigned char* buffer, size_t length);
void tgaDestroy(TgaInfo* info);

class Image : public Ref {
public:
    enum class Format : int {
        JPG = 0,
        PNG = 1,
        TIFF = 2,
        WEBP = 3,
        PVR = 4,
        ETC = 5,
        S3TC = 6,
        ATITC = 7,
        TGA = 8,
        ASTC = 10,
        UNKNOWN = 11,
    };
    static constexpr int kMaxMipmaps = 16;

    Image();
    ~Image() override;

    bool loadFile(const std::string& path);
    bool loadFileFromFullPath(const std::string& fullPath);
    bool loadData(const unsigned char* bytes, ptrdiff_t length);
    bool loadRawRgba(const unsigned char* pixels, ptrdiff_t length, int width, int height,
                     int bitsPerComponent, bool premultiplied);

    bool isCompressed() const;
    unsigned char* getData() const { return m_data; }
    int64_t getDataLength() const { return m_dataLength; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Format getFileType() const { return m_fileType; }
    Texture2D::PixelFormat getRenderFormat() const { return m_renderFormat; }
    int getNumberOfMipmaps() const { return m_mipmapCount; }
    const MipmapInfo* getMipmaps() const { return m_mipmaps; }
    bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }
    bool isUnpacked() const { return m_unpacked; }
    const std::string& getFilePath() const { return m_filePath; }

    // The format an image of this compressed format has after loading on this device.
    static Texture2D::PixelFormat pixelFormatAfterDecoding(Texture2D::PixelFormat format);
    static Format detectFormat(const unsigned char* bytes, ptrdiff_t length);

    // Whether PVR version 2 images carry premultiplied alpha (process-wide).
    static void setPVRPremultiplied(bool premultiplied);
    static void setPvrPremultiplied(bool premultiplied) { setPVRPremultiplied(premultiplied); }
    static bool isPVRPremultiplied();

private:
    bool decode(const unsigned char* bytes, ptrdiff_t length);
    bool decodePng(const unsigned char* bytes, ptrdiff_t length);
    bool decodeJpeg(const unsigned char* bytes, ptrdiff_t length);
    bool decodeTiff(const unsigned char* bytes, ptrdiff_t length);
    bool decodeWebp(const unsigned char* bytes, ptrdiff_t length);
    bool decodePvr(const unsigned char* bytes, ptrdiff_t length);
    bool decodePvrV2(const unsigned char* bytes, ptrdiff_t length);
    bool decodePvrV3(const unsigned char* bytes, ptrdiff_t length);
    bool decodeEtc(const unsigned char* bytes, ptrdiff_t length);
    bool decodeS3tc(const unsigned char* bytes, ptrdiff_t length);
    bool decodeAtitc(const unsigned char* bytes, ptrdiff_t length);
    bool decodeAtitcKtx(const unsigned char* bytes, ptrdiff_t length);
    bool decodeAtitcDds(const unsigned char* bytes, ptrdiff_t length);
    bool decodeAstc(const unsigned char* bytes, ptrdiff_t length);
    bool decodeTga(const unsigned char* bytes, ptrdiff_t length);
    void premultiplyAlpha();
    void freePixels();
    bool allocate(size_t length);

    unsigned char* m_data = nullptr;
    int64_t m_dataLength = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_unpacked = false;
    Format m_fileType = Format::UNKNOWN;
    Texture2D::PixelFormat m_renderFormat = Texture2D::PixelFormat::None;
    MipmapInfo m_mipmaps[kMaxMipmaps];
    int m_mipmapCount = 0;
    bool m_premultipliedAlpha = true;
    std::string m_filePath;
};

}  // namespace sg
