// The occlusion fader: sprites that cover the target on screen and stand nearer the camera fade
// out while the target is set, stay faded until a reset, and come back to full opacity on it.

#include <gtest/gtest.h>

#include "../../view/ViewTestSupport.h"
#include "2d/ActionAppearance.h"
#include "2d/Camera.h"
#include "base/Director.h"
#include "platform/linux/GLView.h"
#include "combat/CombatOcclusionFader.h"
#include "math/AABB.h"
#include "view/Model3D.h"

using namespace Vrn;
using Vrn::Combat::OcclusionFader;

namespace {

// A sprite whose current bounds are a fixed world box.
class BoxSprite : public Model3D {
public:
    explicit BoxSprite(const sg::AABB& box) : m_box(box) {}
    const sg::AABB& currentBounds(bool) override { return m_box; }

private:
    sg::AABB m_box;
};

class OcclusionFaderTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The window in points is the design resolution, as on a device.
        const sg::Size window = view->designResolution();
        director->setWindowSize(window);
        // Looks down -z from (0, 0, 100).
        camera = sg::Camera::createPerspective(60.0f, window.width / window.height, 1.0f, 1000.0f);
        camera->retain();
        camera->setPosition3D(sg::Vec3(0.0f, 0.0f, 100.0f));
        camera->lookAtPoint(sg::Vec3(0.0f, 0.0f, 0.0f), sg::Vec3(0.0f, 1.0f, 0.0f));
        root = sg::Node::make();
        root->retain();
        root->onEnterScene();
        fader.setCamera(camera);
    }
    void TearDown() override
    {
        root->onExitScene();
        root->release();
        for (BoxSprite* sprite : sprites) sprite->release();
        camera->release();
        ViewTest::TearDown();
    }

    // A registered sprite, running its actions, of the box centred at (x, y, z) with half size h.
    BoxSprite* sprite(float x, float y, float z, float h = 10.0f)
    {
        auto* made = new BoxSprite(sg::AABB(sg::Vec3(x - h, y - h, z - h), sg::Vec3(x + h, y + h, z + h)));
        sprites.push_back(made);
        root->attachChild(made);
        fader.addOccluder(made);
        return made;
    }

    sg::Camera* camera = nullptr;
    sg::Node* root = nullptr;
    std::vector<BoxSprite*> sprites;
    OcclusionFader fader;
};

TEST_F(OcclusionFaderTest, NearerCoveringSpritesFadeUntilTheResetAndOnlyTheirFadeStops)
{
    BoxSprite* target = sprite(0.0f, 0.0f, 0.0f);
    BoxSprite* front = sprite(2.0f, 0.0f, 40.0f);       // nearer, covering the target
    BoxSprite* behind = sprite(0.0f, 0.0f, -60.0f, 40.0f);  // further, larger: its rectangle meets the target's
    BoxSprite* aside = sprite(400.0f, 0.0f, 0.0f);      // nowhere near on screen

    fader.update();
    EXPECT_FALSE(fader.isFaded(front)) << "no target, no test";

    fader.setTarget(target);
    fader.update();
    EXPECT_TRUE(fader.isFaded(front));
    EXPECT_NE(front->findActionWithTag(OcclusionFader::kFadeTag), nullptr);
    EXPECT_FALSE(fader.isFaded(behind)) << "the ray hits both and the sprite is further away";
    EXPECT_FALSE(fader.isFaded(aside));
    EXPECT_FALSE(fader.isFaded(target));
    tick(0.0f);
    tick(0.6f);
    EXPECT_EQ(front->getOpacity(), 0);
    EXPECT_EQ(behind->getOpacity(), 255);

    // Another action of the faded sprite survives the reset; its fade does not.
    sg::Action* other = sg::FadeTo::make(5.0f, 10);
    other->setTag(7);
    front->runNodeAction(other);
    front->runNodeAction([] {
        sg::Action* fade = sg::FadeTo::make(5.0f, 0);
        fade->setTag(OcclusionFader::kFadeTag);
        return fade;
    }());
    aside->setOpacity(90);
    fader.reset();
    EXPECT_EQ(fader.target(), nullptr);
    for (BoxSprite* each : sprites) {
        EXPECT_EQ(each->getOpacity(), 255);
        EXPECT_FALSE(fader.isFaded(each));
        EXPECT_EQ(each->findActionWithTag(OcclusionFader::kFadeTag), nullptr);
    }
    EXPECT_NE(front->findActionWithTag(7), nullptr);
}

TEST_F(OcclusionFaderTest, ASpriteFadedForOneTargetStaysFadedForTheNextUntilReset)
{
    BoxSprite* first = sprite(0.0f, 0.0f, 0.0f);
    BoxSprite* front = sprite(0.0f, 0.0f, 40.0f);
    BoxSprite* second = sprite(300.0f, 0.0f, 0.0f);
    fader.setTarget(first);
    fader.update();
    ASSERT_TRUE(fader.isFaded(front));

    fader.setTarget(second);
    EXPECT_EQ(fader.target(), second);
    fader.update();
    EXPECT_TRUE(fader.isFaded(front)) << "not restored by the new target";
    EXPECT_FALSE(fader.isFaded(first)) << "the old target far from the new one stays";

    fader.setTarget(nullptr);
    EXPECT_EQ(fader.target(), nullptr);
    EXPECT_FALSE(fader.isFaded(front));
    EXPECT_EQ(front->getOpacity(), 255);
}

TEST_F(OcclusionFaderTest, RectanglesSharingOnlyAnEdgeMeet)
{
    // Both boxes have a face on the plane x = 0, which projects onto the middle column.
    auto* target = new BoxSprite(sg::AABB(sg::Vec3(-10.0f, -10.0f, -10.0f), sg::Vec3(0.0f, 10.0f, 0.0f)));
    auto* beside = new BoxSprite(sg::AABB(sg::Vec3(0.0f, -10.0f, 20.0f), sg::Vec3(10.0f, 10.0f, 30.0f)));
    for (BoxSprite* each : {target, beside}) {
        sprites.push_back(each);
        root->attachChild(each);
        fader.addOccluder(each);
    }
    fader.setTarget(target);
    fader.update();
    EXPECT_TRUE(fader.isFaded(beside));
}

TEST_F(OcclusionFaderTest, RegistrationIsOncePerSpriteAndRemovingTheTargetResetsFirst)
{
    BoxSprite* target = sprite(0.0f, 0.0f, 0.0f);
    BoxSprite* front = sprite(0.0f, 0.0f, 40.0f);
    fader.addOccluder(front);
    EXPECT_EQ(fader.occluders().size(), 2u);

    fader.setTarget(target);
    fader.update();
    ASSERT_TRUE(fader.isFaded(front));

    // A sprite never registered changes nothing.
    BoxSprite stranger(sg::AABB(sg::Vec3(0.0f, 0.0f, 0.0f), sg::Vec3(1.0f, 1.0f, 1.0f)));
    fader.removeOccluder(&stranger);
    EXPECT_EQ(fader.target(), target);
    EXPECT_TRUE(fader.isFaded(front));

    fader.removeOccluder(target);
    EXPECT_EQ(fader.target(), nullptr);
    EXPECT_FALSE(fader.isFaded(front));
    EXPECT_EQ(front->getOpacity(), 255);
    ASSERT_EQ(fader.occluders().size(), 1u);
    EXPECT_EQ(fader.occluders()[0].node, front);
}

}  // namespace
