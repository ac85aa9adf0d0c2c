#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "2d/ActionInstant.h"
#include "base/Director.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ImageManager.h"
#include "support/LogCapture.h"
#include "view/ProgressLinear.h"
#include "view/ProgressRadial.h"
#include "view/ViewNotes.h"

namespace {

using namespace Vrn;

class ProgressTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ImageManager::getInstance().clear();
        viewtest::writePng("bar.png", 8, 8, 255, 255, 255);
    }
    // A 40 x 40 white bar at (12, 12) with the percentage and direction.
    scene_ptr<ProgressLinear> bar(float percent, int direction)
    {
        scene_ptr<ProgressLinear> b = ProgressLinear::create("bar.png");
        b->setAnchor(sg::Vec2(0, 0));
        b->setPositionFromVec2(sg::Vec2(12, 12));
        b->setLayoutSize(40, 40);
        b->setDirection(direction);
        b->setPercentage(percent);
        return b;
    }
    bool lit(int x, int y) { return pixel(x, y)[0] > 128; }
};

TEST_F(ProgressTest, LinearBarFillsTheFractionInEachDirection)
{
    struct Case {
        int direction;
        int litX, litY, darkX, darkY;
    } cases[] = {
        {0, 14, 30, 40, 30},  // from the left
        {1, 49, 30, 20, 30},  // from the right
        {2, 30, 14, 30, 40},  // from the bottom
        {3, 30, 49, 30, 20},  // from the top
    };
    for (const Case& c : cases) {
        scene_ptr<ProgressLinear> b = bar(25, c.direction);
        drawFrame(b.get());
        EXPECT_TRUE(lit(c.litX, c.litY)) << c.direction;
        EXPECT_FALSE(lit(c.darkX, c.darkY)) << c.direction;
        EXPECT_FALSE(lit(5, 5));
    }
    scene_ptr<ProgressLinear> full = bar(100, 0);
    drawFrame(full.get());
    EXPECT_TRUE(lit(50, 50));
    // The shader state is made again when the programs are rebuilt; the fill stays.
    scene_ptr<ProgressLinear> b = bar(25, 2);
    Notif::NC<Notif::Generic>::instance().post(ReloadShaders{});
    drawFrame(b.get());
    EXPECT_TRUE(lit(30, 14));
    EXPECT_FALSE(lit(30, 40));
    EXPECT_EQ(context().takeError(), 0u);
}

TEST_F(ProgressTest, LayoutKeysSetDirectionAndClampedPercent)
{
    struct Case {
        const char* json;
        int direction;
        float percent;
    } cases[] = {
        {R"({"image": "bar.png"})", 0, 0},
        {R"({"image": "bar.png", "progress-direction": "right", "progress-percent": 150})", 0, 100},
        {R"({"image": "bar.png", "progress-direction": "left", "progress-percent": -5})", 1, 0},
        {R"({"image": "bar.png", "progress-direction": "up", "progress-percent": 40})", 2, 40},
        {R"({"image": "bar.png", "progress-direction": "down"})", 3, 0},
    };
    for (const Case& c : cases) {
        scene_ptr<ProgressLinear> b = ProgressLinear::createFromJson(JsonMap(c.json));
        EXPECT_EQ(b->getDirection(), c.direction) << c.json;
        EXPECT_FLOAT_EQ(b->getPercentage(), c.percent) << c.json;
    }
    scene_ptr<ProgressLinear> b = ProgressLinear::create("bar.png");
    b->setTargetPercent(130);  // only the layout clamps
    EXPECT_FLOAT_EQ(b->getPercentage(), 130);
}

TEST_F(ProgressTest, AnimatedPercentageWrapsThroughFullSplittingTheDuration)
{
    scene_ptr<ProgressLinear> b = bar(80, 0);
    b->onEnterScene();
    int thens = 0;
    b->setPercentage(30, true, true, 2.0f, true, sg::CallFunc::make([&] { ++thens; }));
    tick(0.0f);
    tick(0.4f);
    EXPECT_NEAR(b->getPercentage(), 90.0f, 0.5f);  // 80 to 100 in 0.8 s
    tick(0.38f);
    EXPECT_NEAR(b->getPercentage(), 99.5f, 0.5f);
    tick(0.62f);
    EXPECT_NEAR(b->getPercentage(), 15.0f, 0.5f);  // 0 to 30 in 1.2 s
    tick(0.7f);
    tick(0.1f);
    EXPECT_NEAR(b->getPercentage(), 30.0f, 0.01f);
    EXPECT_EQ(thens, 1);

    b->setPercentage(80);
    b->setPercentage(30, true, true, 2.0f, false);  // runs backward
    tick(0.0f);
    tick(1.0f);
    EXPECT_NEAR(b->getPercentage(), 55.0f, 0.5f);
    b->setPercentage(50, false, false, 0.0f, false, sg::CallFunc::make([&] { ++thens; }));
    tick(2.0f);
    EXPECT_EQ(thens, 1);  // not animated: no "then"
    b->onExitScene();
}

TEST_F(ProgressTest, RadialBarSweepsClockwiseFromTwelve)
{
    scene_ptr<ProgressRadial> radial = ProgressRadial::create("bar.png");
    radial->setContentSize(sg::Size(8, 8));
    EXPECT_FLOAT_EQ(radial->getImageScale(), 1.0f);
    radial->setUniformScale(5.0f);  // 40 x 40 around (32, 32)
    radial->setPositionFromVec2(sg::Vec2(32, 32));
    radial->setPercentage(25);
    drawFrame(radial.get());
    EXPECT_TRUE(lit(40, 40));    // top right quarter
    EXPECT_FALSE(lit(24, 40));   // top left
    EXPECT_FALSE(lit(40, 24));   // bottom right
    radial->setPercentage(75);
    drawFrame(radial.get());
    EXPECT_TRUE(lit(40, 24));
    EXPECT_TRUE(lit(24, 24));
    EXPECT_FALSE(lit(24, 40));
    EXPECT_EQ(radial->getWidth(), 0.0f);

    scene_ptr<ProgressRadial> fromLayout = ProgressRadial::createFromJson(JsonMap(R"({"image": "bar.png", "width": 300})"));
    EXPECT_EQ(fromLayout->getContentSize().width, 8.0f);

    TestSupport::LogCapture log;
    viewtest::ContentErrors errors;
    scene_ptr<ProgressRadial> missing = ProgressRadial::create("nothing-here.png");
    EXPECT_EQ(errors.count("Can't load file: %s"), 1);
    EXPECT_TRUE(log.contains("Can't load file: nothing-here.png"));  // the only report of its kind
    ASSERT_TRUE(missing->getSourceSprite());
}

}  // namespace
