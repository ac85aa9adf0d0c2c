#include "3d/VertexBuffer.h"

#include <GLES2/gl2.h>

#include <new>

namespace sg {

namespace {

// Allocates a GL buffer of the size; its name, or 0.
uint32_t makeBuffer(GLenum target, int64_t bytes, uint32_t usage) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    if (!name) return 0;
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, usage);
    glBindBuffer(target, 0);
    return name;
}

void deleteBuffer(uint32_t* name) {
    if (*name && glIsBuffer(*name)) glDeleteBuffers(1, name);
    *name = 0;
}

bool updateBuffer(GLenum target, uint32_t name, int32_t elementSize, int32_t elementCount, const void* data,
                  int32_t count, int32_t begin) {
    if (!data || count < 1) return false;
    if (begin < 0) begin = 0;
    if (begin >= elementCount) return false;  // nothing of the buffer lies there
    if (static_cast<int64_t>(begin) + count > elementCount) count = elementCount - begin;
    glBindBuffer(target, name);
    glBufferSubData(target, static_cast<GLintptr>(elementSize) * begin, static_cast<GLsizeiptr>(elementSize) * count,
                    data);
    glBindBuffer(target, 0);
    return true;
}

}  // namespace

VertexBuffer* VertexBuffer::create(int32_t sizePerVertex, int32_t vertexNumber, uint32_t usage) {
    auto* buffer = new (std::nothrow) VertexBuffer();
    if (!buffer) return nullptr;
    if (!buffer->init(sizePerVertex, vertexNumber, usage)) {
        delete buffer;
        return nullptr;
    }
    buffer->autorelease();
    return buffer;
}

VertexBuffer::~VertexBuffer() { deleteBuffer(&vbo_); }

bool VertexBuffer::init(int32_t sizePerVertex, int32_t vertexNumber, uint32_t usage) {
    if (sizePerVertex <= 0 || vertexNumber <= 0) return false;
    sizePerVertex_ = sizePerVertex;
    vertexNumber_ = vertexNumber;
    usage_ = usage;
    vbo_ = makeBuffer(GL_ARRAY_BUFFER, static_cast<int64_t>(sizePerVertex) * vertexNumber, usage);
    return vbo_ != 0;
}

bool VertexBuffer::updateVertices(const void* vertices, int32_t count, int32_t begin) {
    return updateBuffer(GL_ARRAY_BUFFER, vbo_, sizePerVertex_, vertexNumber_, vertices, count, begin);
}

IndexBuffer* IndexBuffer::create(int32_t indexType, int32_t indexNumber, uint32_t usage) {
    auto* buffer = new (std::nothrow) IndexBuffer();
    if (!buffer) return nullptr;
    if (!buffer->init(indexType, indexNumber, usage)) {
        delete buffer;
        return nullptr;
    }
    buffer->autorelease();
    return buffer;
}

IndexBuffer::~IndexBuffer() { deleteBuffer(&vbo_); }

bool IndexBuffer::init(int32_t indexType, int32_t indexNumber, uint32_t usage) {
    if (indexNumber < 1) return false;
    indexType_ = indexType;
    indexNumber_ = indexNumber;
    usage_ = usage;
    vbo_ = makeBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<int64_t>(getSizePerIndex()) * indexNumber, usage);
    return vbo_ != 0;
}

bool IndexBuffer::updateIndices(const void* indices, int32_t count, int32_t begin) {
    return updateBuffer(GL_ELEMENT_ARRAY_BUFFER, vbo_, getSizePerIndex(), indexNumber_, indices, count, begin);
}

VertexData* VertexData::create() {
    auto* data = new (std::nothrow) VertexData();
    if (data) data->autorelease();
    return data;
}

VertexData::~VertexData() {
    for (auto& entry : streams_) entry.second.buffer->release();
}

bool VertexData::setStream(VertexBuffer* buffer, const VertexStreamAttribute& attribute) {
    if (!buffer) return false;
    buffer->retain();
    auto it = streams_.find(attribute.semantic);
    if (it != streams_.end()) {
        it->second.buffer->release();
        it->second = Stream{buffer, attribute};
    } else {
        streams_.emplace(attribute.semantic, Stream{buffer, attribute});
    }
    return true;
}

const VertexData::Stream* VertexData::getStream(int32_t semantic) const {
    auto it = streams_.find(semantic);
    return it == streams_.end() ? nullptr : &it->second;
}

}  // namespace sg
