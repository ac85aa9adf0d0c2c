#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "core/DeviceConfig.h"
#include "view/ScreenScale.h"

namespace {

using namespace Vrn;

class ScreenScaleTest : public viewtest::ViewTest {
protected:
    void SetUp() override {}
    void stage(float w, float h, int maxAssetScale = 2, int maxAssetSize = 4)
    {
        setUpStage(w, h);
        ScreenScale::setMaxAssetScale(maxAssetScale);
        DeviceConfig::getInstance().maxAssetSize = maxAssetSize;
    }
};

TEST_F(ScreenScaleTest, ScalesFollowTheFrame)
{
    struct Case {
        float w, h;
        int maxAssetScale;
        float content;
        float asset;
        float assetMode1;
    } cases[] = {
        {480, 320, 4, 1.0f, 1.0f, 1.0f},   {960, 640, 4, 2.0f, 2.0f, 1.0f},  {2048, 1536, 4, 4.0f, 4.0f, 2.0f},
        {1024, 768, 4, 2.0f, 2.0f, 1.0f},  {2436, 1125, 4, 3.5f, 4.0f, 2.0f}, {1334, 750, 2, 2.0f, 2.0f, 1.0f},
        {1440, 960, 2, 3.0f, 2.0f, 1.0f},  {320, 480, 4, 1.0f, 1.0f, 1.0f},  {750, 1334, 4, 2.0f, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        stage(c.w, c.h, c.maxAssetScale);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_FLOAT_EQ(ScreenScale::getContentScale(), c.content);
        EXPECT_FLOAT_EQ(ScreenScale::getAssetScale(0), c.asset);
        EXPECT_FLOAT_EQ(ScreenScale::getAssetScale(1), c.assetMode1);
        EXPECT_FLOAT_EQ(ScreenScale::getAssetScale(2), 1.0f);
        const sg::Size virt = ScreenScale::getVirtualSize();
        EXPECT_FLOAT_EQ(virt.width, c.w / c.content);
        EXPECT_FLOAT_EQ(virt.height, c.h / c.content);
        TearDown();
    }
}

TEST_F(ScreenScaleTest, DeviceCapTakesEffectAfterReset)
{
    stage(2048, 1536, 4, 4);
    EXPECT_FLOAT_EQ(ScreenScale::getAssetScale(0), 4.0f);
    DeviceConfig::getInstance().maxAssetSize = 1;
    EXPECT_FLOAT_EQ(ScreenScale::getAssetScale(0), 4.0f);  // cached
    ScreenScale::resetAssetScale();
    EXPECT_FLOAT_EQ(ScreenScale::getAssetScale(0), 1.0f);
    EXPECT_FLOAT_EQ(ScreenScale::getAssetScale(1), 1.0f);
    DeviceConfig::getInstance().maxAssetSize = 4;
    TearDown();
}

TEST_F(ScreenScaleTest, AlignmentUsesTheSafeAreaSizeAndTouchDistancesAreShared)
{
    stage(960, 640);
    const sg::Rect safe = ScreenScale::getSafeAreaRect();
    EXPECT_TRUE(viewtest::samePoint(safe.origin, 0, 0));
    EXPECT_FLOAT_EQ(safe.size.width, 480.0f);
    EXPECT_FLOAT_EQ(safe.size.height, 320.0f);
    EXPECT_TRUE(viewtest::samePoint(ScreenScale::alignedPoint(2, 1), 480, 0));
    EXPECT_TRUE(viewtest::samePoint(ScreenScale::alignedPoint(1, 0), 240, 160));
    EXPECT_TRUE(viewtest::samePoint(ScreenScale::alignedPoint(0, 2), 0, 320));
    EXPECT_TRUE(viewtest::samePoint(ScreenScale::alignedPoint(7, 9), 0, 0));
    EXPECT_TRUE(viewtest::samePoint(ScreenScale::alignedAnchor(2, 1), 1, 0));
    EXPECT_TRUE(viewtest::samePoint(ScreenScale::alignedAnchor(1, 0), 0.5f, 0.5f));
    EXPECT_TRUE(viewtest::samePoint(ScreenScale::centerPoint(), 240, 160));
    EXPECT_FLOAT_EQ(ScreenScale::contentScaleOver(4.0f), 0.5f);
    EXPECT_FLOAT_EQ(ScreenScale::getTouchSlop(), 6.0f);
    EXPECT_FLOAT_EQ(ScreenScale::getTwoTouchThreshold(), 30.0f);
    EXPECT_GE(ScreenScale::getMaxTextureSize(), 2048);
    TearDown();
}

}  // namespace
