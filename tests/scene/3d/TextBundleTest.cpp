#include <gtest/gtest.h>

#include "3d/Bundle3D.h"
#include "support/TempDir.h"

using namespace sg;

namespace {

const char* kCurrent = R"({
  "version": "0.3",
  "meshes": [{
    "attributes": [
      {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
      {"size": 2, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_TEX_COORD"}],
    "vertices": [0,0,0, 0,0,  2,0,0, 1,0,  2,3,0, 1,1],
    "parts": [
      {"id": "a", "indices": [0, 1, 2]},
      {"id": "b", "indices": [0, 1], "aabb": [1, 2, 3, 4, 5]},
      {"id": "c", "indices": [2], "aabb": [-1, -1, -1, 1, 1, 1]}]
  }],
  "materials": [
    {"id": "m", "textures": [
      {"id": "ignored", "filename": "", "type": "DIFFUSE", "wrapModeU": "REPEAT", "wrapModeV": "CLAMP"},
      {"filename": "alpha.png", "type": "TRANSPARENCY", "wrapModeU": "CLAMP", "wrapModeV": "CLAMP"}]},
    {"id": "plain"}],
  "nodes": [
    {"id": "root", "skeleton": true, "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,5,0,1],
     "children": [{"id": "tip", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,1,0,1]}]},
    {"id": "broken", "transform": [], "parts": [{"meshpartid": "", "materialid": "m"}]},
    {"id": "body", "skeleton": "true", "transform": [],
     "parts": [{"meshpartid": "a", "materialid": "m",
                "bones": [{"node": "root", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-5,0,1]}]}]}],
  "animations": [
    {"id": "run", "length": 1, "bones": []},
    {"id": "run", "length": 4, "bones": [
      {"boneId": "tip", "keyframes": [
        {"keytime": 0, "translation": [0, 1, 0], "rotation": [0, 0, 0, 1]},
        {"keytime": 1, "scale": [2, 2, 2]}]}]}]
})";

const char* kOld = R"({
  "version": [0, 1],
  "mesh": [{
    "attributes": [{"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"}],
    "body": [{"vertexsize": 9, "vertices": [0,0,0, 1,1,1], "indexnum": 3, "indices": [0, 1]}]
  }],
  "material": [{"base": [{"filename": "skin.png"}]}],
  "skin": [
    {"bones": [{"node": "hip", "bindshape": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,-2,1]}]},
    {"id": "origin", "tansform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,9,1],
     "children": [{"id": "hip", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 7,7,7,1]}]}],
  "animation": [{"id": "only", "length": 2, "bones": [{"boneId": "hip"}]}]
})";

}  // namespace

TEST(TextBundle, CurrentLayout) {
    Vrn::TestSupport::TempDir dir;
    Bundle3D bundle;
    ASSERT_TRUE(bundle.load(dir.write("m.c3t", kCurrent).string()));
    EXPECT_FALSE(bundle.isBinary());
    EXPECT_EQ(bundle.getVersion(), "0.3");

    MeshDataList meshes;
    ASSERT_TRUE(bundle.loadMeshDatas(meshes));
    const MeshData& mesh = *meshes.meshes.at(0);
    EXPECT_EQ(mesh.vertexSizeInFloats, 15);
    EXPECT_EQ(mesh.partCount, 3);
    EXPECT_FLOAT_EQ(mesh.partBoxes[0].max.y, 3.0f);  // computed
    EXPECT_FLOAT_EQ(mesh.partBoxes[1].max.x, 2.0f);  // five numbers: computed too
    EXPECT_FLOAT_EQ(mesh.partBoxes[2].min.x, -1.0f);

    MaterialDataList materials;
    ASSERT_TRUE(bundle.loadMaterials(materials));
    ASSERT_EQ(materials.materials.size(), 2u);
    const TextureData& first = materials.materials[0].textures[0];
    EXPECT_EQ(first.filename, "");
    EXPECT_EQ(first.id, "");
    EXPECT_EQ(materials.materials[0].textures[1].filename, dir.path().string() + "/alpha.png");
    EXPECT_TRUE(materials.materials[1].textures.empty());

    NodeDataList nodes;
    EXPECT_FALSE(bundle.loadNodes(nodes));  // "broken" could not be read
    ASSERT_EQ(nodes.skeleton.size(), 1u);
    ASSERT_EQ(nodes.nodes.size(), 1u);  // "body": a string "true" is no skeleton mark
    EXPECT_EQ(nodes.nodes[0]->id, "body");
    EXPECT_TRUE(nodes.nodes[0]->transform.m[0] == 1.0f && nodes.nodes[0]->transform.m[12] == 0.0f);
    EXPECT_FLOAT_EQ(nodes.nodes[0]->models[0]->inverseBindPoses[0].m[13], -5.0f);

    Animation3DData anim;
    ASSERT_TRUE(bundle.loadAnimationData("run", &anim));
    EXPECT_FLOAT_EQ(anim.totalTime, 4.0f);  // the later of the two
    EXPECT_EQ(anim.translationKeys["tip"].size(), 1u);
    EXPECT_EQ(anim.scaleKeys["tip"].size(), 1u);
    EXPECT_FALSE(bundle.loadAnimationData("walk", &anim));
    SkinData skin;
    EXPECT_FALSE(bundle.loadSkinData("", &skin));
}

TEST(TextBundle, OldLayoutAndSkinHierarchy) {
    Vrn::TestSupport::TempDir dir;
    Bundle3D bundle;
    ASSERT_TRUE(bundle.load(dir.write("old.c3t", kOld).string()));
    EXPECT_EQ(bundle.getVersion(), "1.2");
    MeshDataList meshes;
    ASSERT_TRUE(bundle.loadMeshDatas(meshes));
    EXPECT_EQ(meshes.meshes[0]->vertices.size(), 9u);  // missing values stay 0
    EXPECT_EQ(meshes.meshes[0]->partIndices[0], (std::vector<uint16_t>{0, 1, 0}));
    MaterialDataList materials;
    ASSERT_TRUE(bundle.loadMaterials(materials));
    EXPECT_EQ(materials.materials[0].textures[0].filename, dir.path().string() + "/skin.png");

    SkinData skin;
    ASSERT_TRUE(bundle.loadSkinData("", &skin));
    EXPECT_EQ(skin.rootBoneIndex, 1);  // the root is a node bone: skin bone count
    EXPECT_FLOAT_EQ(skin.nodeBoneOrigins[0].m[14], 9.0f);
    EXPECT_EQ(skin.skinBoneOrigins[0].m[12], 0.0f);  // "transform" is not the member read
    NodeDataList nodes;
    ASSERT_TRUE(bundle.loadNodes(nodes));
    EXPECT_EQ(nodes.skeleton[0]->id, "origin");
    EXPECT_EQ(nodes.skeleton[0]->children[0]->id, "hip");
    Animation3DData anim;
    EXPECT_TRUE(bundle.loadAnimationData("", &anim));
    EXPECT_FLOAT_EQ(anim.totalTime, 2.0f);
}

TEST(TextBundle, WrongTypesAreRefusedNotCrashed) {
    Vrn::TestSupport::TempDir dir;
    const char* cases[] = {
        R"({"version": 3})",
        R"([1, 2])",
        "",
    };
    for (const char* text : cases) {
        Bundle3D bundle;
        EXPECT_FALSE(bundle.load(dir.write("bad.c3t", text).string())) << text;
    }
    Bundle3D bundle;
    ASSERT_TRUE(bundle.load(dir.write("odd.c3t", R"({"version": "0.3", "meshes": [{"attributes": 5}],
        "materials": {"id": 1}, "nodes": [{"id": 7}], "skin": [{"bones": "x"}], "animations": [{"id": "a"}]})")
                                .string()));
    MeshDataList meshes;
    MaterialDataList materials;
    NodeDataList nodes;
    SkinData skin;
    Animation3DData anim;
    EXPECT_FALSE(bundle.loadMeshDatas(meshes));
    EXPECT_FALSE(bundle.loadMaterials(materials));
    EXPECT_FALSE(bundle.loadNodes(nodes));
    EXPECT_FALSE(bundle.loadSkinData("", &skin));
    EXPECT_FALSE(bundle.loadAnimationData("a", &anim));
}
