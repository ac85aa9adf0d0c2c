#pragma once
// A headless GL context with the configuration's GPU capabilities set by the test.

#include <gtest/gtest.h>

#include <string>

#include "base/Configuration.h"
#include "base/Director.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "support/GLContext.h"

namespace sgtest {

// Driver facts for the configuration: an extension list and a texture size limit.
class FakeDriver : public sg::GraphicsDriverQuery {
public:
    explicit FakeDriver(std::string extensions, int maxTextureSize = 4096)
        : m_extensions(std::move(extensions)), m_maxTextureSize(maxTextureSize) {}
    const char* getString(uint32_t name) const override {
        return name == 0x1F03 /* GL_EXTENSIONS */ ? m_extensions.c_str() : "test";
    }
    int32_t getInteger(uint32_t name) const override { return name == 0x0D33 ? m_maxTextureSize : 8; }

private:
    std::string m_extensions;
    int m_maxTextureSize;
};

inline void setCapabilities(const std::string& extensions, int maxTextureSize = 4096) {
    sg::Configuration::getInstance()->probeGraphicsDriver(FakeDriver(extensions, maxTextureSize));
}

class GLTest : public ::testing::Test {
protected:
    Vrn::TestSupport::GLContext context{32, 32};

    void SetUp() override {
        setCapabilities("");
        sg::Director::getInstance();
        sg::GL::resetStateCache();
    }
    void TearDown() override {
        sg::GLProgramStateCache::destroyInstance();
        sg::GLProgramCache::destroyInstance();
        sg::GL::resetStateCache();
    }
};

}  // namespace sgtest
