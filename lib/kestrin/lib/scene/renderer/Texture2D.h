#pragma once
// A GL ES 2 two-dimensional texture: its name, pixel format and size, filtering, premultiplied
// alpha and plain drawing program; the pixel formats shared with images, their GL table, and
// the conversions between the uncompressed formats.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "base/Ref.h"
#include "math/Size.h"

namespace sg {

class GLProgram;
class Image;
struct FontStyle;

// One mipmap level: its bytes and their count.
struct MipmapInfo {
    unsigned char* address = nullptr;
    int32_t length = 0;
};

class Texture2D : public Ref {
public:
    enum class PixelFormat : int {
        None = -1,
        Auto = 0,
        BGRA8888 = 1,
        RGBA8888 = 2,
        RGB888 = 3,
        RGB565 = 4,
        A8 = 5,
        I8 = 6,
        AI88 = 7,
        RGBA4444 = 8,
        RGB5A1 = 9,
        PVRTC4 = 10,
        PVRTC4A = 11,
        PVRTC2 = 12,
        PVRTC2A = 13,
        ETC = 14,
        S3TC_DXT1 = 15,
        S3TC_DXT3 = 16,
        S3TC_DXT5 = 17,
        ATC_RGB = 18,
        ATC_EXPLICIT_ALPHA = 19,
        ATC_INTERPOLATED_ALPHA = 20,
        ASTC_6x5 = 21,
    };

    struct PixelFormatInfo {
        uint32_t internalFormat;
        uint32_t format;  // 0xFFFFFFFF for compressed formats
        uint32_t type;    // 0xFFFFFFFF for compressed formats
        int bpp;
        bool compressed;
        bool alpha;
    };
    using PixelFormatInfoMap = std::map<PixelFormat, PixelFormatInfo>;

    struct TexParams {
        uint32_t minFilter;
        uint32_t magFilter;
        uint32_t wrapS;
        uint32_t wrapT;
    };

    Texture2D();
    ~Texture2D() override;

    bool initWithMipmaps(const MipmapInfo* mipmaps, int count, PixelFormat format, int pixelsWide,
                         int pixelsHigh);
    bool initWithData(const void* data, ptrdiff_t dataLength, PixelFormat format, int pixelsWide,
                      int pixelsHigh, const Size& contentSize);
    bool initWithImage(Image* image);
    bool initWithImage(Image* image, PixelFormat format);
    // The text rendered by the device in the style (sizes scaled by the content scale).
    bool initWithString(const char* text, const FontStyle& style);
    // Replaces a rectangle of level 0; false without a GL texture.
    bool updateWithData(const void* data, int offsetX, int offsetY, int width, int height);

    void setTexParameters(const TexParams& params);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    uint32_t getName() const { return m_name; }
    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    PixelFormat getPixelFormat() const { return m_pixelFormat; }
    const Size& getContentSizeInPixels() const { return m_contentSize; }
    // In points: pixels divided by the director's content scale.
    Size getContentSize() const;
    float getMaxS() const { return m_maxS; }
    float getMaxT() const { return m_maxT; }
    bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }
    bool hasMipmaps() const { return m_mipmaps; }
    bool isAntialiased() const { return m_antialiasEnabled; }
    GLProgram* getGLProgram() const { return m_shaderProgram; }
    void setGLProgram(GLProgram* program);
    unsigned getBitsPerPixelForFormat() const;
    static unsigned getBitsPerPixelForFormat(PixelFormat format);
    virtual std::string getDescription() const;

    // The format that image and text uploads without a format convert to.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    static void setDefaultPixelFormat(PixelFormat format) { setDefaultAlphaPixelFormat(format); }
    static PixelFormat getDefaultPixelFormat() { return getDefaultAlphaPixelFormat(); }

    static const PixelFormatInfoMap& getPixelFormatInfoMap();

    // Converts whole pixels; answers the format of *outData, which is the input itself (and
    // *outDataLength its length) when no conversion happens, else a new[] buffer for the caller.
    static PixelFormat convertDataToFormat(const unsigned char* data, size_t dataLength,
                                           PixelFormat originFormat, PixelFormat targetFormat,
                                           unsigned char** outData, size_t* outDataLength);

private:
    PixelFormat m_pixelFormat = PixelFormat::Auto;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    uint32_t m_name = 0;
    float m_maxS = 0.0f;
    float m_maxT = 0.0f;
    Size m_contentSize;
    bool m_premultipliedAlpha = false;
    bool m_mipmaps = false;
    GLProgram* m_shaderProgram = nullptr;
    bool m_antialiasEnabled = true;
};

}  // namespace sg
