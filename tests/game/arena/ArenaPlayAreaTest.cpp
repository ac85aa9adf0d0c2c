// The arena play area: its combat camera (checked, anchored on the area, started at its pose,
// rescaling visible tooltips after each update), the tooltip scale that ignores distance, and a
// view that no touch or setter moves.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ArenaFixture.h"
#include "CameraManager.h"
#include "Camera/CombatCamera.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatArenaPlayArea.h"
#include "deco/Tooltip.h"
#include "deco/TooltipDetails.h"
#include "deco/TooltipLayer.h"
#include "support/FailureText.h"
#include "view/ScreenScale.h"

using namespace Vrn;
using namespace Vrn::Combat;

namespace {

// A bare tooltip of its own size.
struct PlainTooltip : Tooltip {
    PlainTooltip() : Tooltip(TooltipDetails{}) {}
};

class ArenaPlayAreaTest : public arenatest::ArenaFixture {
protected:
    // A set-up arena play area over a new arena, with the combat camera's class given.
    ArenaPlayArea& makeArea(const std::string& cameraClass = "CutScene")
    {
        TestSupport::setSection("CameraInfo", R"([{"id": "v2_combatCam", "class": ")" + cameraClass +
                                                  R"(", "fov": 40, "nearPlane": 2, "farPlane": 800}])");
        CameraManager::instance().reload();
        arena = std::make_shared<ArenaSpace>(*player);
        area = std::make_unique<ArenaPlayArea>(arena.get(), 2);
        EXPECT_TRUE(area->init());
        return *area;
    }
    void TearDown() override
    {
        if (area && area->getCombatCamera()) CameraManager::instance().popCamera(area->getCombatCamera());
        ArenaFixture::TearDown();
    }
};

TEST_F(ArenaPlayAreaTest, TheCameraMustBeACombatCamera)
{
    ArenaPlayArea& made = makeArea("ArcBall");
    EXPECT_EQ(TestSupport::failure([&] { made.initCamera(); }), "Expected 'combatCam' to be a CombatCamera.");
    EXPECT_EQ(made.getCombatCamera(), nullptr);
    EXPECT_EQ(made.occlusion().camera(), nullptr);
}

TEST_F(ArenaPlayAreaTest, TheCameraHangsOnTheAreaAtItsStartAsCameraTwo)
{
    ArenaPlayArea& made = makeArea();
    int hidden = 0;
    arenatest::centre().subscribe<Event::HideTooltips>(
        LifetimeCallback<void()>([&hidden](ArenaPlayAreaTest&) { ++hidden; }, *this));
    made.initCamera();
    CombatCamera* camera = made.getCombatCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getName(), "v2_combatCam");
    EXPECT_EQ(camera->anchorNode(), &made);
    EXPECT_EQ(camera->getParentNode(), &made);
    EXPECT_GE(hidden, 1) << "hanging the camera hides the tooltips";
    EXPECT_EQ(camera->getPosition3D().distance(sg::Vec3(0.0f, 400.0f, 0.0f)), 0.0f);
    EXPECT_EQ(CameraManager::instance().cameraForIndex(2), camera);
    EXPECT_EQ(camera->getCameraFlag(), 2);
    EXPECT_TRUE(camera->isVisible());
    EXPECT_EQ(made.occlusion().camera(), camera);
    EXPECT_FLOAT_EQ(camera->getFieldOfView(), 40.0f);
    EXPECT_EQ(made.getCameraMask(), 2);
}

TEST_F(ArenaPlayAreaTest, CameraUpdatesRescaleTooltipsOnlyWhileTheyShow)
{
    ArenaPlayArea& made = makeArea();
    made.initCamera();
    made.initTooltips();
    TooltipLayer& layer = *made.getTooltipLayer();
    EXPECT_FALSE(layer.isVisible());
    layer.setZoomScale(3.0f);
    made.getCombatCamera()->update(0.016f);
    EXPECT_EQ(layer.getZoomScale(), 3.0f) << "hidden: untouched";

    arenatest::centre().post(Event::ShowTooltips{});
    EXPECT_TRUE(layer.isVisible());
    EXPECT_EQ(layer.getZoomScale(), 1.0f);
    layer.setZoomScale(3.0f);
    made.getCombatCamera()->update(0.016f);
    EXPECT_EQ(layer.getZoomScale(), 1.0f);

    arenatest::centre().post(Event::HideTooltips{});
    EXPECT_FALSE(layer.isVisible());
}

TEST_F(ArenaPlayAreaTest, TooltipScaleIsTheWorldHeightPerScreenPointAtItsDistance)
{
    ArenaPlayArea& made = makeArea();
    made.initCamera();
    CombatCamera& camera = *made.getCombatCamera();
    camera.setPosition3D(sg::Vec3(0.0f, 300.0f, 0.0f));

    auto* tooltip = new PlainTooltip();
    tooltip->setContentSize(sg::Size(40.0f, 20.0f));
    tooltip->setPosition3D(sg::Vec3(0.0f, 0.0f, 400.0f));
    const float distance = 500.0f;
    const float width = ScreenScale::getVirtualSize().width;
    const float expected = 2.0f * distance * std::tan(40.0f * 0.017453292f * 0.5f) / width;
    EXPECT_NEAR(made.arenaTooltipScale(tooltip), expected, expected * 1e-4f);

    tooltip->setContentSize(sg::Size(40.0f, 0.0f));
    EXPECT_TRUE(std::isnan(made.arenaTooltipScale(tooltip))) << "zero height keeps its scale";
    tooltip->release();
}

TEST_F(ArenaPlayAreaTest, TheViewIsFixedAndDeclinesTouches)
{
    ArenaPlayArea& made = makeArea();
    const sg::Vec3 at = made.getPosition3D();
    made.setPosition3D(sg::Vec3(5.0f, 6.0f, 7.0f));
    made.setPositionFromVec2(sg::Vec2(5.0f, 6.0f));
    EXPECT_EQ(made.getPosition3D().distance(at), 0.0f);
    made.setCameraMask(4, true);
    made.setCameraMask(8, false);
    EXPECT_EQ(made.getCameraMask(), 2);
    EXPECT_FALSE(made.dragBegan(sg::Vec2(10.0f, 10.0f)));
}

}  // namespace
