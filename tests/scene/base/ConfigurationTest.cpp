#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "base/Configuration.h"

namespace {

class FakeDriver : public sg::GraphicsDriverQuery {
public:
    explicit FakeDriver(const char* extensions) : extensions_(extensions) {}
    const char* getString(uint32_t name) const override {
        switch (name) {
            case 0x1F00: return "Vendor";
            case 0x1F01: return "Renderer";
            case 0x1F02: return "OpenGL ES 2.0";
            case 0x1F03: return extensions_;
            default: return nullptr;
        }
    }
    int32_t getInteger(uint32_t name) const override {
        switch (name) {
            case 0x0D33: return 4096;
            case 0x8B4D: return 16;
            default: return 0;
        }
    }

private:
    const char* extensions_;
};

// Each test starts from a fresh instance.
class ConfigurationTest : public ::testing::Test {
protected:
    static sg::Configuration* fresh() {
        sg::Configuration::dropInstance();
        return sg::Configuration::getInstance();
    }
    ~ConfigurationTest() override { sg::Configuration::dropInstance(); }
    sg::Configuration* config = fresh();
};

TEST_F(ConfigurationTest, BeforeTheProbe) {
    EXPECT_EQ(config->maxTextureSize(), 0);
    EXPECT_FALSE(config->hasVertexArrayObjects());
    EXPECT_FALSE(config->hasNonPowerOfTwo());
    EXPECT_FALSE(config->hasGLExtension("GL_"));
    EXPECT_EQ(config->maxPointLights(), 1);
    const std::string text = config->describeSettings();
    for (const char* key : {"sg.x.version: ", "sg.x.compiled_with_profiler: false", "sg.x.compiled_with_gl_state_cache: true",
                            "sg.x.build_type: RELEASE"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);  // blank, {, four settings, }
}

TEST_F(ConfigurationTest, LookupFallsBackToTheCallersDefault) {
    const sg::Value fallback(60);
    EXPECT_EQ(&config->lookup("sg.x.fps", fallback), &fallback);
    EXPECT_EQ(config->lookup("sg.x.build_type", fallback).toString(), "RELEASE");
}

TEST_F(ConfigurationTest, ProbeReadsTheExtensionText) {
    FakeDriver driver(
        "GL_OES_vertex_array_object GL_IMG_texture_format_BGRA8888 GL_OES_compressed_ETC1_RGB8_texture "
        "GL_EXT_discard_framebuffer");
    config->probeGraphicsDriver(driver);
    EXPECT_TRUE(config->hasVertexArrayObjects());
    EXPECT_TRUE(config->hasBGRA8888());
    EXPECT_TRUE(config->hasDiscardFramebuffer());
    EXPECT_FALSE(config->hasETC());
    EXPECT_TRUE(config->lookup("gl.supports_ETC1", sg::Value()).toBool());
    EXPECT_FALSE(config->hasS3TC());
    EXPECT_TRUE(config->hasNonPowerOfTwo());
    EXPECT_EQ(config->maxTextureSize(), 4096);
    EXPECT_EQ(config->lookup("gl.max_texture_units", sg::Value()).toInt(), 16);
    EXPECT_EQ(config->lookup("gl.max_samples_allowed", sg::Value(-1)).toInt(), 0);
    EXPECT_EQ(config->lookup("gl.vendor", sg::Value()).toString(), "Vendor");
    EXPECT_EQ(config->lookup("gl.version", sg::Value()).toString(), "OpenGL ES 2.0");
    EXPECT_TRUE(config->hasGLExtension("APPLE") == false);
}

TEST_F(ConfigurationTest, DriverWithoutExtensionsStillHasNonPowerOfTwo) {
    config->probeGraphicsDriver(FakeDriver(nullptr));
    EXPECT_FALSE(config->hasVertexArrayObjects());
    EXPECT_FALSE(config->hasPVRTC());
    EXPECT_TRUE(config->hasNonPowerOfTwo());
    EXPECT_FALSE(config->lookup("gl.supports_vertex_array_object", sg::Value(true)).toBool());

    config->probeGraphicsDriver(FakeDriver("GL_APPLE_vertex_array_object"));
    EXPECT_TRUE(config->lookup("gl.supports_vertex_array_object", sg::Value()).toBool());
}

}  // namespace
