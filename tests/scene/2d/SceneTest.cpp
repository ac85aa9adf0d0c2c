#include <cmath>

#include "2d/Scene.h"
#include "GraphTestSupport.h"
#include "base/EventDispatcher.h"

namespace {

using graphtest::GraphTest;
using graphtest::Log;

class SceneTest : public GraphTest {};

// Records which camera is being visited whenever it is drawn.
class CameraSpy : public sg::Node {
public:
    void draw(sg::Renderer*, const sg::Mat4&, uint32_t) override { seen.push_back(sg::Camera::getVisitingCamera()); }
    std::vector<sg::Camera*> seen;
};

sg::Camera* cameraAtDepth(int depth) {
    auto* camera = sg::Camera::make();
    camera->setDepth(depth);
    return camera;
}

TEST_F(SceneTest, CamerasRenderInDepthOrder) {
    auto* scene = sg::Scene::make();
    auto* spy = new CameraSpy();
    spy->autorelease();
    scene->attachChild(spy);
    sg::Camera* two = cameraAtDepth(2);
    sg::Camera* one = cameraAtDepth(1);
    sg::Camera* alsoOne = cameraAtDepth(1);
    auto* early = new sg::Camera();  // constructor alone: depth -1
    early->autorelease();
    auto* hidden = cameraAtDepth(3);
    hidden->setVisible(false);
    for (sg::Camera* c : {two, one, alsoOne, early, hidden}) scene->attachChild(c);

    scene->onEnterScene();
    scene->renderScene(director->getRenderer());
    const std::vector<sg::Camera*> expected{early, scene->getPrimaryCamera(), one, alsoOne, two};
    EXPECT_EQ(spy->seen, expected);
    EXPECT_EQ(sg::Camera::getVisitingCamera(), nullptr);

    // A camera that leaves the tree stops rendering.
    spy->seen.clear();
    scene->removeChildNode(one, true);
    scene->renderScene(director->getRenderer());
    EXPECT_EQ(spy->seen, (std::vector<sg::Camera*>{early, scene->getPrimaryCamera(), alsoOne, two}));
    scene->onExitScene();
    EXPECT_TRUE(scene->getSceneCameras().empty());
}

TEST_F(SceneTest, RemovingAllChildrenKeepsThePrimaryCamera) {
    auto* scene = sg::Scene::make();
    scene->attachChild(sg::Node::make());
    scene->onEnterScene();
    scene->removeAllChildNodes();
    ASSERT_EQ(scene->getChildCount(), 1u);
    EXPECT_EQ(scene->getChildNodes()[0], scene->getPrimaryCamera());
    ASSERT_EQ(scene->getSceneCameras().size(), 1u);

    auto* spy = new CameraSpy();
    spy->autorelease();
    scene->attachChild(spy);
    scene->renderScene(director->getRenderer());
    EXPECT_EQ(spy->seen, (std::vector<sg::Camera*>{scene->getPrimaryCamera()}));
    scene->onExitScene();
}

TEST_F(SceneTest, DescriptionAndSetUp) {
    auto* scene = sg::Scene::make();
    EXPECT_EQ(scene->getDescriptionText(), "<Scene | tag = -1>");
    EXPECT_EQ(scene->getContentSize().width, 480.0f);
    EXPECT_TRUE(scene->isIgnoreAnchorForPosition());
    const sg::Mat4& t = scene->getParentSpaceTransform();
    EXPECT_EQ(t.m[12], 0.0f);
    EXPECT_EQ(t.m[13], 0.0f);
}

TEST_F(SceneTest, ProjectionChangeResetsThePrimaryCamera) {
    auto* scene = sg::Scene::make();
    scene->retain();
    const uint32_t mode = director->getProjectionMode();
    const bool enabled = director->getEventDispatcher()->isEnabled();
    director->getEventDispatcher()->setEnabled(true);
    director->setProjectionMode(sg::Director::Projection2D);
    sg::Mat4 ortho;
    sg::Mat4::makeOrthographic(0, 480, 0, 320, -1024, 1024, &ortho);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(scene->getPrimaryCamera()->getProjectionMatrix().m[i], ortho.m[i]);
    // A destroyed scene no longer hears the event.
    scene->release();
    drain();
    director->setProjectionMode(sg::Director::Projection3D);
    director->setProjectionMode(mode);
    director->getEventDispatcher()->setEnabled(enabled);
}

TEST_F(SceneTest, LookAtRoundsTheOffset) {
    for (float x : {0.0f, 0.4f}) {
        auto* camera = new sg::Camera();
        camera->setPosition3D(sg::Vec3(x, 0, 10));
        camera->setRotation3D(sg::Vec3(5, 5, 5));
        camera->lookAtPoint(sg::Vec3(0, 0, 0), sg::Vec3(0, 1, 0));
        const sg::Vec3 r = camera->getRotation3D();
        EXPECT_NEAR(r.x, 0.0f, 1e-4f) << x;
        EXPECT_NEAR(r.y, 0.0f, 1e-4f) << x;
        EXPECT_NEAR(r.z, 0.0f, 1e-4f) << x;
        camera->release();
    }
    auto* camera = new sg::Camera();
    camera->setPosition3D(sg::Vec3(10, 0, 0));
    camera->lookAtPoint(sg::Vec3(0, 0, 0), sg::Vec3(0, 1, 0));
    EXPECT_NEAR(camera->getRotation3D().y, 90.0f, 0.05f);  // looking down -x
    camera->release();
}

TEST_F(SceneTest, CameraViewMatricesAndUnprojection) {
    auto* camera = new sg::Camera();
    sg::Vec3 out;
    const sg::Vec3 centre(240, 160, 0);
    camera->screenToWorld(sg::Size(480, 320), &centre, &out);
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);
    EXPECT_NEAR(out.y, 0.0f, 1e-6f);
    EXPECT_NEAR(out.z, -1.0f, 1e-6f);

    camera->initOrthographic(480, 320, -1024, 1024);
    camera->setPositionXY(100, 0);
    EXPECT_EQ(camera->currentViewMatrix().m[12], -100.0f);
    sg::Mat4 node;
    node.m[14] = -30.0f;
    EXPECT_NEAR(camera->depthOfTransform(node), 30.0f, 1e-5f);

    // A box around the camera's view is inside; one far to the left is not.
    EXPECT_TRUE(camera->boxInFrustum(sg::AABB(sg::Vec3(150, 10, -1), sg::Vec3(160, 20, 1))));
    EXPECT_FALSE(camera->boxInFrustum(sg::AABB(sg::Vec3(0, 10, -1), sg::Vec3(50, 20, 1))));
    // Moving the camera refits the volume once its view is refreshed, as each render pass does.
    camera->setPositionXY(0, 0);
    camera->currentViewProjection();
    EXPECT_TRUE(camera->boxInFrustum(sg::AABB(sg::Vec3(0, 10, -1), sg::Vec3(50, 20, 1))));
    camera->release();
}

}  // namespace

namespace {
TEST_F(SceneTest, CameraFactories) {
    sg::Camera* standard = sg::Camera::create();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->getDepth(), 0);
    EXPECT_TRUE(standard->initDefault());
    sg::Camera* perspective = sg::Camera::createPerspective(45.0f, 1.5f, 1.0f, 100.0f);
    ASSERT_NE(perspective, nullptr);
    EXPECT_EQ(perspective->getDepth(), -1);
    sg::Mat4 expected;
    sg::Mat4::perspectiveMatrix(45.0f, 1.5f, 1.0f, 100.0f, &expected);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(perspective->getProjectionMatrix().m[i], expected.m[i], 1e-6f);
}
}  // namespace
