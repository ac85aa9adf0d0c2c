#include <gtest/gtest.h>

#include "2d/Camera.h"
#include "2d/Sprite.h"
#include "ViewTestSupport.h"
#include "base/Director.h"
#include "base/EventListener.h"
#include "core/FileCacheManager.h"
#include "renderer/TextureCache.h"
#include "view/View.h"
#include "view/View3D.h"

namespace {

using Vrn::View;
using Vrn::View3D;

class View3DTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        setUpStage();
        camera = sg::Camera::make();
        camera->retain();
        sg::Camera::setVisitingCamera(camera);
    }
    void TearDown() override
    {
        sg::Camera::setVisitingCamera(nullptr);
        camera->release();
        viewtest::ViewTest::TearDown();
    }
    static sg::Texture2D* image(const std::string& name, uint8_t r, uint8_t g, uint8_t b)
    {
        viewtest::writePng(name, 16, 16, r, g, b);
        return sg::Director::getInstance()->getTextureCache()->addImage(
            Vrn::FileCacheManager::getInstance().getFullPath(name));
    }
    static View* sizedView(float width, float height)
    {
        View* view = View::create();
        view->setWidth(width);
        view->setHeight(height);
        return view;
    }
    sg::Camera* camera = nullptr;
};

TEST_F(View3DTest, SpritesTakeDepthOffsetsInDrawingOrder)
{
    View* view = sizedView(40.0f, 20.0f);
    sg::Texture2D* texture = image("view3d-white.png", 255, 255, 255);
    sg::Sprite* first = sg::Sprite::make(texture);
    sg::Node* plain = sg::Node::make();
    sg::Sprite* second = sg::Sprite::make(texture);
    sg::Sprite* under = sg::Sprite::make(texture);
    view->attachChild(first);
    view->attachChild(plain);
    view->attachChild(second);
    second->attachChildWithOrder(under, -1);
    View3D* billboard = View3D::create(view);
    ASSERT_NE(billboard, nullptr);

    billboard->orderSprites();
    // The camera looks down -z: the child drawn before its parent sits nearer the viewer.
    const sg::Vec3 forward(0.0f, 0.0f, -1.0f);
    {
        sg::Vec3 d;
        camera->getWorldTransform().transformVector(0.0f, 0.0f, -1.0f, 0.0f, &d);
        d.normalize();
        EXPECT_NEAR(d.z, forward.z, 1e-5f);
    }
    EXPECT_NEAR(first->getExtraTranslation().z, 0.0f, 1e-6f);
    EXPECT_NEAR(under->getExtraTranslation().z, -0.001f, 1e-6f);
    EXPECT_NEAR(second->getExtraTranslation().z, -0.002f, 1e-6f);
    EXPECT_NEAR(plain->getExtraTranslation().z, 0.0f, 1e-6f);

    // A higher global order draws later, so it takes the larger offset.
    first->setGlobalOrder(1.0f);
    billboard->orderSprites();
    EXPECT_NEAR(under->getExtraTranslation().z, 0.0f, 1e-6f);
    EXPECT_NEAR(second->getExtraTranslation().z, -0.001f, 1e-6f);
    EXPECT_NEAR(first->getExtraTranslation().z, -0.002f, 1e-6f);
}

TEST_F(View3DTest, SizeComesFromTheViewAndTouchesAreDeclined)
{
    View* view = sizedView(40.0f, 20.0f);
    View3D* billboard = View3D::create(view);
    ASSERT_NE(billboard, nullptr);
    EXPECT_FLOAT_EQ(billboard->getWidth(), 40.0f);
    EXPECT_FLOAT_EQ(billboard->getHeight(), 20.0f);
    billboard->setLayoutWidth(64.0f);
    billboard->setLayoutHeight(8.0f);
    EXPECT_FLOAT_EQ(view->getBoundsWidth(), 64.0f);
    EXPECT_FLOAT_EQ(billboard->getHeight(), 8.0f);
    EXPECT_EQ(view->getParentNode(), billboard);
    EXPECT_EQ(billboard->getMode(), sg::BillBoard::ParallelToViewPlane);
    EXPECT_FALSE(billboard->onTouchBegan(nullptr));
}

TEST_F(View3DTest, DrawsTheHostedViewOnly)
{
    View* view = sizedView(16.0f, 16.0f);
    view->attachChild(sg::Sprite::make(image("view3d-red.png", 255, 0, 0)));
    view->getChildNodes().front()->setAnchor(sg::Vec2(0.0f, 0.0f));
    View3D* billboard = View3D::create(view);
    ASSERT_NE(billboard, nullptr);
    billboard->setPositionXY(32.0f, 32.0f);
    sg::Node* root = sg::Node::make();
    root->attachChild(billboard);

    drawFrame(root);
    const std::vector<uint8_t> inside = pixel(30, 30);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[1], 0);
    const std::vector<uint8_t> outside = pixel(10, 10);
    EXPECT_EQ(outside[0], 0);
    EXPECT_EQ(outside[3], 255);
}

TEST_F(View3DTest, RaysHitTheViewRectangle)
{
    View* view = sizedView(40.0f, 20.0f);
    View3D* billboard = View3D::create(view);
    ASSERT_NE(billboard, nullptr);
    billboard->retain();
    billboard->setPosition3D(sg::Vec3(100.0f, 50.0f, -30.0f));
    // Centred on its position: x from 80 to 120, y from 40 to 60.
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {{100, 50, true}, {81, 41, true}, {119, 59, true}, {79, 50, false}, {100, 61, false}, {150, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const sg::Ray ray(sg::Vec3(c.x, c.y, 100.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
        EXPECT_EQ(billboard->hitTest(ray), c.hit);
        const sg::Vec3 point = billboard->intersectRay(ray);
        EXPECT_NEAR(point.z, -30.0f, 1e-3f);
        EXPECT_NEAR(point.x, c.x, 1e-3f);
    }
    // An oblique ray meets the rectangle where it crosses the billboard's plane.
    sg::Vec3 slant(10.0f, 0.0f, -100.0f);
    slant.normalize();
    const sg::Ray oblique(sg::Vec3(100.0f, 50.0f, 70.0f), slant);
    EXPECT_TRUE(billboard->hitTest(oblique));
    EXPECT_NEAR(billboard->intersectRay(oblique).x, 110.0f, 1e-2f);
    billboard->release();
}

}  // namespace
