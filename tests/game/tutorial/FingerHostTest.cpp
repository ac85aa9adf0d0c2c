// Pointing fingers on a host: where 2D, billboard and drag fingers start, their sizes, one-shot
// gestures that end by themselves, repeating ones that stay until removed, and a host that goes
// before its fingers.

#include <gtest/gtest.h>

#include "VectorText.h"

#include <memory>

#include "../../view/ViewTestSupport.h"
#include "3d/Sprite3D.h"
#include "FingerInterface.h"
#include "FingerNode.h"
#include "GameLogicParameters.h"
#include "ResizingBillboard.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "base/Scheduler.h"
#include "view/AnimationSprite.h"
#include "view/ScreenScale.h"

namespace {

using Vrn::FingerNode;

// A host that keeps its fingers in a layer of its own (or in a layer given to it).
class Host : public sg::Node, public Vrn::FingerInterface {
public:
    static Host* make(sg::Node* layer = nullptr)
    {
        auto* host = new Host(layer);
        host->init();
        host->autorelease();
        return host;
    }
    void addFingerNode(sg::Node* finger, int zOrder) override { (m_layer ? m_layer : this)->attachChildWithOrder(finger, zOrder); }
    sg::Node* rootNode() override { return this; }

private:
    explicit Host(sg::Node* layer) : m_layer(layer) {}
    sg::Node* m_layer;
};

class FingerHostTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::writePng(FingerNode::kUpImage, 8, 8, 255, 0, 0);
        viewtest::writePng(FingerNode::kDownImage, 8, 8, 0, 0, 255);
        Vrn::GameLogicParameters::resetForTesting();
        root = sg::Node::make();
        root->retain();
        root->onEnterScene();
        host = Host::make();
        root->attachChild(host);
        target = sg::Node::make();
        target->setContentSize(sg::Size(8.0f, 6.0f));
        target->setPositionXY(10.0f, 20.0f);
        host->attachChild(target);
    }
    void TearDown() override
    {
        host->removeAllFingers();
        root->onExitScene();
        root->release();
        ViewTest::TearDown();
    }
    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) tick(1.0f / 60.0f);
    }
    static float screenFactor() { return Vrn::ScreenScale::getContentScale() / Vrn::ScreenScale::getAssetScale(0); }

    sg::Node* root = nullptr;
    Host* host = nullptr;
    sg::Node* target = nullptr;
};

TEST_F(FingerHostTest, AScreenTapSitsOnTheTargetsCentreAndEndsByItself)
{
    FingerNode* finger = host->createTapFingerOnNode(target, false, sg::Vec2(1.0f, 2.0f), 1.0f);
    ASSERT_NE(finger, nullptr);
    EXPECT_FALSE(finger->is3D());
    EXPECT_EQ(host->fingers().at(finger), target);
    EXPECT_EQ(finger->getParentNode(), host);
    EXPECT_EQ(finger->getLocalOrder(), Vrn::FingerInterface::kFingerZOrder);
    // Centre (14, 23) moved by the offset along x and y.
    EXPECT_TRUE(viewtest::samePoint(finger->getPositionRef(), 15.0f, 25.0f));
    ASSERT_NE(finger->fingerImage(), nullptr);
    EXPECT_FLOAT_EQ(finger->fingerImage()->getUniformScale(), 0.6f * screenFactor());
    EXPECT_TRUE(tutorialtest::same(finger->fingerImage()->getAnchor(), sg::Vec2(0.0f, 1.0f)));
    ASSERT_NE(finger->tapCircle(), nullptr);
    EXPECT_FLOAT_EQ(finger->tapCircle()->getUniformScale(), 1.0f);
    EXPECT_EQ(finger->tapCircle()->getLocalOrder(), -1);

    // Fade in 0.2, pressed 0.5, lifted 0.35, fade out 0.2: then it removes itself.
    run(1.2f);
    EXPECT_TRUE(host->hasFingers());
    run(0.1f);
    EXPECT_FALSE(host->hasFingers());
    EXPECT_EQ(host->getChildCount(), 1u) << "only the target is left";
}

TEST_F(FingerHostTest, ABillboardFingerHoversAboveItsTargetAndFollowsIt)
{
    FingerNode* finger = host->createTapFingerOnNode3D(target, true, sg::Vec3(1.0f, 2.0f, 3.0f), 1.0f);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->is3D());
    EXPECT_TRUE(tutorialtest::same(finger->getPosition3D(), sg::Vec3(11.0f, 20.0f + 170.0f + 2.0f, 3.0f)));
    ASSERT_NE(finger->circleBillboard(), nullptr);
    EXPECT_TRUE(tutorialtest::same(finger->circleBillboard()->screenSize(), sg::Size(78.0f, 78.0f)));
    EXPECT_EQ(finger->tapCircle()->getParentNode(), finger->circleBillboard());
    auto* picture = dynamic_cast<Vrn::ResizingBillboard*>(finger->fingerImage());
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->screenSize().width, picture->getContentSize().width * screenFactor());

    // The target walks: the finger keeps above it, frame by frame, for as long as it loops.
    target->setPosition3D(sg::Vec3(30.0f, 5.0f, -4.0f));
    run(0.05f);
    EXPECT_TRUE(tutorialtest::same(finger->getPosition3D(), sg::Vec3(31.0f, 5.0f + 170.0f + 2.0f, -1.0f)));
    run(6.0f);
    EXPECT_TRUE(host->hasFingers());
    host->removeFinger(finger);
    EXPECT_FALSE(host->hasFingers());
}

TEST_F(FingerHostTest, ADragsOffsetsMoveItsEndsAlongXAndZ)
{
    sg::Node* end = sg::Node::make();
    end->setContentSize(sg::Size(4.0f, 4.0f));
    end->setPositionXY(40.0f, 40.0f);
    host->attachChild(end);
    FingerNode* finger =
        host->createDragFinger(target, end, false, sg::Vec2(3.0f, 4.0f), sg::Vec2(5.0f, 6.0f), 1.0f, 1.0f);
    ASSERT_NE(finger, nullptr);
    EXPECT_FALSE(finger->is3D()) << "a plain start node is no 3D sprite";
    EXPECT_EQ(host->fingers().at(finger), target);
    EXPECT_TRUE(tutorialtest::same(finger->getPosition3D(), sg::Vec3(14.0f + 3.0f, 23.0f, 4.0f)));
    // Fade 0.2, press 0.5, then the one-second move to the end.
    run(1.75f);
    EXPECT_TRUE(tutorialtest::same(finger->getPosition3D(), sg::Vec3(42.0f + 5.0f, 42.0f, 6.0f)));
    // Lifted 0.35, faded 0.2: gone.
    run(0.6f);
    EXPECT_FALSE(host->hasFingers());
}

TEST_F(FingerHostTest, RemovingLeavesUnmappedFingersAndAnEmptyHostAlone)
{
    host->removeAllFingers();
    EXPECT_FALSE(host->hasFingers());

    // A finger made directly is not the host's to remove: it stays where it is.
    FingerNode* loose = host->createTapFinger(sg::Vec3(5.0f, 5.0f, 0.0f), false, 1.0f, sg::Vec3(), true);
    host->removeFinger(loose);
    EXPECT_EQ(loose->getParentNode(), host);

    FingerNode* a = host->createTapFingerOnNode(target, true, sg::Vec2(), 1.0f);
    FingerNode* b = host->attachTapFinger(target, true, 2.0f);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParentNode(), target);
    EXPECT_TRUE(viewtest::samePoint(b->getPositionRef(), 4.0f, 3.0f));
    EXPECT_FLOAT_EQ(b->getUniformScale(), 2.0f);
    run(0.5f);
    EXPECT_GT(b->countRunningActions(), 0) << "its gesture kept running across the move";
    host->removeAllFingers();
    EXPECT_FALSE(host->hasFingers());
    EXPECT_EQ(a->getParentNode(), nullptr);
    EXPECT_EQ(target->getChildCount(), 0u);
}

TEST_F(FingerHostTest, AnUnknownPictureLeavesTheFingerAsItIs)
{
    FingerNode* finger = host->createTapFingerOnNode(target, true, sg::Vec2(), 1.0f);
    sg::Node* picture = finger->fingerImage();
    finger->setFingerImage("no_such_finger.png");
    EXPECT_EQ(finger->fingerImage(), picture);
    finger->setFingerImage(FingerNode::kDownImage);
    EXPECT_NE(finger->fingerImage(), picture);
}

TEST_F(FingerHostTest, FingersInATreeThatOutlivesTheirHostStopCallingIt)
{
    sg::Node* layer = sg::Node::make();
    root->attachChild(layer);
    {
        Host* shortLived = Host::make(layer);
        shortLived->retain();
        shortLived->createTapFingerOnNode(target, false, sg::Vec2(), 1.0f);
        shortLived->createTapFingerOnNode3D(target, true, sg::Vec3(), 1.0f);
        shortLived->createTapFinger(sg::Vec3(), false, 1.0f, sg::Vec3(), false);
        EXPECT_EQ(layer->getChildCount(), 3u);
        shortLived->release();
        sg::ReleasePoolStack::getInstance()->topPool()->drain();
    }
    // The one-shot ends and the follow steps would reach the host: nothing runs against it.
    run(2.0f);
    EXPECT_EQ(layer->getChildCount(), 3u);
}

}  // namespace
