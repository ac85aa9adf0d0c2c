#include "renderer/Texture2D.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "base/Configuration.h"
#include "base/Director.h"
#include "platform/Device.h"
#include "platform/linux/Image.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"

namespace sg {

namespace {

using PF = Texture2D::PixelFormat;
constexpr uint32_t kNoGL = 0xFFFFFFFFu;

Texture2D::PixelFormat g_defaultAlphaPixelFormat = PF::Auto;

const Texture2D::PixelFormatInfoMap& formatTable() {
    static const Texture2D::PixelFormatInfoMap table = {
        {PF::BGRA8888, {0x80E1, 0x80E1, GL_UNSIGNED_BYTE, 32, false, true}},
        {PF::RGBA8888, {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true}},
        {PF::RGBA4444, {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true}},
        {PF::RGB5A1, {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true}},
        {PF::RGB565, {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false}},
        {PF::RGB888, {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false}},
        {PF::A8, {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false}},
        {PF::I8, {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false}},
        {PF::AI88, {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true}},
        {PF::PVRTC2, {0x8C01, kNoGL, kNoGL, 2, true, false}},
        {PF::PVRTC2A, {0x8C03, kNoGL, kNoGL, 2, true, true}},
        {PF::PVRTC4, {0x8C00, kNoGL, kNoGL, 4, true, false}},
        {PF::PVRTC4A, {0x8C02, kNoGL, kNoGL, 4, true, true}},
        {PF::S3TC_DXT1, {0x83F1, kNoGL, kNoGL, 4, true, false}},
        {PF::S3TC_DXT3, {0x83F2, kNoGL, kNoGL, 8, true, false}},
        {PF::S3TC_DXT5, {0x83F3, kNoGL, kNoGL, 8, true, false}},
        {PF::ATC_RGB, {0x8C92, kNoGL, kNoGL, 4, true, false}},
        {PF::ATC_EXPLICIT_ALPHA, {0x8C93, kNoGL, kNoGL, 8, true, false}},
        {PF::ATC_INTERPOLATED_ALPHA, {0x87EE, kNoGL, kNoGL, 8, true, false}},
        {PF::ASTC_6x5, {0x93B3, kNoGL, kNoGL, 4, true, false}},
    };
    return table;
}

// Whether the GPU samples this compressed format.
bool gpuSamples(PF format) {
    const Configuration* config = Configuration::getInstance();
    switch (format) {
        case PF::PVRTC2:
        case PF::PVRTC2A:
        case PF::PVRTC4:
        case PF::PVRTC4A: return config->hasPVRTC();
        case PF::S3TC_DXT1:
        case PF::S3TC_DXT3:
        case PF::S3TC_DXT5: return config->hasS3TC();
        case PF::ATC_RGB:
        case PF::ATC_EXPLICIT_ALPHA:
        case PF::ATC_INTERPOLATED_ALPHA: return config->hasATITC();
        case PF::ASTC_6x5: return config->hasASTC();
        default: return false;
    }
}

// ---- pixel conversions

struct Rgba {
    uint8_t r, g, b, a;
};

Rgba readPixel(PF origin, const unsigned char* p) {
    switch (origin) {
        case PF::I8: return {p[0], p[0], p[0], 255};
        case PF::AI88: return {p[0], p[0], p[0], p[1]};
        case PF::RGB888: return {p[0], p[1], p[2], 255};
        default: return {p[0], p[1], p[2], p[3]};
    }
}

int bytesOf(PF format) {
    switch (format) {
        case PF::RGBA8888: return 4;
        case PF::RGB888: return 3;
        case PF::RGB565:
        case PF::RGBA4444:
        case PF::RGB5A1:
        case PF::AI88: return 2;
        case PF::A8:
        case PF::I8: return 1;
        default: return 0;
    }
}

bool offered(PF origin, PF target) {
    switch (origin) {
        case PF::I8:
            return target == PF::RGBA8888 || target == PF::RGB888 || target == PF::RGB565 ||
                   target == PF::AI88 || target == PF::RGBA4444 || target == PF::RGB5A1;
        case PF::AI88:
            return target == PF::RGBA8888 || target == PF::RGB888 || target == PF::RGB565 ||
                   target == PF::A8 || target == PF::I8 || target == PF::RGBA4444 || target == PF::RGB5A1;
        case PF::RGB888:
            return target == PF::RGBA8888 || target == PF::RGB565 || target == PF::I8 ||
                   target == PF::AI88 || target == PF::RGBA4444 || target == PF::RGB5A1;
        case PF::RGBA8888:
            return target == PF::RGB888 || target == PF::RGB565 || target == PF::A8 || target == PF::I8 ||
                   target == PF::AI88 || target == PF::RGBA4444 || target == PF::RGB5A1;
        default: return false;
    }
}

uint8_t intensity(PF origin, const unsigned char* p, const Rgba& c) {
    if (origin == PF::I8 || origin == PF::AI88) return p[0];
    return static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000);
}

void writePixel(PF origin, PF target, const unsigned char* src, unsigned char* dst) {
    const Rgba c = readPixel(origin, src);
    uint16_t word = 0;
    switch (target) {
        case PF::RGBA8888:
            dst[0] = c.r; dst[1] = c.g; dst[2] = c.b; dst[3] = c.a;
            return;
        case PF::RGB888:
            dst[0] = c.r; dst[1] = c.g; dst[2] = c.b;
            return;
        case PF::A8: dst[0] = c.a; return;
        case PF::I8: dst[0] = intensity(origin, src, c); return;
        case PF::AI88:
            dst[0] = intensity(origin, src, c);
            dst[1] = c.a;
            return;
        case PF::RGB565:
            word = static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
            break;
        case PF::RGBA4444:
            word = static_cast<uint16_t>(((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4));
            break;
        case PF::RGB5A1:
            word = static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) | (c.a >> 7));
            break;
        default: return;
    }
    std::memcpy(dst, &word, 2);  // the processor's byte order, as GL's packed types expect
}

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    if (m_shaderProgram) m_shaderProgram->release();
    if (m_name) GL::deleteTexture(m_name);
}

const Texture2D::PixelFormatInfoMap& Texture2D::getPixelFormatInfoMap() { return formatTable(); }

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { g_defaultAlphaPixelFormat = format; }
Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return g_defaultAlphaPixelFormat; }

unsigned Texture2D::getBitsPerPixelForFormat(PixelFormat format) {
    auto it = formatTable().find(format);
    return it == formatTable().end() ? 0u : static_cast<unsigned>(it->second.bpp);
}

unsigned Texture2D::getBitsPerPixelForFormat() const { return getBitsPerPixelForFormat(m_pixelFormat); }

void Texture2D::setGLProgram(GLProgram* program) {
    if (program) program->retain();
    if (m_shaderProgram) m_shaderProgram->release();
    m_shaderProgram = program;
}

Size Texture2D::getContentSize() const {
    const float scale = Director::getInstance()->getContentScale();
    return Size(m_contentSize.width / scale, m_contentSize.height / scale);
}

std::string Texture2D::getDescription() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "<Texture2D | Name = %u | Dimensions = %ld x %ld | Coordinates = (%.2f, %.2f)>",
                  m_name, static_cast<long>(m_pixelsWide), static_cast<long>(m_pixelsHigh), m_maxS, m_maxT);
    return buffer;
}

bool Texture2D::initWithMipmaps(const MipmapInfo* mipmaps, int count, PixelFormat format, int pixelsWide,
                                int pixelsHigh) {
    if (!mipmaps || count < 1 || pixelsWide < 1 || pixelsHigh < 1) return false;
    auto row = formatTable().find(format);
    if (row == formatTable().end()) return false;
    const PixelFormatInfo& info = row->second;
    if (info.compressed) {
        if (!gpuSamples(format)) return false;
        if (pixelsWide * pixelsHigh == 1) return false;
    }

    GLint alignment = 1;
    if (!info.compressed && count == 1) {
        const unsigned bytesPerRow = static_cast<unsigned>(pixelsWide) * static_cast<unsigned>(info.bpp) / 8;
        if (bytesPerRow % 8 == 0)
            alignment = 8;
        else if (bytesPerRow % 4 == 0)
            alignment = 4;
        else if (bytesPerRow % 2 == 0)
            alignment = 2;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

    if (m_name) {
        GL::deleteTexture(m_name);
        m_name = 0;
    }
    glGenTextures(1, &m_name);
    GL::bindTexture2D(m_name);

    const bool several = count > 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    several ? (m_antialiasEnabled ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                            : (m_antialiasEnabled ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m_antialiasEnabled ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    int width = pixelsWide, height = pixelsHigh;
    for (int level = 0; level < count; ++level) {
        const MipmapInfo& mip = mipmaps[level];
        if (info.compressed) {
            glCompressedTexImage2D(GL_TEXTURE_2D, level, info.internalFormat, width, height, 0, mip.length,
                                   mip.address);
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(info.internalFormat), width, height, 0,
                         info.format, info.type, mip.address);
        }
        if (glGetError() != GL_NO_ERROR) return false;
        width = width >> 1 ? width >> 1 : 1;
        height = height >> 1 ? height >> 1 : 1;
    }

    m_contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_pixelFormat = format;
    m_maxS = m_maxT = 1.0f;
    m_premultipliedAlpha = false;
    m_mipmaps = count > 1;
    setGLProgram(GLProgramCache::getInstance()->getProgram("ShaderPositionTexture"));
    return true;
}

bool Texture2D::initWithData(const void* data, ptrdiff_t dataLength, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size&) {
    MipmapInfo mip;
    mip.address = static_cast<unsigned char*>(const_cast<void*>(data));
    mip.length = static_cast<int32_t>(dataLength);
    return initWithMipmaps(&mip, 1, format, pixelsWide, pixelsHigh);
}

bool Texture2D::initWithImage(Image* image) { return initWithImage(image, g_defaultAlphaPixelFormat); }

bool Texture2D::initWithImage(Image* image, PixelFormat format) {
    if (!image) return false;
    const int maxSize = Configuration::getInstance()->maxTextureSize();
    if (image->getWidth() > maxSize || image->getHeight() > maxSize) return false;
    const PixelFormat imageFormat = image->getRenderFormat();
    if (format == PixelFormat::None || format == PixelFormat::Auto) format = imageFormat;

    bool ok;
    if (image->getNumberOfMipmaps() >= 2) {
        ok = initWithMipmaps(image->getMipmaps(), image->getNumberOfMipmaps(), imageFormat, image->getWidth(),
                             image->getHeight());
    } else {
        auto row = formatTable().find(imageFormat);
        if (row != formatTable().end() && row->second.compressed) {
            ok = initWithData(image->getData(), image->getDataLength(), imageFormat, image->getWidth(),
                              image->getHeight(), Size());
        } else if (row == formatTable().end()) {
            return false;  // nothing can upload this format
        } else {
            unsigned char* converted = nullptr;
            size_t convertedLength = 0;
            const PixelFormat uploaded =
                convertDataToFormat(image->getData(), static_cast<size_t>(image->getDataLength()), imageFormat,
                                    format, &converted, &convertedLength);
            ok = initWithData(converted, static_cast<ptrdiff_t>(convertedLength), uploaded, image->getWidth(),
                              image->getHeight(), Size());
            if (converted != image->getData()) delete[] converted;
        }
    }
    // Every texture keeps the image's premultiplied flag, whichever path uploaded it.
    m_premultipliedAlpha = image->hasPremultipliedAlpha();
    return ok;
}

bool Texture2D::initWithString(const char* text, const FontStyle& style) {
    if (!text || !*text) return false;
    int vertical;
    switch (style.vAlignment) {
        case TextVAlignment::Top: vertical = 1; break;
        case TextVAlignment::Center: vertical = 3; break;
        case TextVAlignment::Bottom: vertical = 2; break;
        default: return false;
    }
    const int horizontal = style.hAlignment == TextHAlignment::Left ? 1 : (style.hAlignment == TextHAlignment::Center ? 3 : 2);
    const TextAlignCode align = static_cast<TextAlignCode>((vertical << 4) | horizontal);

    const float scale = Director::getInstance()->getContentScale();
    FontStyle scaled = style;
    scaled.fontSize = static_cast<int32_t>(static_cast<float>(style.fontSize) * scale);
    scaled.dimensions = Size(style.dimensions.width * scale, style.dimensions.height * scale);
    scaled.strokeSize = style.strokeSize * scale;
    scaled.shadow.enabled = false;

    int width = 0, height = 0;
    bool premultiplied = false;
    Data bitmap = Device::renderTextToBitmap(text, scaled, align, width, height, premultiplied);
    if (bitmap.isEmpty() || width <= 0 || height <= 0) return false;
    const size_t length = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (static_cast<size_t>(bitmap.getSize()) < length) return false;

    PixelFormat format = g_defaultAlphaPixelFormat;
    if (format == PixelFormat::Auto) format = PixelFormat::RGBA8888;
    unsigned char* converted = nullptr;
    size_t convertedLength = 0;
    const PixelFormat uploaded =
        convertDataToFormat(bitmap.getBytes(), length, PixelFormat::RGBA8888, format, &converted, &convertedLength);
    const bool ok = initWithData(converted, static_cast<ptrdiff_t>(convertedLength), uploaded, width, height, Size());
    if (converted != bitmap.getBytes()) delete[] converted;
    m_premultipliedAlpha = premultiplied;
    return ok;
}

bool Texture2D::updateWithData(const void* data, int offsetX, int offsetY, int width, int height) {
    if (!m_name) return false;
    auto row = formatTable().find(m_pixelFormat);
    if (row == formatTable().end() || row->second.compressed) return false;
    GL::bindTexture2D(m_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, offsetX, offsetY, width, height, row->second.format, row->second.type, data);
    return true;
}

void Texture2D::setTexParameters(const TexParams& params) {
    GL::bindTexture2D(m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

void Texture2D::setAntiAliasTexParameters() {
    if (m_antialiasEnabled) return;
    m_antialiasEnabled = true;
    if (!m_name) return;
    GL::bindTexture2D(m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture2D::setAliasTexParameters() {
    if (!m_antialiasEnabled) return;
    m_antialiasEnabled = false;
    if (!m_name) return;
    GL::bindTexture2D(m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Texture2D::PixelFormat Texture2D::convertDataToFormat(const unsigned char* data, size_t dataLength,
                                                      PixelFormat originFormat, PixelFormat targetFormat,
                                                      unsigned char** outData, size_t* outDataLength) {
    auto unchanged = [&] {
        *outData = const_cast<unsigned char*>(data);
        *outDataLength = dataLength;
        return originFormat;
    };
    if (targetFormat == originFormat || targetFormat == PixelFormat::Auto) return unchanged();
    if (!offered(originFormat, targetFormat)) return unchanged();
    const size_t inBytes = static_cast<size_t>(bytesOf(originFormat));
    const size_t outBytes = static_cast<size_t>(bytesOf(targetFormat));
    const size_t pixels = dataLength / inBytes;
    auto* out = new (std::nothrow) unsigned char[pixels * outBytes + 1];
    if (!out) return unchanged();
    for (size_t i = 0; i < pixels; ++i) writePixel(originFormat, targetFormat, data + i * inBytes, out + i * outBytes);
    *outData = out;
    *outDataLength = pixels * outBytes;
    return targetFormat;
}

}  // namespace sg
