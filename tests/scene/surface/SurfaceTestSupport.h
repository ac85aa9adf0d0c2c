#pragma once
// A headless GL context with the director's renderer ready to draw, and helpers to build
// solid-colour quads in clip space.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/Configuration.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "renderer/GLDriverQuery.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/QuadTypes.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "support/GLContext.h"

namespace surfacetest {

// An owner for commands: nodes own their commands; tests use this.
class Owner : public sg::Ref {
public:
    Owner() = default;
};

// Driver facts with a chosen extension list (so both buffer paths can be exercised).
class Driver : public sg::GraphicsDriverQuery {
public:
    explicit Driver(std::string extensions) : extensions_(std::move(extensions)) {}
    const char* getString(uint32_t name) const override {
        return name == 0x1F03 ? extensions_.c_str() : "test";
    }
    int32_t getInteger(uint32_t name) const override { return name == 0x0D33 ? 4096 : 8; }

private:
    std::string extensions_;
};

// A quad covering the clip-space rectangle in one colour.
inline sg::V3F_C4B_T2F_Quad solidQuad(float x0, float y0, float x1, float y1, sg::Color4B color, float z = 0.0f) {
    sg::V3F_C4B_T2F_Quad q;
    q.tl = {sg::Vec3(x0, y1, z), color, {0.0f, 0.0f}};
    q.bl = {sg::Vec3(x0, y0, z), color, {0.0f, 1.0f}};
    q.tr = {sg::Vec3(x1, y1, z), color, {1.0f, 0.0f}};
    q.br = {sg::Vec3(x1, y0, z), color, {1.0f, 1.0f}};
    return q;
}

class RendererFixture : public ::testing::Test {
protected:
    explicit RendererFixture(bool withVertexArrays = true) : withVertexArrays_(withVertexArrays) {}

    void SetUp() override {
        const std::string extensions = Vrn::TestSupport::GLContext::extensions();
        sg::Configuration::getInstance()->probeGraphicsDriver(
            Driver(withVertexArrays_ ? extensions : std::string("GL_OES_mapbuffer")));
        sg::Director::getInstance();
        sg::GL::resetStateCache();
        renderer = sg::Director::getInstance()->getRenderer();
        renderer->initGLView();
        renderer->clearDrawStats();
        renderer->setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glViewport(0, 0, context.width(), context.height());
        state = sg::GLProgramState::getOrCreateForProgramName("ShaderPositionTextureColor_noMVP");
        ASSERT_NE(state, nullptr);
        white = new sg::Texture2D();
        const uint8_t pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        ASSERT_TRUE(white->initWithData(pixels, sizeof pixels, sg::Texture2D::PixelFormat::RGBA8888, 2, 2,
                                        sg::Size(2.0f, 2.0f)));
    }

    void TearDown() override {
        renderer->clean();
        white->release();
        owner->release();
        sg::GLProgramStateCache::destroyInstance();
        sg::GLProgramCache::destroyInstance();
        sg::GL::resetStateCache();
    }

    // RGBA of the pixel at (x, y), origin bottom left.
    std::vector<uint8_t> pixel(int x, int y) const { return context.readPixels(x, y, 1, 1); }

    Vrn::TestSupport::GLContext context{64, 64};
    bool withVertexArrays_;
    sg::Renderer* renderer = nullptr;
    sg::GLProgramState* state = nullptr;
    sg::Texture2D* white = nullptr;
    Owner* owner = new Owner();
};

}  // namespace surfacetest
