#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "2d/Layer.h"
#include "ViewTestSupport.h"
#include "view/View.h"

namespace {

using namespace Vrn;
using viewtest::ViewTest;

using Pixel = std::vector<uint8_t>;
const Pixel kBlack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};

sg::LayerColor* layer(const sg::Color4B& color, float x, float y, float w, float h)
{
    sg::LayerColor* l = sg::LayerColor::make(color, w, h);
    l->setPositionFromVec2(sg::Vec2(x, y));
    return l;
}

using ViewClippingTest = ViewTest;

// Outer clips to (0, 0)-(40, 40), inner to (20, 20)-(60, 60): the inner content shows only in the
// intersection; after the inner view the outer rectangle holds again, after the outer none.
TEST_F(ViewClippingTest, NestedViewsDrawInsideTheIntersection)
{
    sg::Node* root = sg::Node::make();
    root->retain();
    View* outer = View::createInParent(root);
    outer->setContentSize(sg::Size(40, 40));
    View* inner = View::createInParent(outer);
    inner->setPositionFromVec2(sg::Vec2(20, 20));
    inner->setContentSize(sg::Size(40, 40));
    inner->attachChild(layer(sg::Color4B(255, 0, 0, 255), 0, 0, 64, 64));
    outer->attachChildWithOrder(layer(sg::Color4B(0, 255, 0, 255), 0, 0, 64, 10), 1);
    root->attachChildWithOrder(layer(sg::Color4B(0, 0, 255, 255), 50, 50, 14, 14), 1);
    outer->setShouldClip(true);
    inner->setShouldClip(true);

    drawFrame(root);
    EXPECT_EQ(pixel(30, 30), kRed);     // inside both
    EXPECT_EQ(pixel(45, 30), kBlack);   // inside the inner rectangle only
    EXPECT_EQ(pixel(15, 30), kBlack);   // inside the outer rectangle only
    EXPECT_EQ(pixel(5, 5), kGreen);     // drawn after the inner view, under the outer clip
    EXPECT_EQ(pixel(50, 5), kBlack);    // ... and clipped by it
    EXPECT_EQ(pixel(55, 55), kBlue);    // after the outer view nothing clips
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    // Moving the outer view moves its clip rectangle.
    outer->setPositionFromVec2(sg::Vec2(4, 0));
    drawFrame(root);
    EXPECT_EQ(pixel(42, 30), kRed);
    EXPECT_EQ(pixel(45, 30), kBlack);
    root->release();
}

}  // namespace
