#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "3d/Bundle3DData.h"
#include "3d/Mesh.h"
#include "3d/MeshVertexData.h"
#include "3d/Skeleton3D.h"
#include "3d/Sprite3D.h"
#include "3d/VertexBuffer.h"
#include "base/Director.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "support/GLContext.h"
#include "support/TempDir.h"

using namespace sg;

namespace {

struct MeshFixture : ::testing::Test {
    void SetUp() override {
        Director::getInstance();
        GL::resetStateCache();
        record.attributes = {{3, GL_FLOAT, 0, 12}};
        record.vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        record.partIndices = {{0, 1, 2}, {0, 1, 7}};
        record.partIds = {"tri", "bad"};
        data = MeshVertexData::create(record);
        data->retain();
    }
    void TearDown() override {
        data->release();
        ReleasePoolStack::getInstance()->topPool()->drain();
        GLProgramStateCache::destroyInstance();
        GLProgramCache::destroyInstance();
    }

    Vrn::TestSupport::GLContext context{16, 16};
    MeshData record;
    MeshVertexData* data = nullptr;
};

NodeData* bone(const std::string& id, float tx, std::vector<NodeData*> children = {}) {
    auto* node = new NodeData();
    node->id = id;
    Mat4::translationMatrix(tx, 0, 0, &node->transform);
    node->children = std::move(children);
    return node;
}

}  // namespace

TEST_F(MeshFixture, MaterialIdFollowsItsInputs) {
    Mesh* mesh = Mesh::create("m", data->findIndexData("tri"), nullptr);
    EXPECT_EQ(mesh->getIndexCount(), 3);
    EXPECT_EQ(mesh->getIndexFormat(), 0x1403u);
    EXPECT_EQ(mesh->getVertexStride(), 12);
    EXPECT_EQ(mesh->getAttributeCount(), 1);
    const uint32_t none = mesh->getMeshCommand().getMaterialId();
    mesh->setBlend({1, 1});
    EXPECT_EQ(mesh->getMeshCommand().getMaterialId(), none);  // no program state yet
    mesh->setGLProgramState(GLProgramState::create(GLProgramCache::getInstance()->getProgram("Shader3DPosition")));
    const uint32_t first = mesh->getMeshCommand().getMaterialId();
    EXPECT_NE(first, none);
    EXPECT_TRUE(mesh->getMeshCommand().cullFaceEnabled);
    mesh->setBlend({1, 1});
    EXPECT_EQ(mesh->getMeshCommand().getMaterialId(), first);
    mesh->setBlend({1, 0x303});
    EXPECT_NE(mesh->getMeshCommand().getMaterialId(), first);

    int calls = 0;
    mesh->visibilityCallback = [&calls]() { ++calls; };
    mesh->setVisible(true);
    mesh->setVisible(false);
    EXPECT_EQ(calls, 1);
}

TEST_F(MeshFixture, PartsNamingMissingVerticesDrawNothing) {
    MeshIndexData* bad = data->findIndexData("bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->getIndexBuffer(), nullptr);
    Mesh* mesh = Mesh::create("bad", bad, nullptr);
    EXPECT_EQ(mesh->getIndexCount(), 0);
    EXPECT_EQ(mesh->getIndexBufferName(), 0u);
}

TEST_F(MeshFixture, SkinnedBoxIsMovedByTheTopSkinBone) {
    NodeDataList records;
    // root(+100) -> pelvis(+10) -> jt_hips_bind(+1)
    records.skeleton = {bone("root", 100, {bone("pelvis", 10, {bone("jt_hips_bind", 1)})})};
    Skeleton3D* skeleton = Skeleton3D::create(records.skeleton);
    skeleton->updateBoneMatrices();
    MeshIndexData* tri = data->findIndexData("tri");

    // pelvis is a skin bone too: the climb ends there (its parent "root" is no skin bone).
    Mesh* mesh = Mesh::create("m", tri, MeshSkin::create(skeleton, {"jt_hips_bind", "pelvis"}, {Mat4(), Mat4()}));
    EXPECT_FLOAT_EQ(mesh->getAABB().min.x, 110.0f);
    // Without "jt_hips_bind" the first bone is taken.
    mesh = Mesh::create("m", tri, MeshSkin::create(skeleton, {"root"}, {Mat4()}));
    EXPECT_FLOAT_EQ(mesh->getAABB().min.x, 100.0f);
    // No bones: the part's own box.
    mesh = Mesh::create("m", tri, MeshSkin::create(skeleton, {"ghost"}, {Mat4()}));
    EXPECT_FLOAT_EQ(mesh->getAABB().min.x, 0.0f);
}

TEST_F(MeshFixture, AsyncLoadCompletion) {
    Sprite3D* sprite = new Sprite3D();
    int calls = 0;
    Sprite3D::AsyncLoadParam failed;
    failed.afterLoadCallback = [&calls](Sprite3D*, void* param) { calls += *static_cast<int*>(param); };
    int one = 1;
    failed.callbackParam = &one;
    sprite->retain();  // what the loader's caller took
    sprite->afterAsyncLoad(&failed);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sprite->getMeshCount(), 0u);

    Sprite3D::AsyncLoadParam loaded;
    loaded.afterLoadCallback = failed.afterLoadCallback;
    loaded.callbackParam = &one;
    loaded.result = true;
    loaded.modelPath = "async-model.c3t";
    loaded.meshDatas = new MeshDataList();
    loaded.meshDatas->meshes.push_back(new MeshData(record));
    loaded.materialDatas = new MaterialDataList();
    loaded.nodeDatas = new NodeDataList();
    auto* node = new NodeData();
    node->id = "n";
    auto* part = new ModelData();
    part->meshPartId = "tri";
    node->models.push_back(part);
    loaded.nodeDatas->nodes.push_back(node);
    sprite->retain();
    sprite->afterAsyncLoad(&loaded);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sprite->getMeshCount(), 1u);
    EXPECT_EQ(loaded.nodeDatas, nullptr);  // taken by the cache
    EXPECT_NE(ModelCache::getInstance()->find("async-model.c3t"), nullptr);
    sprite->release();
    ReleasePoolStack::getInstance()->topPool()->drain();
    ModelCache::getInstance()->purgeUnreferenced();
    EXPECT_EQ(ModelCache::getInstance()->find("async-model.c3t"), nullptr);
}
