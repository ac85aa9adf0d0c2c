#include <gtest/gtest.h>

#include "3d/Bundle3D.h"
#include "3d/ObjLoader.h"
#include "support/TempDir.h"

using namespace sg;

TEST(ObjReader, FacesNegativeIndicesAndSharing) {
    Vrn::TestSupport::TempDir dir;
    const std::string path = dir.write("m.obj",
                                       "# quad\r\n"
                                       "v 0 0 0\r\nv 1 0 0\r\nv 1 1 0\r\nv 0 1 0\r\n"
                                       "f 1 2 3 4\r\n"
                                       "f -4 -3 -2\r\n"
                                       "f 1 2\r\n"
                                       "o second\n"
                                       "g\n"
                                       "g a b\n"
                                       "vn 0 0 1\nvn 1 0 0\nvt 0 0\n"
                                       "f 1/1/1 1/1/2 1//1 1/1/1\n")
                                 .string();
    ObjModel model;
    EXPECT_EQ(loadObjModel(model, path, nullptr), "");
    ASSERT_EQ(model.shapes.size(), 2u);
    EXPECT_EQ(model.shapes[0].name, "");
    EXPECT_EQ(model.shapes[0].indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 0, 1, 2}));
    EXPECT_EQ(model.shapes[1].name, "a");
    // 1/1/1, 1/1/2 and 1//1 are three vertices; 1/1/1 again reuses the first.
    EXPECT_EQ(model.shapes[1].indices, (std::vector<uint16_t>{4, 5, 6, 4, 6, 4}));
    EXPECT_EQ(model.positions.size(), 21u);
    EXPECT_EQ(model.normals.size(), 9u);  // only the corners with normals
    EXPECT_EQ(model.texCoords.size(), 4u);
}

TEST(ObjReader, MaterialsAndMissingFiles) {
    Vrn::TestSupport::TempDir dir;
    dir.write("lib.mtl", "newmtl red\nKa 0.5\nKd 1 0 0\nmap_Kd tex/a.png\r\nillum 2\nfoo bar baz\nnewmtl red\nKd 0 1 0\n");
    const std::string path =
        dir.write("m.obj", "mtllib lib.mtl\nv 0 0 0\nusemtl red\nf 1 1 1\ng next\nusemtl blue\nf 1 1 1\n").string();
    ObjModel model;
    EXPECT_EQ(loadObjModel(model, path, (dir.path().string() + "/").c_str()), "");
    ASSERT_EQ(model.shapes.size(), 2u);
    const ObjMaterial& red = model.shapes[0].material;
    EXPECT_EQ(red.diffuseTexture, "tex/a.png");
    EXPECT_FLOAT_EQ(red.ambient[0], 0.5f);
    EXPECT_FLOAT_EQ(red.ambient[1], 0.0f);
    EXPECT_FLOAT_EQ(red.diffuse[0], 1.0f);  // the first "red" is kept
    EXPECT_EQ(red.illum, 2);
    EXPECT_EQ(red.otherParameters.at("foo"), "bar baz");
    EXPECT_EQ(model.shapes[1].material.diffuseTexture, "");

    std::map<std::string, ObjMaterial> materials;
    EXPECT_EQ(loadObjMaterials(materials, "missing.mtl", nullptr), "");
    EXPECT_EQ(materials.size(), 1u);  // the default material under the empty name
    EXPECT_EQ(loadObjModel(model, dir.path().string() + "/none.obj", nullptr), "");
    EXPECT_TRUE(model.shapes.empty());
}

TEST(ObjReader, BadCornersAndTooManyVerticesAreRefused) {
    Vrn::TestSupport::TempDir dir;
    const char* cases[] = {
        "v 0 0 0\nf 1 2 3\n",
        "v 0 0 0\nf -2 1 1\n",
        "v 0 0 0\nf 1/5 1 1\n",
        "v 0 0 0\nvn 0 0 1\nf 1//2 1 1\n",
    };
    for (const char* text : cases) {
        ObjModel model;
        EXPECT_NE(loadObjModel(model, dir.write("bad.obj", text).string(), nullptr), "") << text;
        EXPECT_TRUE(model.shapes.empty());
    }
    // 65,537 distinct vertices do not fit 16-bit indices.
    std::string big;
    big.reserve(2'000'000);
    for (int i = 0; i < 65537; ++i) big += "v " + std::to_string(i) + " 0 0\n";
    for (int i = 1; i + 2 <= 65537; i += 3)
        big += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";
    big += "f 65535 65536 65537\n";
    ObjModel model;
    EXPECT_NE(loadObjModel(model, dir.write("big.obj", big).string(), nullptr), "");
    MeshDataList meshes;
    MaterialDataList materials;
    NodeDataList nodes;
    EXPECT_FALSE(Bundle3D::loadObj(meshes, materials, nodes, dir.path().string() + "/big.obj"));
    EXPECT_TRUE(meshes.meshes.empty());
}

TEST(ObjImport, ShapesBecomePartsMaterialsAndNodes) {
    Vrn::TestSupport::TempDir dir;
    dir.write("lib.mtl", "newmtl wood\nmap_Kd wood.png\n");
    const std::string path = dir.write("two.obj",
                                       "mtllib lib.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                                       "o left\nusemtl wood\nf 1/1 2/2 3/3\no right\nusemtl none\nf 3/3 2/2 1/1\n")
                                 .string();
    MeshDataList meshes;
    MaterialDataList materials;
    NodeDataList nodes;
    ASSERT_TRUE(Bundle3D::loadObj(meshes, materials, nodes, path));
    ASSERT_EQ(meshes.meshes.size(), 1u);
    const MeshData& mesh = *meshes.meshes[0];
    EXPECT_EQ(mesh.getStride(), 20);
    EXPECT_EQ(mesh.partIds, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(mesh.vertexSizeInFloats, 0);
    ASSERT_EQ(materials.materials.size(), 2u);
    EXPECT_EQ(materials.materials[0].textures[0].filename, dir.path().string() + "/wood.png");
    EXPECT_EQ(materials.materials[1].textures[0].filename, "");
    EXPECT_EQ(materials.materials[1].textures[0].wrapModeU, 33071u);
    ASSERT_EQ(nodes.nodes.size(), 2u);
    EXPECT_EQ(nodes.nodes[1]->id, "right");
    EXPECT_EQ(nodes.nodes[1]->models[0]->meshPartId, "1");
    EXPECT_FLOAT_EQ(mesh.partBoxes[0].max.y, 1.0f);

    ASSERT_TRUE(Bundle3D::loadObj(meshes, materials, nodes, dir.write("empty.obj", "").string()));
    EXPECT_TRUE(meshes.meshes[0]->attributes.empty());
    EXPECT_TRUE(nodes.nodes.empty());
}
