// The full-screen highlight drawn on the headless GL context: half-dark outside its circle or
// rectangle, untouched inside, following a node when asked; its shape names.

#include <gtest/gtest.h>

#include "../../view/ViewTestSupport.h"
#include "2d/Layer.h"
#include "FullScreenHighlight.h"
#include "common/Error.h"
#include "support/FailureText.h"

namespace {

using Vrn::FullScreenHighlight;

class FullScreenHighlightTest : public viewtest::ViewTest {
protected:
    // A 64 x 64 design size on the 64 x 64 surface: one point a pixel.
    void SetUp() override { setUpStage(64.0f, 64.0f); }
    void TearDown() override
    {
        if (root) root->release();
        ViewTest::TearDown();
    }
    // White screen under the highlight, drawn.
    void draw(FullScreenHighlight* highlight, sg::Node* extra = nullptr)
    {
        root = sg::LayerColor::make(sg::Color4B(255, 255, 255, 255), 64.0f, 64.0f);
        root->retain();
        if (extra) root->attachChild(extra);
        root->attachChild(highlight);
        drawFrame(root);
    }
    int red(int x, int y) const { return pixel(x, y)[0]; }
    // A lit pixel is the white screen; a dimmed one is half of it.
    bool lit(int x, int y) const { return red(x, y) > 240; }
    bool dimmed(int x, int y) const { return red(x, y) > 110 && red(x, y) < 145; }

    static FullScreenHighlight::Params params(FullScreenHighlight::Type type, float width, float height)
    {
        FullScreenHighlight::Params p;
        p.type = type;
        p.width = width;
        p.height = height;
        return p;
    }

    sg::Node* root = nullptr;
};

TEST_F(FullScreenHighlightTest, ACircleLeavesItsInsideAndDimsTheRest)
{
    // Radius 10 points around the centre.
    draw(FullScreenHighlight::create(params(FullScreenHighlight::Type::Circle, 20.0f / 64.0f, 20.0f / 64.0f)));
    EXPECT_TRUE(lit(32, 32));
    EXPECT_TRUE(lit(32 + 7, 32 + 6));
    EXPECT_TRUE(dimmed(32 + 8, 32 + 8)) << red(40, 40);
    EXPECT_TRUE(dimmed(32, 32 + 13));
    EXPECT_TRUE(dimmed(2, 2));
    EXPECT_TRUE(dimmed(61, 61));
}

TEST_F(FullScreenHighlightTest, ARectangleTakesItsHalfExtents)
{
    // 10 points either side across, 5 up and down.
    draw(FullScreenHighlight::create(params(FullScreenHighlight::Type::Rect, 20.0f / 64.0f, 10.0f / 64.0f)));
    EXPECT_TRUE(lit(32 + 8, 32 + 3));
    EXPECT_TRUE(lit(32 - 9, 32 - 4));
    EXPECT_TRUE(dimmed(32, 32 + 7));
    EXPECT_TRUE(dimmed(32 + 12, 32));
}

TEST_F(FullScreenHighlightTest, AFollowedNodePlacesTheCircleOnItsCentre)
{
    sg::Node* button = sg::Node::make();
    button->setContentSize(sg::Size(5.0f, 5.0f));
    button->setPositionXY(10.0f, 40.0f);
    FullScreenHighlight* highlight = FullScreenHighlight::create(params(FullScreenHighlight::Type::Circle, 0, 0), button);
    draw(highlight, button);
    // Centre (12.5, 42.5), radius the node's width.
    EXPECT_NEAR(highlight->params().origin.x, 12.5f / 32.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(highlight->params().origin.y, 42.5f / 32.0f - 1.0f, 1e-5f);
    EXPECT_TRUE(lit(12, 42));
    EXPECT_TRUE(dimmed(32, 32));

    button->setPositionXY(40.0f, 10.0f);
    drawFrame(root);
    EXPECT_TRUE(lit(42, 12));
    EXPECT_TRUE(dimmed(12, 42));
}

TEST_F(FullScreenHighlightTest, ShapeNamesAreExact)
{
    EXPECT_EQ(FullScreenHighlight::parseType("rect"), FullScreenHighlight::Type::Rect);
    EXPECT_EQ(FullScreenHighlight::parseType("circle"), FullScreenHighlight::Type::Circle);
    for (const char* bad : {"Rect", "CIRCLE", ""}) {
        Vrn::Error::clearReentrancy();
        EXPECT_EQ(Vrn::TestSupport::failure([bad] { FullScreenHighlight::parseType(bad); }),
                  std::string("Failed to parse highlight type. [type=") + bad + "]");
    }
    Vrn::Error::clearReentrancy();
}

}  // namespace
