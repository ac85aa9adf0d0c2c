#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "3d/Bundle3D.h"
#include "3d/BundleReader.h"
#include "ModelFiles.h"
#include "support/TempDir.h"

using ModelFiles::Bytes;
using ModelFiles::Section;
using namespace sg;

namespace {

Bytes quadMesh(bool withBox) {
    Bytes b;
    b.u32(1);                                                     // meshes
    b.u32(2);                                                     // attributes
    b.u32(3).str("GL_FLOAT").str("VERTEX_ATTRIB_POSITION");
    b.u32(2).str("GL_FLOAT").str("VERTEX_ATTRIB_TEX_COORD");
    b.u32(20).floats({0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1});
    b.u32(1).str("quad").u32(6);
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) b.u16(i);
    if (withBox) b.floats({-5, -5, -5, 5, 5, 5});
    return b;
}

Bytes materials() {
    Bytes b;
    b.u32(1).str("mat");
    for (int i = 0; i < 14; ++i) b.f(0);
    b.u32(1).str("t").str("tex.png").floats({0, 0, 0, 0}).str("DIFFUSE").str("REPEAT").str("CLAMP");
    return b;
}

Bytes nodes(const std::string& secondMaterial = "mat") {
    Bytes b;
    b.u32(2);
    b.str("root").u8(1).matrix().u32(0);                // skeleton root, no parts
    b.u32(1).str("arm").u8(0).matrix(0, 1, 0).u32(0).u32(0);  // one child bone
    b.str("body").u8(0).matrix().u32(1);
    b.str("quad").str(secondMaterial).u32(2).str("root").matrix().str("arm").matrix(0, -1, 0).u32(0);
    b.u32(0);
    return b;
}

Bytes walkAnimation() {
    Bytes b;
    b.str("walk").f(2.0f).u32(1).str("arm").u32(2);
    b.f(0).u8(0b101).floats({0, 0, 0, 1}).floats({0, 1, 0});
    b.f(2).u8(0b111).floats({0, 0, 1, 0}).floats({2, 2, 2}).floats({0, 3, 0});
    return b;
}

std::string fullModel(uint8_t minor) {
    return ModelFiles::bundle(0, minor,
                              {{"mesh", Bundle3D::MESHES, quadMesh(minor >= 6)},
                               {"materials", Bundle3D::MATERIALS, materials()},
                               {"nodes", Bundle3D::NODE, nodes()},
                               {"walkanimation", Bundle3D::ANIMATIONS, walkAnimation()}});
}

struct BundleFixture : ::testing::Test {
    Vrn::TestSupport::TempDir dir;
    Bundle3D bundle;
    std::string write(const std::string& name, const std::string& bytes) { return dir.write(name, bytes).string(); }
};

}  // namespace

TEST(BundleReader, PartialElementsAndSeeks) {
    const char buffer[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    BundleReader reader;
    uint32_t dst[3] = {0, 0, 0xFFFFFFFF};
    EXPECT_EQ(reader.read(dst, 4, 1), 0);  // not initialised
    EXPECT_FALSE(reader.seek(0, 0));
    reader.init(buffer, 10);
    EXPECT_EQ(reader.read(dst, 4, 0), 0);
    EXPECT_EQ(reader.read(dst, 4, 3), 3);
    EXPECT_EQ(reader.tell(), 10);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(dst)[9], 10);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(dst)[10], 0xFF);  // rest of the partial element untouched
    EXPECT_EQ(reader.read(dst, 4, 1), 0);
    reader.seek(8, 0);
    EXPECT_EQ(reader.read(dst, 4, 1), 1);
    EXPECT_TRUE(reader.seek(0, 2));
    EXPECT_EQ(reader.read(dst, 1, 1), 0);
    EXPECT_FALSE(reader.seek(1, 3));
    EXPECT_EQ(reader.tell(), 10);
    // A partial element is not a value: the checked read refuses it.
    reader.seek(8, 0);
    uint32_t value = 0;
    EXPECT_FALSE(reader.readValue(&value));
}

TEST(BundleReader, Strings) {
    Bytes b;
    b.u32(0).str("abc").u32(100).data += "xy";
    BundleReader reader;
    reader.init(b.data.data(), static_cast<int64_t>(b.data.size()));
    EXPECT_EQ(reader.readString(), "");
    EXPECT_EQ(reader.tell(), 4);
    EXPECT_EQ(reader.readString(), "abc");
    const int64_t before = reader.tell();
    EXPECT_EQ(reader.readString(), "");  // longer than what remains
    EXPECT_EQ(reader.tell(), before + 4);
    float m[16];
    reader.init(b.data.data(), 63);
    EXPECT_FALSE(reader.readMatrix(m));
}

TEST_F(BundleFixture, HeaderOnlyFileLoadsButHasNoSections) {
    const std::string path = write("empty.c3b", ModelFiles::bundle(0, 5, {}));
    ASSERT_TRUE(bundle.load(path));
    EXPECT_EQ(bundle.getVersion(), "0.5");
    MeshDataList meshes;
    MaterialDataList materials;
    NodeDataList nodes;
    SkinData skin;
    Animation3DData animation;
    EXPECT_FALSE(bundle.loadMeshDatas(meshes));
    EXPECT_FALSE(bundle.loadMaterials(materials));
    EXPECT_FALSE(bundle.loadSkinData("", &skin));
    EXPECT_FALSE(bundle.loadAnimationData("", &animation));
    EXPECT_TRUE(bundle.loadNodes(nodes));
}

TEST_F(BundleFixture, RefusedFilesKeepNoPath) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"bad.c3b", std::string("C3X\0\0\5\0\0\0\0", 10)},
        {"short.c3b", std::string("C3B\0\0", 5)},
        {"table.c3b", ModelFiles::bundle(0, 5, {{"a", 34, {}}, {"", 16, {}}})},
        // a reference count far beyond what the file could hold
        {"count.c3b", std::string("C3B\0\0\5\xff\xff\xff\x7f", 10)},
        {"text.c3t", "{ not json"},
        {"model.obj", "v 0 0 0"},
    };
    for (const auto& c : cases) {
        const std::string path = write(c.name, c.bytes);
        EXPECT_FALSE(bundle.load(path)) << c.name;
        EXPECT_EQ(bundle.getPath(), "") << c.name;
    }
    EXPECT_FALSE(bundle.load(""));
    EXPECT_FALSE(bundle.load(".c3"));
}

TEST_F(BundleFixture, ReadsAWholeModel) {
    const std::string path = write("Hero.C3B", fullModel(6));
    ASSERT_TRUE(bundle.load(path));
    EXPECT_TRUE(bundle.load(path));  // same path: nothing read again
    EXPECT_EQ(bundle.getModelDirectory(), dir.path().string() + "/");

    MeshDataList meshes;
    ASSERT_TRUE(bundle.loadMeshDatas(meshes));
    ASSERT_EQ(meshes.meshes.size(), 1u);
    const MeshData& mesh = *meshes.meshes[0];
    EXPECT_EQ(mesh.vertexSizeInFloats, 20);
    EXPECT_EQ(mesh.attributeCount, 2);
    EXPECT_EQ(mesh.attributes[1].attribute, 2);
    EXPECT_EQ(mesh.attributes[1].sizeInBytes, 8);
    EXPECT_EQ(mesh.partCount, 1);
    EXPECT_EQ(mesh.partIds[0], "quad");
    EXPECT_EQ(mesh.partIndices[0], (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_FLOAT_EQ(mesh.partBoxes[0].max.x, 5.0f);  // read from the file in this version

    MaterialDataList materialList;
    ASSERT_TRUE(bundle.loadMaterials(materialList));
    ASSERT_EQ(materialList.materials.size(), 1u);
    const TextureData& texture = materialList.materials[0].textures[0];
    EXPECT_EQ(texture.filename, dir.path().string() + "/tex.png");
    EXPECT_EQ(texture.usage, DIFFUSE);
    EXPECT_EQ(texture.wrapModeU, 10497u);
    EXPECT_EQ(texture.wrapModeV, 33071u);

    NodeDataList nodeList;
    ASSERT_TRUE(bundle.loadNodes(nodeList));
    ASSERT_EQ(nodeList.skeleton.size(), 1u);
    ASSERT_EQ(nodeList.nodes.size(), 1u);
    EXPECT_EQ(nodeList.skeleton[0]->children[0]->id, "arm");
    EXPECT_FLOAT_EQ(nodeList.skeleton[0]->children[0]->transform.m[13], 1.0f);
    const ModelData& part = *nodeList.nodes[0]->models[0];
    EXPECT_EQ(part.bones, (std::vector<std::string>{"root", "arm"}));
    EXPECT_FLOAT_EQ(part.inverseBindPoses[1].m[13], -1.0f);

    Animation3DData animation;
    ASSERT_TRUE(bundle.loadAnimationData("walk", &animation));
    EXPECT_FLOAT_EQ(animation.totalTime, 2.0f);
    ASSERT_EQ(animation.rotationKeys["arm"].size(), 2u);
    ASSERT_EQ(animation.translationKeys["arm"].size(), 2u);
    ASSERT_EQ(animation.scaleKeys["arm"].size(), 1u);  // the first key has no scale
    EXPECT_FLOAT_EQ(animation.translationKeys["arm"][1].value.y, 3.0f);
    EXPECT_FLOAT_EQ(animation.scaleKeys["arm"][0].keyTime, 2.0f);
    // Found only under the name with "animation" appended.
    EXPECT_FALSE(bundle.loadAnimationData("run", &animation));
    EXPECT_TRUE(animation.rotationKeys.empty());
}

TEST_F(BundleFixture, BoxesComputedInVersionFive) {
    ASSERT_TRUE(bundle.load(write("m.c3b", fullModel(5))));
    MeshDataList meshes;
    ASSERT_TRUE(bundle.loadMeshDatas(meshes));
    EXPECT_FLOAT_EQ(meshes.meshes[0]->partBoxes[0].max.x, 1.0f);
    EXPECT_FLOAT_EQ(meshes.meshes[0]->partBoxes[0].min.y, 0.0f);
}

TEST_F(BundleFixture, FailedNodeRecordIsDroppedAndReported) {
    const std::string file = ModelFiles::bundle(0, 6, {{"nodes", Bundle3D::NODE, nodes("")}});
    ASSERT_TRUE(bundle.load(write("n.c3b", file)));
    NodeDataList list;
    EXPECT_FALSE(bundle.loadNodes(list));
    EXPECT_EQ(list.skeleton.size(), 1u);  // the readable record stays
    EXPECT_TRUE(list.nodes.empty());
}

TEST_F(BundleFixture, NodeCountBeyondTheFileEndsTheSectionAtOnce) {
    // Version 0.6, one node section whose count is 0xFFFFFFFF, then three bytes of a record.
    const std::string file("C3B\0\x00\x06\x01\x00\x00\x00\x01\x00\x00\x00n\x02\x00\x00\x00\x17\x00\x00\x00"
                           "\xff\xff\xff\xff\x01\x00\x00",
                           30);
    ASSERT_TRUE(bundle.load(write("hang.c3b", file)));
    NodeDataList list;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(bundle.loadNodes(list));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(list.nodes.empty() && list.skeleton.empty());

    // A count the bytes could hold, with a record that fails: nothing after it is read.
    Bytes body = nodes("");
    body.str("late").u8(0).matrix().u32(0).u32(0);
    body.data.replace(0, 4, std::string("\x03\x00\x00\x00", 4));
    ASSERT_TRUE(bundle.load(write("late.c3b", ModelFiles::bundle(0, 6, {{"nodes", Bundle3D::NODE, body}}))));
    NodeDataList partial;
    EXPECT_FALSE(bundle.loadNodes(partial));
    EXPECT_EQ(partial.skeleton.size(), 1u);
    EXPECT_TRUE(partial.nodes.empty()) << "no record is read past a failed one";
}

TEST_F(BundleFixture, EveryTruncationFailsTheMeshRead) {
    const std::string whole = ModelFiles::bundle(0, 6, {{"mesh", Bundle3D::MESHES, quadMesh(true)}});
    // Cut the file anywhere inside the mesh section: the read must fail, never half-succeed.
    const std::size_t sectionStart = whole.size() - quadMesh(true).data.size();
    for (std::size_t cut = sectionStart + 1; cut < whole.size(); ++cut) {
        Bundle3D b;
        ASSERT_TRUE(b.load(write("cut" + std::to_string(cut) + ".c3b", whole.substr(0, cut))));
        MeshDataList meshes;
        EXPECT_FALSE(b.loadMeshDatas(meshes)) << "cut at " << cut;
        EXPECT_TRUE(meshes.meshes.empty());
    }
}

TEST_F(BundleFixture, HugeCountsFailWithoutAllocating) {
    Bytes mesh;
    mesh.u32(1).u32(1).u32(3).str("GL_FLOAT").str("VERTEX_ATTRIB_POSITION").u32(0x7FFFFFFF).f(1);
    Bytes anim;
    anim.str("a").f(1).u32(1).str("bone").u32(0x40000000).f(0);
    const std::string file = ModelFiles::bundle(0, 5, {{"m", Bundle3D::MESHES, mesh}, {"a", Bundle3D::ANIMATIONS, anim}});
    ASSERT_TRUE(bundle.load(write("huge.c3b", file)));
    MeshDataList meshes;
    EXPECT_FALSE(bundle.loadMeshDatas(meshes));
    Animation3DData data;
    EXPECT_FALSE(bundle.loadAnimationData("", &data));
}

TEST_F(BundleFixture, VersionFourAnimationSectionPicksByName) {
    Bytes anims;
    anims.u32(2);
    anims.str("idle").f(1).u32(1).str("a").u32(1).f(0).u8(4).floats({1, 1, 1});
    anims.str("jump").f(3).u32(1).str("b").u32(1).f(0).u8(4).floats({2, 2, 2});
    const std::string file = ModelFiles::bundle(0, 4, {{"x", Bundle3D::ANIMATIONS, anims}});
    ASSERT_TRUE(bundle.load(write("v4.c3b", file)));
    Animation3DData data;
    ASSERT_TRUE(bundle.loadAnimationData("jump", &data));
    EXPECT_FLOAT_EQ(data.totalTime, 3.0f);
    EXPECT_EQ(data.translationKeys.count("a"), 0u);
    EXPECT_EQ(data.translationKeys["b"].size(), 1u);
    EXPECT_FALSE(bundle.loadAnimationData("swim", &data));
    EXPECT_TRUE(data.translationKeys.empty());
}

TEST_F(BundleFixture, OldVersionsBuildNodesFromTheSkin) {
    Bytes mesh;
    mesh.u32(2).u32(0).u32(3).u32(3).u32(3);  // position (usage 0), normal (usage 3)
    mesh.u32(6).floats({0, 0, 0, 0, 0, 1}).u32(1).u16(0);
    Bytes material;
    material.u32(3).str("a.png").str("").str("c.png");
    Bytes skin;
    skin.str("").matrix().u32(2).str("hip").matrix().str("leg").matrix();
    skin.str("root").matrix(0, 0, 1);  // root is a node bone
    skin.u32(2).str("hip").str("root").matrix(0, 2, 0).str("leg").str("hip").matrix(0, 3, 0);
    const std::string file = ModelFiles::bundle(
        0, 2, {{"m", Bundle3D::MESHES, mesh}, {"t", Bundle3D::MATERIALS, material}, {"s", Bundle3D::SKIN, skin}});
    ASSERT_TRUE(bundle.load(write("old.c3b", file)));
    MeshDataList meshes;
    ASSERT_TRUE(bundle.loadMeshDatas(meshes));
    EXPECT_EQ(meshes.meshes[0]->attributes[1].attribute, 6);
    EXPECT_EQ(meshes.meshes[0]->partCount, 0);
    EXPECT_EQ(meshes.meshes[0]->partIndices.size(), 1u);

    MaterialDataList materials;
    EXPECT_TRUE(bundle.loadMaterials(materials));  // the empty name ends the list early
    EXPECT_EQ(materials.materials.size(), 1u);

    SkinData data;
    ASSERT_TRUE(bundle.loadSkinData("", &data));
    EXPECT_EQ(data.rootBoneIndex, 2);
    EXPECT_EQ(data.boneIndex("root"), 2);
    EXPECT_EQ(data.boneChildren[2], std::vector<int32_t>{0});

    NodeDataList nodes;
    ASSERT_TRUE(bundle.loadNodes(nodes));
    ASSERT_EQ(nodes.skeleton.size(), 1u);
    EXPECT_EQ(nodes.skeleton[0]->id, "root");
    EXPECT_FLOAT_EQ(nodes.skeleton[0]->transform.m[14], 1.0f);
    EXPECT_EQ(nodes.skeleton[0]->children[0]->children[0]->id, "leg");
    ASSERT_EQ(nodes.nodes.size(), 1u);
    EXPECT_EQ(nodes.nodes[0]->models[0]->bones, (std::vector<std::string>{"hip", "leg"}));
}

TEST(BundleNames, Tables) {
    EXPECT_EQ(Bundle3D::parseGLType("CLAMP"), 33071u);
    EXPECT_EQ(Bundle3D::parseGLType("clamp"), 0u);
    EXPECT_EQ(Bundle3D::parseTextureUsage(""), UNRECOGNIZED);
    EXPECT_EQ(Bundle3D::parseTextureUsage("TRANSPARENCY"), TRANSPARENCY);
    EXPECT_EQ(Bundle3D::parseAttribute("VERTEX_ATTRIB_TEX_COORD3"), 5);
    try {
        Bundle3D::parseAttribute("VERTEX_ATTRIB_BOGUS");
        FAIL() << "no assertion";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid attribute type = 'VERTEX_ATTRIB_BOGUS'");
    }
    EXPECT_TRUE(Bundle3D::calculateAABB({0, 1, 2}, 12, {}).isEmpty());
    const AABB box = Bundle3D::calculateAABB({0, 1, 2, 4, 5, 6}, 12, {0, 1, 7});
    EXPECT_FLOAT_EQ(box.min.y, 1.0f);
    EXPECT_FLOAT_EQ(box.max.z, 6.0f);
}

TEST(ModelRecords, ResetsAndBoneIndexes) {
    auto* node = new NodeData();
    auto* child = new NodeData();
    child->children.push_back(new NodeData());
    child->models.push_back(new ModelData());
    node->children.push_back(child);
    node->reset();
    EXPECT_TRUE(node->children.empty());
    delete node;

    SkinData skin;
    skin.addSkinBoneName("a");
    skin.addSkinBoneName("a");
    skin.addNodeBoneName("n");
    EXPECT_EQ(skin.skinBoneNames.size(), 1u);
    EXPECT_EQ(skin.boneIndex("n"), 1);
    EXPECT_EQ(skin.boneIndex("x"), -1);
    skin.rootBoneIndex = 3;
    skin.reset();
    EXPECT_EQ(skin.rootBoneIndex, -1);
}
