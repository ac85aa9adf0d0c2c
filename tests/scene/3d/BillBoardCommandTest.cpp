#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>

#include "2d/Camera.h"
#include "3d/BillBoard.h"
#include "3d/MeshCommand.h"
#include "base/Director.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "support/GLContext.h"

using namespace sg;

namespace {

class Owner : public Ref {};

struct BillBoardFixture : ::testing::Test {
    void SetUp() override {
        Director::getInstance();
        GL::resetStateCache();
        texture = new Texture2D();
        const uint8_t pixels[16] = {};
        ASSERT_TRUE(texture->initWithData(pixels, sizeof pixels, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
        camera = Camera::make();
        camera->retain();
        camera->setPosition3D(Vec3(0, 0, 0));
        camera->setRotation3D(Vec3(0, 0, 0));
        Camera::setVisitingCamera(camera);
    }
    void TearDown() override {
        Camera::setVisitingCamera(nullptr);
        Director::getInstance()->getRenderer()->clean();
        camera->release();
        texture->release();
        ReleasePoolStack::getInstance()->topPool()->drain();
        GLProgramStateCache::destroyInstance();
        GLProgramCache::destroyInstance();
    }

    // The billboard's model-view after a visit.
    Mat4 visit(BillBoard* billboard) {
        billboard->visitNode(Director::getInstance()->getRenderer(), Mat4::IDENTITY, 1);
        Mat4 m = billboard->getModelView();
        Mat4 anchor;
        Mat4::translationMatrix(1, 1, 0, &anchor);  // back to the anchor point
        return m * anchor;
    }

    Vrn::TestSupport::GLContext context{16, 16};
    Texture2D* texture = nullptr;
    Camera* camera = nullptr;
};

void expectColumn(const Mat4& m, int c, float x, float y, float z) {
    EXPECT_NEAR(m.m[4 * c], x, 1e-5f) << "column " << c;
    EXPECT_NEAR(m.m[4 * c + 1], y, 1e-5f) << "column " << c;
    EXPECT_NEAR(m.m[4 * c + 2], z, 1e-5f) << "column " << c;
}

}  // namespace

TEST_F(BillBoardFixture, FacesTheCameraPosition) {
    const Mat4 cameraWorld = camera->getWorldTransform();
    ASSERT_NEAR(cameraWorld.m[12], 0.0f, 1e-6f);
    BillBoard* billboard = BillBoard::create(texture);
    billboard->setPosition3D(Vec3(0, 0, -10));
    billboard->setRotationDegrees(45.0f);  // the node's own rotation does not show
    billboard->setGlobalOrder(5);
    const Mat4 m = visit(billboard);
    expectColumn(m, 0, 1, 0, 0);
    expectColumn(m, 1, 0, 1, 0);
    expectColumn(m, 2, 0, 0, 1);
    EXPECT_NEAR(m.m[14], -10.0f, 1e-5f);

    // At the camera's own position: the camera's third column is the direction.
    billboard->setPosition3D(Vec3(0, 0, 0));
    expectColumn(visit(billboard), 2, 0, 0, -1);
}

TEST_F(BillBoardFixture, ParallelModeAndScale) {
    BillBoard* a = BillBoard::create(texture, BillBoard::ParallelToViewPlane);
    BillBoard* b = BillBoard::create(texture, BillBoard::ParallelToViewPlane);
    a->setPosition3D(Vec3(5, 3, -10));
    b->setPosition3D(Vec3(-7, 1, -20));
    b->setHorizontalScale(2.0f);
    const Mat4 ma = visit(a), mb = visit(b);
    for (int c = 1; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(ma.m[4 * c + r], mb.m[4 * c + r], 1e-5f);
    expectColumn(mb, 0, 2, 0, 0);  // the x scale along the camera's x axis
}

TEST_F(BillBoardFixture, QueuesTransparent3DAtOrderZero) {
    BillBoard* billboard = BillBoard::create(texture);
    billboard->setPosition3D(Vec3(0, 0, -10));
    billboard->setGlobalOrder(5);
    Renderer* renderer = Director::getInstance()->getRenderer();
    const std::size_t before = renderer->queuedCommandCount();
    billboard->visitNode(renderer, Mat4::IDENTITY, 1);
    EXPECT_EQ(renderer->queuedCommandCount(), before + 1);
    // The billboard's command is the sprite's own quad command.
    struct Peek : BillBoard {
        static const QuadCommand& command(BillBoard* b) { return b->*(&Peek::drawCommand); }
    };
    const QuadCommand& command = Peek::command(billboard);
    EXPECT_FLOAT_EQ(command.getGlobalOrder(), 0.0f);
    EXPECT_TRUE(command.transparent);
    EXPECT_TRUE(command.is3D);
}

TEST(MeshCommandState, SetTransparentAndDepthWrite) {
    MeshCommand command;
    EXPECT_EQ(command.getKind(), RenderCommand::Mesh);
    command.setTransparent(true);
    EXPECT_FALSE(command.depthWriteEnabled);
    EXPECT_TRUE(command.skipBatching);
    command.setDepthWrite(true);
    command.setTransparent(true);
    EXPECT_TRUE(command.depthWriteEnabled);
    command.setDepthWrite(false);
    command.setTransparent(true);
    EXPECT_FALSE(command.depthWriteEnabled);
    MeshCommand a, b;
    a.genMaterialId(1, nullptr, 2, 3, {1, 0});
    b.genMaterialId(1, nullptr, 2, 3, {1, 0});
    EXPECT_EQ(a.materialId, b.materialId);
    b.genMaterialId(1, nullptr, 2, 3, {1, 1});
    EXPECT_NE(a.materialId, b.materialId);
}

TEST(MeshCommandState, DrawsWithItsStateAndPutsTheFrameStateBack) {
    Vrn::TestSupport::GLContext context{16, 16};
    Director::getInstance();
    GL::resetStateCache();
    GLProgramState* state = GLProgramState::create(GLProgramCache::getInstance()->getProgram("Shader3DPosition"));
    ASSERT_NE(state, nullptr);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    const float vertices[9] = {-1, -1, 0, 1, -1, 0, 0, 1, 0};
    const uint16_t indices[3] = {0, 1, 2};
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    state->setVertexAttribPointer("a_position", 3, GL_FLOAT, false, 12, nullptr);

    const struct {
        bool polygonOffsetOn;
        bool scissorOn;
        float offset;
    } cases[] = {{false, false, 0.0f}, {true, true, 0.0f}, {false, true, 2.0f}};
    for (const auto& c : cases) {
        (c.polygonOffsetOn ? glEnable : glDisable)(GL_POLYGON_OFFSET_FILL);
        (c.scissorOn ? glEnable : glDisable)(GL_SCISSOR_TEST);
        glEnable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        Owner* owner = new Owner();
        MeshCommand command(owner);
        command.init(0, 0, state, {1, 0}, buffers[0], buffers[1], GL_TRIANGLES, GL_UNSIGNED_SHORT, 3, Mat4::IDENTITY, 0);
        command.setPolygonOffset(c.offset, 0.0f);
        command.matrixPalette = reinterpret_cast<const Vec4*>(vertices);  // size 0: no palette
        command.setScissorEnabled(c.scissorOn);
        command.execute();
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, GL_TRUE);
        EXPECT_EQ(glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE, c.polygonOffsetOn);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE, c.scissorOn);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // During the draw the command's own state held.
        EXPECT_FALSE(command.savedDepthTest);
        EXPECT_TRUE(command.savedCullFace);
        owner->release();
    }
    glDeleteBuffers(2, buffers);
    ReleasePoolStack::getInstance()->topPool()->drain();
    GLProgramStateCache::destroyInstance();
    GLProgramCache::destroyInstance();
}
