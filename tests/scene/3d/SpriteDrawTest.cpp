#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <filesystem>

#include "2d/Camera.h"
#include "3d/Animation3D.h"
#include "3d/AttachNode.h"
#include "3d/Mesh.h"
#include "3d/MeshVertexData.h"
#include "3d/Skeleton3D.h"
#include "3d/Sprite3D.h"
#include "ModelFiles.h"
#include "base/Configuration.h"
#include "base/Director.h"
#include "renderer/GLDriverQuery.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "support/GLContext.h"
#include "support/TempDir.h"

using ModelFiles::Bytes;
using namespace sg;

namespace {

class Driver : public GraphicsDriverQuery {
public:
    explicit Driver(std::string extensions) : extensions_(std::move(extensions)) {}
    const char* getString(uint32_t name) const override { return name == 0x1F03 ? extensions_.c_str() : "test"; }
    int32_t getInteger(uint32_t name) const override { return name == 0x0D33 ? 4096 : 8; }

private:
    std::string extensions_;
};

// A quad over x0..x1 (clip space, y -1..1) with texture coordinates, in text form.
std::string quadModel(float x0, float x1, const std::string& nodes) {
    const std::string X0 = std::to_string(x0), X1 = std::to_string(x1);
    return R"({"version": "0.3",
      "meshes": [{"attributes": [
          {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
          {"size": 2, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_TEX_COORD"}],
        "vertices": [)" +
           X0 + ",-1,0, 0,0, " + X1 + ",-1,0, 1,0, " + X1 + ",1,0, 1,1, " + X0 + R"(,1,0, 0,1],
        "parts": [{"id": "quad", "indices": [0, 1, 2, 0, 2, 3]}, {"id": "second", "indices": [0, 1, 2]}]}],
      "materials": [{"id": "m"}],
      "nodes": )" + nodes +
           "}";
}

const char* kOneNode = R"([{"id": "body", "transform": [], "parts": [{"meshpartid": "quad", "materialid": "m"}]}])";
const char* kTwoNodes = R"([{"id": "left", "transform": [], "parts": [{"meshpartid": "quad", "materialid": "m"}]},
    {"id": "right", "transform": [], "parts": [{"meshpartid": "second", "materialid": "m"}]},
    {"id": "empty", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 3,0,0,1]}])";

// A skinned quad over x -1..0 moved by the bone "root"; its clip "move" slides it right by 1.
std::string skinnedModel() {
    Bytes mesh;
    mesh.u32(1).u32(4);
    mesh.u32(3).str("GL_FLOAT").str("VERTEX_ATTRIB_POSITION");
    mesh.u32(2).str("GL_FLOAT").str("VERTEX_ATTRIB_TEX_COORD");
    mesh.u32(4).str("GL_FLOAT").str("VERTEX_ATTRIB_BLEND_WEIGHT");
    mesh.u32(4).str("GL_FLOAT").str("VERTEX_ATTRIB_BLEND_INDEX");
    mesh.u32(4 * 13);
    const float corners[4][2] = {{-1, -1}, {0, -1}, {0, 1}, {-1, 1}};
    for (const auto& c : corners) mesh.floats({c[0], c[1], 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    mesh.u32(1).str("quad").u32(6);
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) mesh.u16(i);
    mesh.floats({-1, -1, 0, 0, 1, 0});
    Bytes materials;
    materials.u32(1).str("m");
    for (int i = 0; i < 14; ++i) materials.f(0);
    materials.u32(0);
    Bytes nodes;
    nodes.u32(2);
    nodes.str("root").u8(1).matrix().u32(0).u32(0);
    nodes.str("body").u8(0).matrix().u32(1).str("quad").str("m").u32(1).str("root").matrix().u32(0).u32(0);
    Bytes anim;
    anim.str("move").f(1).u32(1).str("root").u32(2);
    anim.f(0).u8(4).floats({0, 0, 0});
    anim.f(1).u8(4).floats({1, 0, 0});
    return ModelFiles::bundle(0, 6,
                              {{"mesh", 34, mesh}, {"mat", 16, materials}, {"nodes", 2, nodes}, {"moveanimation", 3, anim}});
}

class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Configuration::getInstance()->probeGraphicsDriver(Driver(Vrn::TestSupport::GLContext::extensions()));
        director = Director::getInstance();
        GL::resetStateCache();
        renderer = director->getRenderer();
        renderer->initGLView();
        glViewport(0, 0, context.width(), context.height());
        director->loadMatrix(1, Mat4::IDENTITY);
        texture = new Texture2D();
        const uint8_t pixels[16] = {200, 100, 50, 255, 200, 100, 50, 255, 200, 100, 50, 255, 200, 100, 50, 255};
        ASSERT_TRUE(texture->initWithData(pixels, sizeof pixels, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
    }

    void TearDown() override {
        renderer->clean();
        texture->release();
        ReleasePoolStack::getInstance()->topPool()->drain();
        ModelCache::getInstance()->purgeUnreferenced();
        GLProgramStateCache::destroyInstance();
        GLProgramCache::destroyInstance();
        GL::resetStateCache();
    }

    void frame(Node* node) {
        GLboolean mask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(mask);
        node->visitNode(renderer, Mat4::IDENTITY, 1);
        renderer->render();
    }

    std::vector<uint8_t> pixel(int x, int y) const { return context.readPixels(x, y, 1, 1); }

    Vrn::TestSupport::GLContext context{64, 64};
    Vrn::TestSupport::TempDir dir;
    Director* director = nullptr;
    Renderer* renderer = nullptr;
    Texture2D* texture = nullptr;
};

}  // namespace

TEST_F(DrawFixture, TexturedQuadDrawsTexelTimesColourAndRestoresState) {
    Sprite3D* sprite = Sprite3D::create(dir.write("quad.c3t", quadModel(-1, 0, kOneNode)).string());
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->getMeshCount(), 1u);
    EXPECT_EQ(sprite->getMeshAt(0)->getGLProgramState()->getGLProgram(),
              GLProgramCache::getInstance()->getProgram("Shader3DPositionTexture"));
    sprite->applyTexture(texture);
    sprite->setColor(Color3B(255, 128, 255));
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    renderer->clearDrawStats();
    frame(sprite);
    EXPECT_EQ(renderer->getDrawnBatches(), 1u) << (Camera::getVisitingCamera() != nullptr);
    const auto inside = pixel(16, 32);
    EXPECT_NEAR(inside[0], 200, 2);
    EXPECT_NEAR(inside[1], 50, 2);
    EXPECT_NEAR(inside[2], 50, 2);
    EXPECT_EQ(pixel(48, 32)[0], 0);  // outside the quad
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DrawFixture, TransparentMeshesAndModes) {
    Sprite3D* sprite = Sprite3D::create(dir.write("t.c3t", quadModel(-1, 0, kOneNode)).string());
    ASSERT_NE(sprite, nullptr);
    Mesh* mesh = sprite->getMeshAt(0);
    mesh->globalOrder = -5;
    sprite->setOpacity(128);
    sprite->draw(renderer, Mat4::IDENTITY, 0);
    const MeshCommand& command = mesh->getMeshCommand();
    EXPECT_FLOAT_EQ(command.getGlobalOrder(), 0.0f);
    EXPECT_TRUE(command.transparent);
    EXPECT_TRUE(command.is3D);
    EXPECT_TRUE(command.depthWriteEnabled);  // automatic mode follows the mesh, not the opacity
    EXPECT_FLOAT_EQ(command.displayColor.w, 128 / 255.0f);
    mesh->transparent = true;
    sprite->draw(renderer, Mat4::IDENTITY, 0);
    EXPECT_FALSE(command.depthWriteEnabled);
    EXPECT_FALSE(command.cullFaceEnabled);
    sprite->setDepthWriteMode(DepthModeOn, false);
    sprite->forceCullFace(true, true);
    sprite->draw(renderer, Mat4::IDENTITY, 0);
    EXPECT_TRUE(command.depthWriteEnabled);
    EXPECT_TRUE(command.cullFaceEnabled);
    sprite->setOpacity(255);
    mesh->transparent = false;
    sprite->draw(renderer, Mat4::IDENTITY, 0);
    EXPECT_FLOAT_EQ(command.getGlobalOrder(), -5.0f);
    EXPECT_FALSE(command.transparent);
    renderer->clean();
}

TEST_F(DrawFixture, ModelCacheSharesDataAndReadsTheFileOnce) {
    const std::filesystem::path path = dir.write("shared.c3t", quadModel(-1, 0, kOneNode));
    Sprite3D* first = Sprite3D::create(path.string());
    ASSERT_NE(first, nullptr);
    std::filesystem::remove(path);  // a second read would fail now
    Sprite3D* second = Sprite3D::create(path.string());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getVertexDatas()[0], second->getVertexDatas()[0]);
    EXPECT_EQ(first->getMeshAt(0)->getGLProgramState(), second->getMeshAt(0)->getGLProgramState());
    EXPECT_NE(first->getMeshAt(0), second->getMeshAt(0));

    first->retain();
    ReleasePoolStack::getInstance()->topPool()->drain();
    ModelCache::getInstance()->purgeUnreferenced();
    EXPECT_NE(ModelCache::getInstance()->find(path.string()), nullptr);  // still held by a sprite
    first->release();
    ModelCache::getInstance()->purgeUnreferenced();
    EXPECT_EQ(ModelCache::getInstance()->find(path.string()), nullptr);
}

TEST_F(DrawFixture, ExtensionsAndFailures) {
    const std::string model = quadModel(-1, 0, kOneNode);
    EXPECT_EQ(Sprite3D::create(dir.write("m.txt", model).string()), nullptr);
    EXPECT_EQ(Sprite3D::create("a.c"), nullptr);
    EXPECT_EQ(Sprite3D::create(dir.path().string() + "/missing.c3b"), nullptr);
    EXPECT_NE(Sprite3D::create(dir.write("UPPER.C3T", model).string()), nullptr);
    EXPECT_NE(Sprite3D::create(dir.write("tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n").string()), nullptr);
}

TEST_F(DrawFixture, ReloadRemovesEarlierChildrenAndKeepsTheBlend) {
    const std::string path = dir.write("two.c3t", quadModel(-1, 0, kTwoNodes)).string();
    Sprite3D* sprite = Sprite3D::create(path);
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    EXPECT_EQ(sprite->getMeshCount(), 0u);  // every bone-less part of several nodes is a child sprite
    ASSERT_EQ(sprite->getChildCount(), 3u);
    Node* plain = sprite->findChildByName("empty");
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->getParentSpaceTransform().m[12], 3.0f);
    Node* keep = Node::make();
    sprite->attachChild(keep);  // not made by the load: stays

    const BlendFunc additive{1, 1};
    sprite->setBlend(additive);
    ASSERT_TRUE(sprite->initFromFile(path));
    EXPECT_EQ(sprite->getChildCount(), 4u);
    EXPECT_EQ(keep->getParentNodeConst(), sprite);

    const std::string one = dir.write("one.c3t", quadModel(-1, 0, kOneNode)).string();
    ASSERT_TRUE(sprite->initFromFile(one));
    EXPECT_EQ(sprite->getChildCount(), 1u);
    ASSERT_EQ(sprite->getMeshCount(), 1u);
    EXPECT_TRUE(sprite->getMeshAt(0)->getBlend() == additive);

    // Meshes that outlive their sprite no longer call back into it.
    Mesh* mesh = sprite->getMeshAt(0);
    mesh->retain();
    sprite->release();
    ReleasePoolStack::getInstance()->topPool()->drain();
    EXPECT_FALSE(static_cast<bool>(mesh->visibilityCallback));
    mesh->setVisible(false);
    mesh->release();
}

TEST_F(DrawFixture, SkinnedModelLoadsAnimatesAndDraws) {
    const std::string path = dir.write("hero.c3b", skinnedModel()).string();
    Sprite3D* sprite = Sprite3D::create(path);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->getMeshCount(), 1u);
    Mesh* mesh = sprite->getMeshAt(0);
    EXPECT_EQ(mesh->getGLProgramState()->getGLProgram(),
              GLProgramCache::getInstance()->getProgram("Shader3DSkinPositionTexture"));
    ASSERT_NE(mesh->getSkin(), nullptr);
    EXPECT_EQ(mesh->getSkin()->getMatrixPaletteSize(), 3);
    sprite->applyTexture(texture);
    sprite->cullingEnabled = false;

    frame(sprite);
    EXPECT_NEAR(pixel(16, 32)[0], 200, 2);
    EXPECT_EQ(pixel(48, 32)[0], 0);

    Animation3D* clip = Animation3D::make(path, "move");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->getDuration(), 1.0f);
    float t[3];
    clip->getBoneCurves("root")->translationCurve->evaluate(1.0f, t, AnimationCurve<3>::Linear);
    const Vec3 translation(t);
    Bone3D* root = sprite->getSkeleton()->getBoneByName("root");
    root->setBlendState(&translation, nullptr, nullptr, this, 1.0f);
    frame(sprite);
    EXPECT_EQ(pixel(16, 32)[0], 0);
    EXPECT_NEAR(pixel(48, 32)[0], 200, 2);

    // An attach node follows the bone; its inverse world transform undoes its world transform.
    AttachNode* attach = sprite->getAttachNode("root");
    ASSERT_NE(attach, nullptr);
    EXPECT_EQ(sprite->getAttachNode("root"), attach);
    EXPECT_EQ(sprite->getAttachNode("nobody"), nullptr);
    attach->setPosition3D(Vec3(0, 2, 0));
    sprite->setPosition3D(Vec3(0, 0, 5));
    const Mat4 world = attach->getWorldTransform();
    EXPECT_FLOAT_EQ(world.m[12], 1.0f);
    EXPECT_FLOAT_EQ(world.m[13], 2.0f);
    EXPECT_FLOAT_EQ(world.m[14], 5.0f);
    const Mat4 product = world * attach->getInverseWorldTransform();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Mat4::IDENTITY.m[i], 1e-5f) << i;
}

TEST_F(DrawFixture, WorldAndSubtreeBoxes) {
    Sprite3D* sprite = Sprite3D::create(dir.write("box.c3t", quadModel(-1, 0, kOneNode)).string());
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition3D(Vec3(10, 0, 0));
    const AABB& box = sprite->getWorldAABB();
    EXPECT_FLOAT_EQ(box.min.x, 9.0f);
    EXPECT_FLOAT_EQ(box.max.x, 10.0f);
    sprite->getMeshAt(0)->setVisible(false);
    const AABB& empty = sprite->getWorldAABB();
    EXPECT_FLOAT_EQ(empty.min.x, 10.0f);
    EXPECT_FLOAT_EQ(empty.max.x, 10.0f);
    sprite->getMeshAt(0)->setVisible(true);
    const AABB first = sprite->getSubtreeAABB({"a", "b"}, false);
    EXPECT_FLOAT_EQ(first.min.x, 9.0f);
    sprite->getMeshAt(0)->setVisible(false);
    // Same names in another order: the cached box.
    EXPECT_FLOAT_EQ(sprite->getSubtreeAABB({"b", "a"}, false).min.x, 9.0f);
    EXPECT_TRUE(sprite->getSubtreeAABB({"a"}, false).isEmpty());
}

TEST_F(DrawFixture, SpritesOfOneModelBatchTheirMeshes) {
    const std::string path = dir.write("batch.c3t", quadModel(-1, 0, kOneNode)).string();
    Sprite3D* first = Sprite3D::create(path);
    Sprite3D* second = Sprite3D::create(path);
    ASSERT_TRUE(first && second);
    first->applyTexture(texture);
    second->applyTexture(texture);
    MeshCommand& a = first->getMeshAt(0)->getMeshCommand();
    MeshCommand& b = second->getMeshAt(0)->getMeshCommand();
    EXPECT_EQ(a.getMaterialId(), b.getMaterialId());
    Node* root = Node::make();
    root->attachChild(first);
    root->attachChild(second);
    renderer->clearDrawStats();
    frame(root);
    EXPECT_EQ(renderer->getDrawnBatches(), 2u);
    EXPECT_NEAR(pixel(16, 32)[0], 200, 2);
    if (a.getVertexArray() != 0) {
        EXPECT_EQ(b.getVertexArray(), 0u);  // the second drew on the first's bindings
    }
}
