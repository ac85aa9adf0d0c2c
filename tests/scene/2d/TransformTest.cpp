#include <cmath>

#include "GraphTestSupport.h"
#include "base/Touch.h"

namespace {

using graphtest::GraphTest;

class TransformTest : public GraphTest {};

sg::Vec2 toParent(sg::Node* node, float x, float y) {
    sg::Vec3 out;
    node->getParentSpaceTransform().transformVector(x, y, 0.0f, 1.0f, &out);
    return sg::Vec2(out.x, out.y);
}

void expectMatrixNear(const sg::Mat4& a, const sg::Mat4& b) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
}

TEST_F(TransformTest, AnchorPositionAndScalePlaceTheContent) {
    struct Case {
        float scale;
        bool ignoreAnchor;
        sg::Vec2 point;
        sg::Vec2 expected;
    };
    const Case cases[] = {
        {2.0f, false, {0, 0}, {80, 40}},
        {2.0f, false, {10, 5}, {100, 50}},
        {1.0f, true, {0, 0}, {100, 50}},
        // The anchor offset is added unscaled and subtracted scaled.
        {2.0f, true, {0, 0}, {90, 45}},
    };
    for (const Case& c : cases) {
        auto* node = sg::Node::make();
        node->setPositionXY(100, 50);
        node->setContentSize(sg::Size(20, 10));
        node->setAnchor(sg::Vec2(0.5f, 0.5f));
        node->setUniformScale(c.scale);
        node->setIgnoreAnchorForPosition(c.ignoreAnchor);
        const sg::Vec2 p = toParent(node, c.point.x, c.point.y);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.scale << " " << c.ignoreAnchor;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.scale << " " << c.ignoreAnchor;
    }
}

TEST_F(TransformTest, RotationSkewOnBothAxesEqualsARotation) {
    auto* rotated = sg::Node::make();
    rotated->setRotationDegrees(30);
    auto* skewed = sg::Node::make();
    skewed->setRotationSkewX(30);
    skewed->setRotationSkewY(30);
    expectMatrixNear(skewed->getParentSpaceTransform(), rotated->getParentSpaceTransform());

    // Clockwise: the x axis turns toward -y.
    const sg::Vec2 x = toParent(rotated, 1, 0);
    EXPECT_NEAR(x.x, std::cos(0.5235988f), 1e-5f);
    EXPECT_NEAR(x.y, -std::sin(0.5235988f), 1e-5f);

    // Only the first: the x axis stays, the y axis turns 30 degrees clockwise.
    auto* half = sg::Node::make();
    half->setRotationSkewX(30);
    const sg::Vec2 xAxis = toParent(half, 1, 0);
    const sg::Vec2 yAxis = toParent(half, 0, 1);
    EXPECT_NEAR(xAxis.x, 1.0f, 1e-5f);
    EXPECT_NEAR(xAxis.y, 0.0f, 1e-5f);
    EXPECT_NEAR(yAxis.x, std::sin(0.5235988f), 1e-5f);
    EXPECT_NEAR(yAxis.y, std::cos(0.5235988f), 1e-5f);
}

// A hand-set matrix stays until something marks the transform dirty, which shows whether a
// setter treated its value as a change.
TEST_F(TransformTest, SettersThatSeeNoChangeLeaveTheMatrixAlone) {
    sg::Mat4 custom;
    custom.m[12] = 42.0f;

    auto* node = sg::Node::make();
    node->setRotationSkewY(10);  // zAngleB differs from zAngleA (0)
    node->setAnchor(sg::Vec2(0.5f, 0.5f));
    node->setParentSpaceTransform(custom);
    node->setRotationDegrees(0);  // equal to zAngleA: nothing
    node->setAnchor(sg::Vec2(0.5f + 1e-8f, 0.5f));
    node->setPositionXY(0, 0);
    node->setUniformScale(1);
    EXPECT_EQ(node->getParentSpaceTransform().m[12], 42.0f);
    node->setAnchor(sg::Vec2(0.6f, 0.5f));
    EXPECT_NE(node->getParentSpaceTransform().m[12], 42.0f);
}

TEST_F(TransformTest, SetParentSpaceTransformKeepsACleanInverse) {
    auto* node = sg::Node::make();
    node->setPositionXY(10, 0);
    const sg::Mat4 oldInverse = node->getInverseParentSpaceTransform();
    sg::Mat4 moved;
    moved.m[12] = 99.0f;
    node->setParentSpaceTransform(moved);
    EXPECT_EQ(node->getInverseParentSpaceTransform().m[12], oldInverse.m[12]);
    EXPECT_EQ(node->getInverseParentSpaceTransform().m[12], -10.0f);
}

TEST_F(TransformTest, WorldTransformAndConversions) {
    auto* parent = sg::Node::make();
    parent->setUniformScale(2);
    parent->setPositionXY(10, 0);
    auto* node = sg::Node::make();
    parent->attachChild(node);

    const sg::Vec2 world = node->nodePointToWorldSpace(sg::Vec2(1, 0));
    EXPECT_NEAR(world.x, 12.0f, 1e-5f);
    EXPECT_NEAR(world.y, 0.0f, 1e-5f);
    const sg::Vec2 back = node->worldPointToNodeSpace(sg::Vec2(12, 0));
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    // A touch converts from its GL location, not from its view location.
    auto* touch = new sg::Touch();
    touch->recordPosition(1, 12, 5);
    const sg::Vec2 gl = touch->getGLLocation();
    const sg::Vec2 inNode = node->touchToNodeSpace(touch);
    EXPECT_NEAR(inNode.x, (gl.x - 10.0f) / 2.0f, 1e-5f);
    EXPECT_NEAR(inNode.y, gl.y / 2.0f, 1e-5f);
    touch->release();
    const sg::Vec3 world3 = node->nodePointToWorldSpace3D(sg::Vec3(1, 1, 1));
    EXPECT_NEAR(world3.x, 12.0f, 1e-5f);
    EXPECT_NEAR(world3.y, 2.0f, 1e-5f);

    const sg::AffineTransform affine = node->getWorldAffine();
    EXPECT_NEAR(affine.a, 2.0f, 1e-5f);
    EXPECT_NEAR(affine.tx, 10.0f, 1e-5f);
    const sg::AffineTransform inverse = node->getInverseWorldAffine();
    EXPECT_NEAR(inverse.a, 0.5f, 1e-5f);
    EXPECT_NEAR(inverse.tx, -5.0f, 1e-5f);
}

TEST_F(TransformTest, BoundsInParentHoldTheTurnedContent) {
    auto* node = sg::Node::make();
    node->setContentSize(sg::Size(20, 10));
    node->setPositionXY(5, 5);
    node->setRotationDegrees(90);
    const sg::Rect bounds = node->getBoundsInParent();
    EXPECT_NEAR(bounds.size.width, 10.0f, 1e-4f);
    EXPECT_NEAR(bounds.size.height, 20.0f, 1e-4f);
    EXPECT_NEAR(bounds.origin.x, 5.0f, 1e-4f);
    EXPECT_NEAR(bounds.origin.y, -15.0f, 1e-4f);
}

TEST_F(TransformTest, ExtraMatrixIsAppliedAfterTheNodesOwn) {
    auto* node = sg::Node::make();
    node->setPositionXY(1, 2);
    node->setUniformScale(2);
    sg::Mat4 extra;
    extra.m[12] = 3.0f;
    node->setExtraMatrix(&extra);
    EXPECT_NEAR(toParent(node, 0, 0).x, 7.0f, 1e-5f);  // scaled with the node
    EXPECT_EQ(node->getPositionWithExtra().x, 4.0f);
    node->setExtraMatrix(nullptr);
    EXPECT_NEAR(toParent(node, 0, 0).x, 1.0f, 1e-5f);
}

TEST_F(TransformTest, QuaternionRoundTripsThroughTheAngles) {
    auto* node = sg::Node::make();
    node->setRotation3D(sg::Vec3(20, 30, 40));
    const sg::Quaternion q = node->getRotationQuaternion();
    auto* other = sg::Node::make();
    other->setRotationQuaternion(q);
    EXPECT_NEAR(other->getRotation3D().x, 20.0f, 1e-3f);
    EXPECT_NEAR(other->getRotation3D().y, 30.0f, 1e-3f);
    EXPECT_NEAR(other->getRotation3D().z, 40.0f, 1e-3f);
    expectMatrixNear(other->getParentSpaceTransform(), node->getParentSpaceTransform());
}

TEST_F(TransformTest, SubtreeBoxCoversVisibleChildrenOnly) {
    auto* node = sg::Node::make();
    const std::vector<std::string> none;
    const sg::AABB& empty = node->getSubtreeAABB(none, false);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.min.x, 99999.0f);
    EXPECT_EQ(empty.max.x, -99999.0f);

    // A child reports a box of its own when it overrides the operation, as model nodes do.
    struct Boxed : sg::Node {
        const sg::AABB& getSubtreeAABB(const std::vector<std::string>&, bool) override {
            subtreeBox = sg::AABB(sg::Vec3(0, 0, 0), sg::Vec3(1, 1, 1));
            return subtreeBox;
        }
    };
    auto* visible = new Boxed();
    visible->autorelease();
    auto* hidden = new Boxed();
    hidden->autorelease();
    hidden->setPositionXY(50, 50);
    hidden->setVisible(false);
    node->attachChild(visible);
    node->attachChild(hidden);
    node->setPositionXY(10, 0);
    const sg::AABB& box = node->getSubtreeAABB(none, false);
    EXPECT_EQ(box.min.x, 10.0f);
    EXPECT_EQ(box.max.x, 11.0f);
    EXPECT_EQ(box.max.y, 1.0f);
}

}  // namespace
