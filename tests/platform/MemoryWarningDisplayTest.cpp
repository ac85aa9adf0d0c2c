#include <gtest/gtest.h>

#include "2d/Layer.h"
#include "2d/Node.h"
#include "linux/MemoryWarningDisplay.h"
#include "support/GLContext.h"

namespace Vrn {
namespace {

// One transparent red overlay for the process; each new scene takes it over, so it never has two
// parents.
TEST(MemoryWarningDisplayTest, OneTransparentOverlayThatEachNewSceneTakesOver)
{
    TestSupport::GLContext context;
    MemoryWarningDisplay* display = MemoryWarningDisplay::getInstance();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(MemoryWarningDisplay::getInstance(), display);
    EXPECT_FALSE(display->isShowing());
    ASSERT_NE(display->layer(), nullptr);
    EXPECT_EQ(display->layer()->getColor().r, 255);
    EXPECT_EQ(display->layer()->getOpacity(), 0);

    sg::Node* first = sg::Node::make();
    sg::Node* second = sg::Node::make();
    first->retain();
    second->retain();
    first->attachChild(MemoryWarningDisplay::takeForScene());
    EXPECT_EQ(display->getParentNode(), first);
    second->attachChild(MemoryWarningDisplay::takeForScene());
    EXPECT_EQ(display->getParentNode(), second);
    EXPECT_EQ(first->getChildCount(), 0u);
    display->detachFromParent();
    first->release();
    second->release();
}

}  // namespace
}  // namespace Vrn
