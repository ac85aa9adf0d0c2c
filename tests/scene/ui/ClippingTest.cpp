#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <stdexcept>
#include <vector>

#include "2d/DrawNode.h"
#include "2d/Layer.h"
#include "UITestSupport.h"
#include "ui/UILayout.h"

namespace {

using sg::ui::Layout;

class ClippingTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        renderer = director->getRenderer();
        renderer->initGLView();
        renderer->setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glViewport(0, 0, 64, 64);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    void TearDown() override {
        director->attachGLView(nullptr);
        UITest::TearDown();
    }

    Layout* clipLayout(float x, float y, float w, float h, Layout::ClipMode mode) {
        Layout* layout = Layout::make();
        layout->setPositionFromVec2(sg::Vec2(x, y));
        layout->setContentSize(sg::Size(w, h));
        layout->setClipMode(mode);
        layout->setClipping(true);
        return layout;
    }
    // An opaque layer of the colour over the whole surface, below the node's own origin.
    static sg::LayerColor* fill(sg::Node* parent, sg::Color4B color, int order) {
        sg::LayerColor* layer = sg::LayerColor::make(color, 200, 200);
        layer->setPositionFromVec2(sg::Vec2(-100, -100));
        parent->attachChildWithOrder(layer, order);
        return layer;
    }
    void drawFrame(sg::Node* root) {
        renderer->clear();
        root->visitNode(renderer, sg::Mat4::IDENTITY, sg::VisitFlagTransform);
        renderer->render();
        renderer->clean();
    }
    std::vector<uint8_t> pixel(int x, int y) const {
        auto p = context.readPixels(x, y, 1, 1);
        p.resize(3);
        return p;
    }

    sg::Renderer* renderer = nullptr;
    const std::vector<uint8_t> black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};
};

TEST_F(ClippingTest, NestedStencilLayoutsDrawOnlyWhereBothShapesCover) {
    Layout* outer = clipLayout(8, 8, 32, 32, Layout::ClipMode::Stencil);   // 8..40
    Layout* inner = clipLayout(16, 16, 32, 32, Layout::ClipMode::Stencil); // 24..56 in the world
    fill(outer, sg::Color4B(0, 0, 255, 255), -1);
    outer->attachChild(inner);
    fill(inner, sg::Color4B(255, 0, 0, 255), 0);
    outer->onEnterScene();
    drawFrame(outer);

    EXPECT_EQ(pixel(30, 30), red);    // inside both
    EXPECT_EQ(pixel(12, 12), blue);   // outer only
    EXPECT_EQ(pixel(45, 45), black);  // inner only
    EXPECT_EQ(pixel(4, 4), black);    // neither
    EXPECT_EQ(pixel(39, 39), red);
    EXPECT_EQ(pixel(40, 30), black);

    EXPECT_EQ(outer->getStencilLayerMask(), 1u);
    EXPECT_EQ(inner->getStencilLayerMask(), 3u);
    EXPECT_EQ(Layout::getStencilLevel(), -1);
    EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), GL_FALSE);
    GLint func = 0, mask = 0;
    glGetIntegerv(GL_STENCIL_FUNC, &func);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &mask);
    EXPECT_EQ(func, GL_ALWAYS);
    EXPECT_EQ(static_cast<GLuint>(mask), 0xFFu);
    outer->onExitScene();
}

TEST_F(ClippingTest, ScissorLayoutClipsToItsRectangle) {
    uitest::TestView* view = new uitest::TestView();
    director->attachGLView(view);
    view->release();
    glViewport(0, 0, 64, 64);
    Layout* layout = clipLayout(10, 20, 30, 20, Layout::ClipMode::Scissor);  // 10..40 x 20..40
    EXPECT_EQ(layout->getClippingStencil(), nullptr);
    fill(layout, sg::Color4B(255, 0, 0, 255), 0);
    layout->onEnterScene();
    drawFrame(layout);
    EXPECT_EQ(pixel(12, 22), red);
    EXPECT_EQ(pixel(39, 39), red);
    EXPECT_EQ(pixel(41, 30), black);
    EXPECT_EQ(pixel(20, 19), black);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
    layout->onExitScene();

    layout->setClipMode(Layout::ClipMode::Stencil);
    EXPECT_NE(layout->getClippingStencil(), nullptr);
}

TEST_F(ClippingTest, ScissorWithoutAViewFails) {
    Layout* layout = clipLayout(0, 0, 10, 10, Layout::ClipMode::Scissor);
    try {
        layout->onBeforeVisitScissor();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "invalid glview in Layout::onBeforeVisitScissor");
    }
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(ClippingTest, InnerScissorRectangleIsCutByTheOuterOne) {
    Layout* outer = clipLayout(10, 10, 40, 40, Layout::ClipMode::Scissor);  // 10..50
    Layout* inner = clipLayout(-5, -8, 20, 20, Layout::ClipMode::Scissor);  // 5..25 x 2..22
    outer->attachChild(inner);
    const sg::Rect r = inner->computeClippingRect();
    EXPECT_FLOAT_EQ(r.origin.x, 10.0f);
    EXPECT_FLOAT_EQ(r.size.width, 15.0f);
    EXPECT_FLOAT_EQ(r.origin.y, 10.0f);
    EXPECT_FLOAT_EQ(r.size.height, 12.0f);
    EXPECT_EQ(inner->getClippingParent(), outer);

    Layout* away = clipLayout(60, 0, 20, 20, Layout::ClipMode::Scissor);
    outer->attachChild(away);
    EXPECT_FLOAT_EQ(away->computeClippingRect().size.width, 0.0f);
}

TEST_F(ClippingTest, ClippingRectangleFollowsMovesAndForgetsAGoneParent) {
    Layout* outer = clipLayout(10, 10, 40, 40, Layout::ClipMode::Scissor);
    Layout* inner = clipLayout(5, 5, 10, 10, Layout::ClipMode::Scissor);
    outer->attachChild(inner);
    EXPECT_FLOAT_EQ(inner->computeClippingRect().origin.x, 15.0f);

    // Moving the layout, or its parent, moves the rectangle.
    inner->setPositionFromVec2(sg::Vec2(20, 5));
    EXPECT_FLOAT_EQ(inner->computeClippingRect().origin.x, 30.0f);
    outer->setPositionFromVec2(sg::Vec2(0, 10));
    EXPECT_FLOAT_EQ(inner->computeClippingRect().origin.x, 20.0f);

    // The outer layout stops clipping: no clipping parent stays behind.
    outer->setClipping(false);
    inner->setContentSize(sg::Size(100, 10));
    EXPECT_FLOAT_EQ(inner->computeClippingRect().size.width, 100.0f);
    EXPECT_EQ(inner->getClippingParent(), nullptr);
    outer->removeChildNode(inner, true);
    EXPECT_EQ(inner->getClippingParent(), nullptr);
}

TEST_F(ClippingTest, ClearQuadNeedsItsProgram) {
    sg::GLProgramCache::getInstance();  // loads the built-in programs
    EXPECT_NO_THROW(Layout::drawFullScreenQuadClearStencil());
}

TEST_F(ClippingTest, StencilShapeFollowsTheSize) {
    Layout* layout = clipLayout(0, 0, 10, 10, Layout::ClipMode::Stencil);
    ASSERT_NE(layout->getClippingStencil(), nullptr);
    layout->setContentSize(sg::Size(20, 30));
    EXPECT_EQ(layout->getClippingStencil()->getTriangleCount(), 6);
    EXPECT_FLOAT_EQ(layout->getClippingStencil()->getTriangleVertices()[2].position.y, 30.0f);
    layout->setClipping(false);
    EXPECT_EQ(layout->getClippingStencil(), nullptr);
}

}  // namespace
