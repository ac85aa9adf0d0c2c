#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "3d/MeshVertexData.h"
#include "3d/VertexBuffer.h"
#include "support/GLContext.h"

using namespace sg;

namespace {

// Autoreleased GL objects go while their context is still current.
struct GLFixture : ::testing::Test {
    Vrn::TestSupport::GLContext context{16, 16};
    void TearDown() override { ReleasePoolStack::getInstance()->topPool()->drain(); }
};

GLint bufferSize(GLenum target, GLuint name) {
    GLint size = 0;
    glBindBuffer(target, name);
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    glBindBuffer(target, 0);
    return size;
}

}  // namespace

TEST_F(GLFixture, BuffersAllocateAndClampUpdates) {
    EXPECT_EQ(VertexBuffer::create(0, 4), nullptr);
    EXPECT_EQ(VertexBuffer::create(12, 0), nullptr);
    EXPECT_EQ(IndexBuffer::create(IndexBuffer::Short16, 0), nullptr);

    VertexBuffer* vertices = VertexBuffer::create(12, 4);
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(bufferSize(GL_ARRAY_BUFFER, vertices->getVBO()), 48);
    const float data[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_FALSE(vertices->updateVertices(nullptr, 1, 0));
    EXPECT_FALSE(vertices->updateVertices(data, 0, 0));
    EXPECT_TRUE(vertices->updateVertices(data, 2, -5));  // written from vertex 0
    EXPECT_TRUE(vertices->updateVertices(data, 4, 3));   // only one vertex fits
    EXPECT_EQ(GL_NO_ERROR, glGetError());

    IndexBuffer* wide = IndexBuffer::create(IndexBuffer::Int32, 3);
    EXPECT_EQ(bufferSize(GL_ELEMENT_ARRAY_BUFFER, wide->getVBO()), 12);
    EXPECT_EQ(wide->getSizePerIndex(), 4);
    IndexBuffer* indices = IndexBuffer::create(IndexBuffer::Short16, 10);
    const uint16_t values[5] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(indices->updateIndices(values, 5, 8));
    EXPECT_EQ(GL_NO_ERROR, glGetError());

    vertices->retain();
    const GLuint name = vertices->getVBO();
    vertices->release();  // still held by the release pool
    ReleasePoolStack::getInstance()->topPool()->drain();
    EXPECT_FALSE(glIsBuffer(name));
}

TEST_F(GLFixture, VertexDataReplacesStreamsOfOneKind) {
    VertexData* data = VertexData::create();
    VertexBuffer* first = VertexBuffer::create(12, 1);
    VertexBuffer* second = VertexBuffer::create(12, 1);
    first->retain();
    const uint32_t before = first->getRetainCount();
    EXPECT_FALSE(data->setStream(nullptr, {}));
    VertexStreamAttribute attribute;
    attribute.semantic = 2;
    data->setStream(first, attribute);
    EXPECT_EQ(first->getRetainCount(), before + 1);
    data->setStream(second, attribute);
    EXPECT_EQ(first->getRetainCount(), before);
    EXPECT_EQ(data->getStream(2)->buffer, second);
    EXPECT_EQ(data->getStreamCount(), 1u);
    first->release();
}

TEST_F(GLFixture, MeshVertexDataFromARecord) {
    MeshData record;
    record.attributes = {{3, GL_FLOAT, 0, 12}, {3, GL_FLOAT, 6, 12}, {2, GL_FLOAT, 2, 8}};
    record.vertices.assign(8 * 3, 0.0f);
    record.vertices[8 + 1] = 4.0f;  // vertex 1 at y 4
    record.partIndices = {{0, 1, 2}, {1}, {0, 2}};
    record.partIds = {"a", "a"};
    record.partBoxes.resize(2);  // fewer boxes than parts: every box is computed
    MeshVertexData* data = MeshVertexData::create(record);
    ASSERT_NE(data, nullptr);
    data->retain();
    EXPECT_EQ(data->getStride(), 32);
    EXPECT_EQ(data->getVertexBuffer()->getVertexNumber(), 3);
    EXPECT_EQ(data->getVertexData()->getStream(2)->attribute.offset, 24);
    EXPECT_EQ(data->getVertexData()->getStream(6)->attribute.offset, 12);
    ASSERT_EQ(data->getIndexGroups().size(), 3u);
    EXPECT_EQ(data->getIndexGroups()[2]->getId(), "");
    EXPECT_EQ(data->findIndexData("a"), data->getIndexGroups()[0]);
    EXPECT_EQ(data->findIndexData("zz"), nullptr);
    EXPECT_FLOAT_EQ(data->getIndexGroups()[1]->getBox().min.y, 4.0f);
    EXPECT_EQ(data->getIndexGroups()[0]->getPrimitiveType(), 4u);
    EXPECT_TRUE(data->hasAttribute(6));
    EXPECT_FALSE(data->hasAttribute(7));

    // An index group held elsewhere keeps its index buffer after its owner goes.
    MeshIndexData* group = data->getIndexGroups()[0];
    group->retain();
    data->release();
    ReleasePoolStack::getInstance()->topPool()->drain();
    const GLuint name = group->getIndexBuffer()->getVBO();
    EXPECT_NE(name, 0u);
    EXPECT_TRUE(glIsBuffer(name)) << name << " count " << group->getIndexBuffer()->getRetainCount();
    group->release();
}
