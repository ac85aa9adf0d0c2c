#pragma once
// A headless GL context and the director set up for 2D drawing on a 64 x 64 surface, touches at
// GL points, and a release-pool drain after each test.

#include <gtest/gtest.h>

#include <cmath>

#include "base/Configuration.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "base/Touch.h"
#include "platform/linux/GLView.h"
#include "renderer/GLDriverQuery.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "support/GLContext.h"
#include "ui/UIWidget.h"

namespace uitest {

class Driver : public sg::GraphicsDriverQuery {
public:
    const char* getString(uint32_t name) const override { return name == 0x1F03 ? "" : "test"; }
    int32_t getInteger(uint32_t name) const override { return name == 0x0D33 ? 4096 : 8; }
};

// A view over the test surface; presenting does nothing.
class TestView : public sg::GLView {
public:
    TestView() { setFrameSize(64.0f, 64.0f); }
    void presentFrame() override {}
};

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        sg::Configuration::getInstance()->probeGraphicsDriver(Driver());
        director = sg::Director::getInstance();
        director->setContentScale(1.0f);
        director->setWindowSize(sg::Size(64.0f, 64.0f));
        // The state-cache reset also reseeds the director's matrix stacks.
        sg::GL::resetStateCache();
        director->setProjectionMode(sg::Director::Projection2D);
    }
    void TearDown() override {
        director->getRenderer()->clean();
        sg::ReleasePoolStack::getInstance()->topPool()->drain();
        sg::GLProgramStateCache::destroyInstance();
        sg::GLProgramCache::destroyInstance();
        sg::GL::resetStateCache();
    }

    // A touch whose GL location is the point.
    sg::Touch* touchAt(float x, float y) {
        auto* touch = new sg::Touch();
        touch->autorelease();
        touch->recordPosition(1, x, 64.0f - y);
        return touch;
    }

    Vrn::TestSupport::GLContext context{64, 64};
    sg::Director* director = nullptr;
};

}  // namespace uitest
