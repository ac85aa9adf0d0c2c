#pragma once
// A headless GL context, the director, textures of chosen sizes, sample PNG files and property
// lists written by the tests, and a release-pool drain after each test.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/Configuration.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "platform/linux/Image.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "support/GLContext.h"

namespace spritetest {

using Bytes = std::vector<unsigned char>;

class Driver : public sg::GraphicsDriverQuery {
public:
    explicit Driver(std::string extensions) : m_extensions(std::move(extensions)) {}
    const char* getString(uint32_t name) const override { return name == 0x1F03 ? m_extensions.c_str() : "test"; }
    int32_t getInteger(uint32_t name) const override { return name == 0x0D33 ? 4096 : 8; }

private:
    std::string m_extensions;
};

inline void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
inline void pngFlush(png_structp) {}

// An opaque RGBA PNG of the size.
inline std::string makePng(int width, int height) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    Bytes row(static_cast<size_t>(width) * 4, 0xFF);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::string(out.begin(), out.end());
}

// A property list of the text of one dictionary body.
inline std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>\n";
}

class SpriteTest : public ::testing::Test {
protected:
    Vrn::TestSupport::GLContext context{32, 32};

    void SetUp() override {
        sg::Configuration::getInstance()->probeGraphicsDriver(Driver("GL_OES_vertex_array_object"));
        director = sg::Director::getInstance();
        director->setContentScale(1.0f);
        director->setWindowSize(sg::Size(480.0f, 320.0f));
        sg::GL::resetStateCache();
    }
    void TearDown() override {
        sg::ReleasePoolStack::getInstance()->topPool()->drain();
        director->getTextureCache()->removeAllTextures();
        director->setContentScale(1.0f);
        sg::GLProgramStateCache::destroyInstance();
        sg::GLProgramCache::destroyInstance();
        sg::GL::resetStateCache();
    }

    // A white texture of the size in pixels; autoreleased.
    static sg::Texture2D* makeTexture(int width, int height, bool premultiplied = false) {
        Bytes pixels(static_cast<size_t>(width) * height * 4, 0xFF);
        auto* image = new sg::Image();
        image->loadRawRgba(pixels.data(), static_cast<ptrdiff_t>(pixels.size()), width, height, 8, premultiplied);
        auto* texture = new sg::Texture2D();
        texture->initWithImage(image);
        image->release();
        texture->autorelease();
        return texture;
    }

    sg::Director* director = nullptr;
};

}  // namespace spritetest
