#include <GLES2/gl2.h>

#include <cstring>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/Device.h"
#include "platform/linux/Image.h"
#include "renderer/Texture2D.h"

namespace {

using PF = sg::Texture2D::PixelFormat;
using sgtest::GLTest;

class TextureTest : public GLTest {};

uint16_t word(const unsigned char* p) {
    uint16_t w;
    std::memcpy(&w, p, 2);
    return w;
}

TEST(TextureConversion, SixteenBitTargetsAndTheirAlphaBits) {
    const unsigned char rgb[6] = {255, 128, 0, 16, 32, 64};
    unsigned char* out = nullptr;
    size_t length = 0;
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(rgb, 6, PF::RGB888, PF::RGBA4444, &out, &length), PF::RGBA4444);
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(word(out), 0xF80F);
    EXPECT_EQ(word(out) & 0xF, 0xF);
    delete[] out;
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(rgb, 6, PF::RGB888, PF::RGB5A1, &out, &length), PF::RGB5A1);
    EXPECT_EQ(word(out) & 1, 1);
    EXPECT_EQ(word(out), ((255 >> 3) << 11) | ((128 >> 3) << 6) | 1);
    delete[] out;
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(rgb, 6, PF::RGB888, PF::RGB565, &out, &length), PF::RGB565);
    EXPECT_EQ(word(out + 2), ((16 >> 3) << 11) | ((32 >> 2) << 5) | (64 >> 3));
    delete[] out;
}

TEST(TextureConversion, OfferedPairsAndUnchangedData) {
    const unsigned char rgba[8] = {10, 20, 30, 40, 200, 100, 50, 255};
    unsigned char* out = nullptr;
    size_t length = 0;
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(rgba, 8, PF::RGBA8888, PF::A8, &out, &length), PF::A8);
    ASSERT_EQ(length, 2u);
    EXPECT_EQ(out[0], 40);
    EXPECT_EQ(out[1], 255);
    delete[] out;
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(rgba, 8, PF::RGBA8888, PF::AI88, &out, &length), PF::AI88);
    EXPECT_EQ(out[0], (299 * 10 + 587 * 20 + 114 * 30 + 500) / 1000);
    EXPECT_EQ(out[1], 40);
    delete[] out;
    // RGB888 never converts to A8, nothing converts to BGRA8888, RGB565 is never a source.
    const unsigned char rgb[3] = {1, 2, 3};
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(rgb, 3, PF::RGB888, PF::A8, &out, &length), PF::RGB888);
    EXPECT_EQ(out, rgb);
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(rgba, 8, PF::RGBA8888, PF::BGRA8888, &out, &length), PF::RGBA8888);
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(rgb, 2, PF::RGB565, PF::RGBA8888, &out, &length), PF::RGB565);
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(rgba, 8, PF::RGBA8888, PF::Auto, &out, &length), PF::RGBA8888);
    // Only whole pixels: 7 bytes of RGB888 are two pixels.
    const unsigned char partial[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(partial, 7, PF::RGB888, PF::I8, &out, &length), PF::I8);
    EXPECT_EQ(length, 2u);
    delete[] out;
    // I8 and AI88 sources.
    const unsigned char ai[2] = {77, 99};
    EXPECT_EQ(sg::Texture2D::convertDataToFormat(ai, 2, PF::AI88, PF::RGBA8888, &out, &length), PF::RGBA8888);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 4), (std::vector<unsigned char>{77, 77, 77, 99}));
    delete[] out;
}

TEST(TextureFormats, TableRowsIncludeTheCompressedFormats) {
    const auto& table = sg::Texture2D::getPixelFormatInfoMap();
    EXPECT_EQ(table.count(PF::Auto), 0u);
    EXPECT_EQ(table.count(PF::ETC), 0u);
    for (PF format : {PF::S3TC_DXT1, PF::S3TC_DXT3, PF::S3TC_DXT5, PF::ATC_RGB, PF::ATC_EXPLICIT_ALPHA,
                      PF::ATC_INTERPOLATED_ALPHA, PF::PVRTC4, PF::ASTC_6x5}) {
        ASSERT_EQ(table.count(format), 1u);
        EXPECT_TRUE(table.at(format).compressed);
    }
    EXPECT_FALSE(table.at(PF::A8).alpha);
    EXPECT_EQ(table.at(PF::S3TC_DXT1).internalFormat, 0x83F1u);
    EXPECT_EQ(sg::Texture2D::getBitsPerPixelForFormat(PF::RGB565), 16u);
    EXPECT_EQ(sg::Texture2D::getBitsPerPixelForFormat(PF::None), 0u);
}

GLint unpackAlignment() {
    GLint value = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    return value;
}

TEST_F(TextureTest, UnpackAlignmentFollowsTheRowLength) {
    struct Case {
        PF format;
        int width;
        GLint alignment;
    };
    const Case cases[] = {{PF::RGB888, 3, 1}, {PF::RGBA8888, 2, 8}, {PF::RGBA4444, 3, 2}, {PF::RGBA8888, 1, 4}};
    std::vector<unsigned char> pixels(64, 0x7F);
    for (const Case& c : cases) {
        auto* texture = new sg::Texture2D();
        EXPECT_TRUE(texture->initWithData(pixels.data(), 64, c.format, c.width, 2, sg::Size()));
        EXPECT_EQ(unpackAlignment(), c.alignment) << c.width;
        EXPECT_EQ(texture->getMaxS(), 1.0f);
        EXPECT_NE(texture->getGLProgram(), nullptr);
        texture->release();
    }
}

TEST_F(TextureTest, FiltersAndTheirSkippedRepeat) {
    std::vector<unsigned char> pixels(8 * 8 * 4 * 2, 0);
    sg::MipmapInfo levels[4];
    int w = 8;
    for (int i = 0; i < 4; ++i, w /= 2) {
        levels[i].address = pixels.data();
        levels[i].length = w * w * 4;
    }
    auto* texture = new sg::Texture2D();
    ASSERT_TRUE(texture->initWithMipmaps(levels, 4, PF::RGBA8888, 8, 8));
    EXPECT_TRUE(texture->hasMipmaps());
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_NEAREST);
    texture->setAliasTexParameters();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST_MIPMAP_NEAREST);
    // A second call changes nothing in GL.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    texture->setAliasTexParameters();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    texture->release();
}

TEST_F(TextureTest, RefusedUploads) {
    unsigned char bytes[64] = {};
    auto* texture = new sg::Texture2D();
    EXPECT_FALSE(texture->initWithMipmaps(nullptr, 0, PF::RGBA8888, 1, 1));
    EXPECT_FALSE(texture->initWithData(bytes, 64, PF::ETC, 4, 4, sg::Size()));
    // Compressed data needs the GPU's support for its family.
    sgtest::setCapabilities("GL_IMG_texture_compression_pvrtc");
    EXPECT_FALSE(texture->initWithData(bytes, 8, PF::S3TC_DXT1, 4, 4, sg::Size()));
    sgtest::setCapabilities("GL_EXT_texture_compression_s3tc");
    EXPECT_FALSE(texture->initWithData(bytes, 8, PF::S3TC_DXT1, 1, 1, sg::Size()));
    EXPECT_TRUE(texture->initWithData(bytes, 8, PF::S3TC_DXT1, 4, 4, sg::Size()));
    EXPECT_EQ(texture->getPixelFormat(), PF::S3TC_DXT1);
    texture->release();
}

TEST_F(TextureTest, ContentSizeInPoints) {
    std::vector<unsigned char> pixels(200 * 100 * 4, 0);
    auto* texture = new sg::Texture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), 200 * 100 * 4, PF::RGBA8888, 200, 100, sg::Size()));
    sg::Director* director = sg::Director::getInstance();
    const float scale = director->getContentScale();
    director->setContentScale(2.0f);
    EXPECT_EQ(texture->getContentSize().width, 100.0f);
    EXPECT_EQ(texture->getContentSize().height, 50.0f);
    director->setContentScale(scale);
    EXPECT_EQ(texture->getDescription(), "<Texture2D | Name = " + std::to_string(texture->getName()) +
                                             " | Dimensions = 200 x 100 | Coordinates = (1.00, 1.00)>");
    texture->release();
}

// Draws the texture over the whole surface with the plain texture program and reads it back.
std::vector<unsigned char> drawTexture(Vrn::TestSupport::GLContext& context, sg::Texture2D* texture) {
    sg::GLProgramState* state = sg::GLProgramState::create(texture->getGLProgram());
    static const GLfloat quad[] = {-1, -1, 0, 1, 3, -1, 0, 1, -1, 3, 0, 1};
    static const GLfloat uv[] = {0, 0, 2, 0, 0, 2};
    state->setVertexAttribPointer("a_position", 4, GL_FLOAT, false, 0, quad);
    state->setVertexAttribPointer("a_texCoord", 2, GL_FLOAT, false, 0, uv);
    state->setUniformFloat("alpha", 1.0f);
    sg::GL::blendFunc(GL_ONE, GL_ZERO);
    sg::GL::bindTexture2D(texture->getName());
    state->apply(sg::Mat4::IDENTITY);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return context.readPixels(0, 0, 1, 1);
}

TEST_F(TextureTest, ImagesUploadWithTheirPremultipliedFlag) {
    const unsigned char pixel[4] = {200, 100, 50, 128};
    auto* image = new sg::Image();
    ASSERT_TRUE(image->loadRawRgba(pixel, 4, 1, 1, 8, true));
    auto* texture = new sg::Texture2D();
    ASSERT_TRUE(texture->initWithImage(image, PF::RGBA8888));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    const auto drawn = drawTexture(context, texture);
    EXPECT_EQ(std::vector<unsigned char>(drawn.begin(), drawn.end()), (std::vector<unsigned char>{200, 100, 50, 128}));
    // Converted on the way: as RGB565 the colour loses its low bits.
    ASSERT_TRUE(texture->initWithImage(image, PF::RGB565));
    EXPECT_EQ(texture->getPixelFormat(), PF::RGB565);
    EXPECT_EQ(drawTexture(context, texture)[3], 255);
    // Too large for the device.
    sgtest::setCapabilities("", 0);
    EXPECT_FALSE(texture->initWithImage(image));
    texture->release();
    image->release();
}

TEST_F(TextureTest, TextTextures) {
    sg::FontStyle style;
    style.fontName = "DejaVu Sans";
    style.fontSize = 16;
    auto* texture = new sg::Texture2D();
    EXPECT_FALSE(texture->initWithString("", style));
    EXPECT_FALSE(texture->initWithString(nullptr, style));
    sg::FontStyle badAlignment = style;
    badAlignment.vAlignment = static_cast<sg::TextVAlignment>(3);
    EXPECT_FALSE(texture->initWithString("text", badAlignment));

    ASSERT_TRUE(texture->initWithString("text", style));
    EXPECT_EQ(texture->getPixelFormat(), PF::RGBA8888);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    const int width = texture->getPixelsWide();

    // Sizes follow the content scale; the default alpha format converts the bitmap.
    sg::Director* director = sg::Director::getInstance();
    const float scale = director->getContentScale();
    director->setContentScale(2.0f);
    const PF previous = sg::Texture2D::getDefaultAlphaPixelFormat();
    sg::Texture2D::setDefaultAlphaPixelFormat(PF::RGBA4444);
    ASSERT_TRUE(texture->initWithString("text", style));
    sg::Texture2D::setDefaultAlphaPixelFormat(previous);
    director->setContentScale(scale);
    EXPECT_EQ(texture->getPixelFormat(), PF::RGBA4444);
    EXPECT_GT(texture->getPixelsWide(), width + width / 2);
    texture->release();
}

}  // namespace
