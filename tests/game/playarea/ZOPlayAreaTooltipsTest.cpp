// The campus tooltip functions: the layer's fade by zoom, a tooltip's fade by distance, the scale.

#include <gtest/gtest.h>

#include <cmath>

#include "../core/GameFixture.h"
#include "GameLogicParameters.h"
#include "Campus.h"
#include "CameraManager.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "ZOPlayArea.h"
#include "deco/Space.h"
#include "deco/Tooltip.h"
#include "deco/TooltipLayer.h"
#include "view/ArcBallCamera.h"
#include "view/ScreenScale.h"

using namespace Vrn;

namespace {

class PlainTooltip : public Tooltip {
public:
    PlainTooltip() : Tooltip(TooltipDetails{}) {}
};

// A campus play area looking through a camera the test holds.
class CameraPlayArea : public ZOPlayArea {
public:
    explicit CameraPlayArea(Campus* campus) : ZOPlayArea(campus) {}
    bool setUp()
    {
        if (!init()) return false;
        initTooltipLayer();
        return true;
    }
    void useCamera(sg::Camera* camera) { m_camera = camera; }
};

}  // namespace

TEST(ZOPlayAreaTooltipsTest, LayerFadeByZoom)
{
    const struct {
        float zoom, hide, start, value;
    } cases[] = {
        {19.0f, 20.0f, 40.0f, 0.0f},
        {20.0f, 20.0f, 40.0f, 0.0f},  // at the hide zoom the ratio gives 0
        {30.0f, 20.0f, 40.0f, 0.5f},
        {40.0f, 20.0f, 40.0f, 1.0f},
        {90.0f, 20.0f, 40.0f, 1.0f},
        // Equal bounds are a hard step, never a division by zero.
        {29.9f, 30.0f, 30.0f, 0.0f},
        {30.0f, 30.0f, 30.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ZOPlayArea::zoomFade(c.zoom, c.hide, c.start), c.value) << c.zoom << " in " << c.hide << ".." << c.start;
}

TEST(ZOPlayAreaTooltipsTest, TooltipFadeByDistanceNeverBelowTheLayer)
{
    const struct {
        float distance, layer, start, hide, value;
    } cases[] = {
        {100.0f, 0.0f, 2000.0f, 2500.0f, 1.0f},
        {2000.0f, 0.0f, 2000.0f, 2500.0f, 1.0f},  // at the start distance
        {2250.0f, 0.0f, 2000.0f, 2500.0f, 0.5f},
        {2500.0f, 0.0f, 2000.0f, 2500.0f, 0.0f},  // at the hide distance the numerator is 0
        {2500.0f, 0.3f, 2000.0f, 2500.0f, 0.3f},  // raised to the layer value
        {9000.0f, 0.4f, 2000.0f, 2500.0f, 0.4f},  // an opacity of 102
        {2600.0f, 0.0f, 3000.0f, 2500.0f, 0.0f},  // beyond the hide distance first, even below the start
        {2500.0f, 0.0f, 2500.0f, 2500.0f, 1.0f},  // equal distances: a hard step
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ZOPlayArea::distanceFade(c.distance, c.layer, c.start, c.hide), c.value) << c.distance;
    EXPECT_EQ(int(ZOPlayArea::distanceFade(9000.0f, 0.4f, 2000.0f, 2500.0f) * 255), 102);

    // A fully visible layer answers 1 without looking at the entity.
    EXPECT_FLOAT_EQ(ZOPlayArea::tooltipDistanceFade(nullptr, 1.0f, sg::Vec3(0.0f, 0.0f, 0.0f)), 1.0f);
}

TEST(ZOPlayAreaTooltipsTest, TheKeysAreReadOncePerProcess)
{
    GameLogicParameters& parameters = GameLogicParameters::instance();
    const float hide = parameters.hideTooltipsZoom;
    const float start = parameters.startFadeTooltipsZoom;
    parameters.hideTooltipsZoom = 20.0f;
    parameters.startFadeTooltipsZoom = 40.0f;
    EXPECT_FLOAT_EQ(ZOPlayArea::tooltipZoomFade(30.0f), 0.5f);

    // A later configuration load does not reach the functions.
    parameters.hideTooltipsZoom = 0.0f;
    parameters.startFadeTooltipsZoom = 1.0f;
    EXPECT_FLOAT_EQ(ZOPlayArea::tooltipZoomFade(30.0f), 0.5f);
    parameters.hideTooltipsZoom = hide;
    parameters.startFadeTooltipsZoom = start;
}

// After the keys were read: fades between zoom 20 and 40.
TEST(ZOPlayAreaTooltipsTest, TheLayerAsksTheOrbitingCameraWhileThePlayAreaLives)
{
    TestSupport::testGame();
    // The play area sets up its camera from the "mainCam" record.
    ConfigurationSet::getInstance().setSection("CameraInfo", JsonArray(R"([{"id": "mainCam", "class": "ArcBall"}])").node());
    CameraManager::instance().reload();
    Campus campus(nullptr);
    auto* area = new CameraPlayArea(&campus);
    ASSERT_TRUE(area->setUp());
    TooltipLayer* layer = area->getTooltipLayer();
    ASSERT_NE(layer, nullptr);
    layer->retain();
    ArcBallCamera* camera = ArcBallCamera::create(25.0f, 4.0f / 3.0f, 1.0f, 10000.0f, 1.0f, 100.0f);
    camera->retain();

    area->useCamera(camera);
    camera->setZoom(30.0f);
    EXPECT_FLOAT_EQ(layer->_opacityFactorFunction(), 0.5f);
    EXPECT_FLOAT_EQ(layer->_tooltipOpacityFunction(nullptr, 1.0f), 1.0f);

    // Once the play area is gone the functions answer without it.
    area->release();
    EXPECT_FLOAT_EQ(layer->_opacityFactorFunction(), 1.0f);
    EXPECT_FLOAT_EQ(layer->_tooltipOpacityFunction(nullptr, 0.2f), 1.0f);
    layer->release();
    camera->release();
}

TEST(ZOPlayAreaTooltipsTest, ScaleKeepsTheTooltipsSizeOnScreen)
{
    ArcBallCamera* camera = ArcBallCamera::create(25.0f, 4.0f / 3.0f, 1.0f, 10000.0f, 1.0f, 100.0f);
    ASSERT_NE(camera, nullptr);
    camera->retain();
    auto* tooltip = new PlainTooltip();
    tooltip->init();
    const sg::Vec3 eye = camera->nodePointToWorldSpace3D(sg::Vec3(0.0f, 0.0f, 0.0f));
    tooltip->setPosition3D(sg::Vec3(eye.x + 600.0f, eye.y, eye.z - 800.0f));  // 1000 away

    const float expected = 2.0f * 1000.0f * std::tan(12.5f * float(M_PI) / 180.0f) / ScreenScale::getVirtualSize().height;
    EXPECT_NEAR(ZOPlayArea::tooltipScaleFor(tooltip, 0.7f, *camera), expected, expected * 1e-4f);
    EXPECT_FLOAT_EQ(ZOPlayArea::tooltipScaleFor(nullptr, 0.7f, *camera), 0.7f);

    tooltip->release();
    camera->release();
}
