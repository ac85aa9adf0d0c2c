// The game's spinner on the screens' stage: centred over its parent, over every other child,
// its scrim dimming the parent, each of two spinners removed on its own; the spinner screen
// holds one as its overlay.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "2d/Layer.h"
#include "ScreenStage.h"
#include "SpinnerViewController.h"
#include "ZOSpinnerView.h"
#include "view/AnimationSprite.h"
#include "view/View.h"

using namespace Vrn;

namespace {

class ZOSpinnerViewTest : public screentest::ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        viewtest::writePng("placeholder.png", 4, 4, 0, 0, 0, 0);
    }
    // A white parent of the size (the caller releases it).
    static sg::LayerColor* whiteParent(float width, float height)
    {
        sg::LayerColor* parent = sg::LayerColor::make(sg::Color4B(255, 255, 255, 255), width, height);
        parent->retain();
        return parent;
    }
    template <class T>
    static T* childOfType(const sg::Node* node)
    {
        for (sg::Node* child : node->getChildNodesConst())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
};

TEST_F(ZOSpinnerViewTest, CentredOverEveryOtherChildWithOrWithoutItsScrim)
{
    sg::LayerColor* parent = whiteParent(320, 480);
    sg::Node* high = sg::Node::make();
    parent->attachChildWithOrder(high, 1000000);
    for (const bool scrim : {true, false}) {
        ZOSpinnerView* spinner = ZOSpinnerView::create(parent, scrim);
        EXPECT_EQ(spinner->getParentNode(), parent);
        EXPECT_EQ(spinner->getLocalOrder(), 2147483647);
        EXPECT_TRUE(viewtest::samePoint(spinner->getAnchor(), 0, 0));
        EXPECT_EQ(spinner->getContentSize().width, 320);
        EXPECT_EQ(spinner->getContentSize().height, 480);
        auto* widget = childOfType<AnimationSprite>(spinner);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(viewtest::samePoint(widget->getPositionRef(), 160, 240));
        // The shipped sheet is served at once: the request is answered and the frames run.
        EXPECT_EQ(widget->requestedSheet(), "");
        EXPECT_GT(widget->countRunningActions(), 0);
        auto* layer = childOfType<sg::LayerColor>(spinner);
        ASSERT_EQ(layer != nullptr, scrim);
        if (scrim) {
            EXPECT_EQ(spinner->getChildNodesConst().front(), layer) << "the scrim is the first child";
            EXPECT_EQ(layer->getContentSize().width, 320);
            EXPECT_EQ(layer->getContentSize().height, 480);
            EXPECT_EQ(layer->getOpacity(), 128);
        }
        spinner->detachFromParentWithCleanup(true);
    }
    parent->release();
}

TEST_F(ZOSpinnerViewTest, TheScrimDimsTheParentAndEachSpinnerGoesOnItsOwn)
{
    sg::LayerColor* parent = whiteParent(64, 64);
    ZOSpinnerView* first = ZOSpinnerView::create(parent, true);
    ZOSpinnerView* second = ZOSpinnerView::create(parent, false);
    drawFrame(parent);
    std::vector<uint8_t> rgba = pixel(2, 2);
    EXPECT_NEAR(rgba[0], 127, 2);
    EXPECT_NEAR(rgba[2], 127, 2);

    first->detachFromParentWithCleanup(true);
    EXPECT_EQ(second->getParentNode(), parent);
    drawFrame(parent);
    rgba = pixel(2, 2);
    EXPECT_EQ(rgba[0], 255) << "the scrim went with its spinner";
    parent->release();
}

TEST_F(ZOSpinnerViewTest, TheSpinnerScreenHoldsOneAsItsOverlay)
{
    auto screen = std::make_shared<SpinnerViewController>();
    manager().pushViewController(screen, false);
    auto* spinner = childOfType<ZOSpinnerView>(screen->getView());
    ASSERT_NE(spinner, nullptr);
    EXPECT_NE(childOfType<sg::LayerColor>(spinner), nullptr) << "with its scrim";
    screen->removeOverlay();
    EXPECT_EQ(childOfType<ZOSpinnerView>(screen->getView()), nullptr);
    manager().removeViewController(screen.get());
}

}  // namespace
