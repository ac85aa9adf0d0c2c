#include <gtest/gtest.h>

#include <cmath>

#include "3d/Animation3D.h"
#include "3d/Bundle3DData.h"
#include "3d/Skeleton3D.h"
#include "ModelFiles.h"
#include "support/TempDir.h"

using namespace sg;

namespace {

// root -> (child, twin); a second bone named "child" deeper under twin.
std::vector<NodeData*> boneRecords() {
    auto* root = new NodeData();
    root->id = "root";
    Mat4::translationMatrix(0, 0, 1, &root->transform);
    auto* child = new NodeData();
    child->id = "child";
    Mat4::translationMatrix(1, 0, 0, &child->transform);
    auto* twin = new NodeData();
    twin->id = "twin";
    auto* dup = new NodeData();
    dup->id = "child";
    twin->children.push_back(dup);
    root->children.push_back(child);
    root->children.push_back(twin);
    return {root};
}

struct SkeletonFixture : ::testing::Test {
    NodeDataList records;
    Skeleton3D* skeleton = nullptr;
    void SetUp() override {
        records.skeleton = boneRecords();
        skeleton = Skeleton3D::create(records.skeleton);
        skeleton->retain();
    }
    void TearDown() override { skeleton->release(); }
};

}  // namespace

TEST_F(SkeletonFixture, BuildsBonesPostOrderWithOriginPoses) {
    ASSERT_EQ(skeleton->getBoneCount(), 4u);
    EXPECT_EQ(skeleton->getBoneByIndex(0)->getName(), "child");
    EXPECT_EQ(skeleton->getBoneByIndex(3)->getName(), "root");
    EXPECT_EQ(skeleton->getBoneByIndex(4), nullptr);
    EXPECT_EQ(skeleton->getBoneByName("child"), skeleton->getBoneByIndex(0));  // the first of the name
    EXPECT_EQ(skeleton->getBoneIndex(skeleton->getBoneByName("twin")), 2);
    skeleton->updateBoneMatrices();
    const Mat4& world = skeleton->getBoneByIndex(0)->getWorldMatrix();
    EXPECT_FLOAT_EQ(world.m[12], 1.0f);
    EXPECT_FLOAT_EQ(world.m[14], 1.0f);
}

TEST_F(SkeletonFixture, BlendStates) {
    Bone3D* bone = skeleton->getBoneByName("twin");
    const Vec3 t1(4, 0, 0), t2(0, 8, 0), s(2, 2, 2);
    const Quaternion q1(0, 0, 0, 1), q2(0, 0, std::sin(0.5f), std::cos(0.5f));
    int tagA = 0, tagB = 0, tagC = 0;

    // One state: taken as it is, its weight ignored.
    bone->setBlendState(&t1, nullptr, &s, &tagA, 0.5f);
    bone->getWorldMatrix();
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[12], 4.0f);
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[0], 2.0f);
    EXPECT_TRUE(bone->getBlendStates().empty());

    // Two states weighted 1 and 3.
    bone->setBlendState(&t1, &q1, nullptr, &tagA, 1.0f);
    bone->setBlendState(&t2, &q2, nullptr, &tagB, 1.0f);
    bone->setBlendState(nullptr, nullptr, nullptr, &tagB, 3.0f);  // same tag: weight only
    ASSERT_EQ(bone->getBlendStates().size(), 2u);
    bone->getWorldMatrix();
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[12], 1.0f);
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[13], 6.0f);
    Quaternion expected;
    Quaternion::slerp(q1, q2, 0.75f, &expected);
    Mat4 rotation;
    Mat4::rotationMatrix(expected, &rotation);
    EXPECT_NEAR(bone->getLocalMatrix().m[1], rotation.m[1], 1e-5f);

    // Weights that sum to zero collapse the bone.
    bone->setBlendState(&t1, &q1, &s, &tagA, 1.0f);
    bone->setBlendState(&t1, &q1, &s, &tagB, -2.0f);
    bone->setBlendState(&t1, &q1, &s, &tagC, 1.0f);
    bone->getWorldMatrix();
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[0], 0.0f);
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[12], 0.0f);
    EXPECT_TRUE(bone->getBlendStates().empty());
}

TEST_F(SkeletonFixture, DirtyMarkingStopsAtDirtyBones) {
    Bone3D* root = skeleton->getRootBone(0);
    Bone3D* child = skeleton->getBoneByIndex(0);
    skeleton->updateBoneMatrices();
    EXPECT_FALSE(child->isWorldDirty());
    root->markWorldDirty(true);
    EXPECT_TRUE(child->isWorldDirty());
    child->markWorldDirty(false);
    root->markWorldDirty(true);  // already dirty: the children are not visited
    EXPECT_FALSE(child->isWorldDirty());
}

TEST_F(SkeletonFixture, SkinKeepsBonesPairedWithTheirOwnPoses) {
    Mat4 poseA, poseMissing, poseB;
    Mat4::translationMatrix(0, 0, -1, &poseA);
    Mat4::translationMatrix(9, 9, 9, &poseMissing);
    Mat4::translationMatrix(-1, 0, -1, &poseB);
    MeshSkin* skin = MeshSkin::create(skeleton, {"root", "nobody", "child"}, {poseA, poseMissing, poseB});
    ASSERT_EQ(skin->getBoneCount(), 2u);
    EXPECT_EQ(skin->getMatrixPaletteSize(), 6);
    const Mat4& pose = skin->getInverseBindPose(skin->getBoneByName("child"));
    EXPECT_FLOAT_EQ(pose.m[12], -1.0f);  // not the missing bone's pose
    EXPECT_EQ(&skin->getInverseBindPose(skeleton->getBoneByName("twin")), &Mat4::IDENTITY);
    skeleton->updateBoneMatrices();
    const Vec4* palette = skin->getMatrixPalette();
    // world(child) x inverse bind pose = identity: rows (1,0,0,0), (0,1,0,0), (0,0,1,0).
    EXPECT_FLOAT_EQ(palette[3].x, 1.0f);
    EXPECT_FLOAT_EQ(palette[3].w, 0.0f);
    EXPECT_FLOAT_EQ(palette[5].w, 0.0f);
    EXPECT_EQ(MeshSkin::create(Skeleton3D::create({}), {"a"}, {poseA})->getMatrixPaletteSize(), 0);
}

TEST(AnimationCurve, EvaluationModes) {
    const float times[] = {0, 1, 2};
    const float values[] = {0, 0, 0, 10, 10, 10, 30, 30, 30};
    AnimationCurve<3>* curve = AnimationCurve<3>::create(times, values, 3);
    float out[3] = {-1, -1, -1};
    const struct {
        float t;
        int mode;
        float expected;
    } cases[] = {
        {1.5f, AnimationCurve<3>::Linear, 20}, {1.0f, AnimationCurve<3>::Linear, 10},
        {-3.0f, AnimationCurve<3>::Linear, 0}, {2.0f, AnimationCurve<3>::Nearest, 30},
        {9.0f, AnimationCurve<3>::Linear, 30}, {0.5f, AnimationCurve<3>::Nearest, 0},
        {0.75f, AnimationCurve<3>::Nearest, 10},
    };
    for (const auto& c : cases) {
        curve->evaluate(c.t, out, c.mode);
        EXPECT_FLOAT_EQ(out[1], c.expected) << c.t << " mode " << c.mode;
    }
    out[0] = -7;
    curve->evaluate(0.5f, out, AnimationCurve<3>::Callback);
    EXPECT_FLOAT_EQ(out[0], -7.0f);
    curve->evaluateCallback = [](float t, float* o) { o[0] = t * 100; };
    curve->evaluate(0.5f, out, AnimationCurve<3>::Callback);
    EXPECT_FLOAT_EQ(out[0], 50.0f);
    EXPECT_EQ(curve->findKeyIndex(1.5f), 1);
    EXPECT_EQ(curve->findKeyIndex(5.0f), -1);

    const float one[] = {3};
    const float oneValue[] = {1, 2, 3};
    AnimationCurve<3>::create(one, oneValue, 1)->evaluate(100.0f, out, AnimationCurve<3>::Linear);
    EXPECT_FLOAT_EQ(out[2], 3.0f);

    const float quats[] = {0, 0, 0, 1, 0, 0, 1, 0};
    const float qt[] = {0, 1};
    float q[4];
    AnimationCurve<4>::create(qt, quats, 2)->evaluate(0.5f, q, AnimationCurve<4>::QuatSlerp);
    EXPECT_NEAR(q[2], std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(q[3], std::sqrt(0.5f), 1e-5f);
}

TEST(Animation3D, CurvesFromDataAndTheCache) {
    Animation3DData data;
    data.totalTime = 2;
    data.translationKeys["A"] = {{0, Vec3(0, 0, 0)}, {1, Vec3(1, 1, 1)}};
    data.rotationKeys["A"] = {{0, Quaternion()}};
    data.rotationKeys["B"] = {{0, Quaternion()}};
    data.scaleKeys["C"] = {};
    Animation3D animation;
    ASSERT_TRUE(animation.buildCurves(data));
    EXPECT_FLOAT_EQ(animation.getDuration(), 2.0f);
    ASSERT_NE(animation.findBoneCurves("A"), nullptr);
    EXPECT_NE(animation.getBoneCurves("A")->translationCurve, nullptr);
    EXPECT_NE(animation.getBoneCurves("A")->rotationCurve, nullptr);
    EXPECT_EQ(animation.getBoneCurves("B")->translationCurve, nullptr);
    ASSERT_NE(animation.getBoneCurves("C"), nullptr);  // listed without keys: a record without curves
    EXPECT_EQ(animation.getBoneCurves("C")->scaleCurve, nullptr);
    EXPECT_EQ(animation.getBoneCurves("D"), nullptr);
    EXPECT_EQ(animation.getBoneCurves("A")->translationCurve->getCount(), 2);
}

TEST(Animation3D, MakeSharesClipsAndPurgeDropsIdleOnes) {
    Vrn::TestSupport::TempDir dir;
    ModelFiles::Bytes anims;
    anims.u32(2);
    anims.str("idle").f(1).u32(1).str("a").u32(1).f(0).u8(4).floats({1, 1, 1});
    anims.str("jump").f(3).u32(1).str("b").u32(1).f(0).u8(4).floats({2, 2, 2});
    const std::string path = dir.write("clips.c3b", ModelFiles::bundle(0, 4, {{"x", 3, anims}})).string();
    const std::string copy = dir.write("other.c3b", ModelFiles::bundle(0, 4, {{"x", 3, anims}})).string();

    Animation3DCache* cache = Animation3DCache::getInstance();
    Animation3D* idle = Animation3D::make(path, "idle");
    ASSERT_NE(idle, nullptr);
    idle->retain();  // a user
    EXPECT_EQ(Animation3D::make(path, "idle"), idle);
    Animation3D* jump = Animation3D::make(path, "jump");
    Animation3D* other = Animation3D::make(copy, "jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_NE(jump, other);
    EXPECT_EQ(Animation3D::make(path, "swim"), nullptr);
    EXPECT_EQ(Animation3D::make(dir.path().string() + "/missing.c3b", "idle"), nullptr);
    EXPECT_EQ(cache->getAnimation(path + "#jump"), jump);

    ReleasePoolStack::getInstance()->topPool()->drain();
    cache->removeIdleAnimations();
    EXPECT_EQ(cache->getAnimation(path + "#jump"), nullptr);
    EXPECT_EQ(cache->getAnimation(path + "#idle"), idle);
    idle->release();
    cache->removeIdleAnimations();
    EXPECT_EQ(cache->getAnimation(path + "#idle"), nullptr);
}
