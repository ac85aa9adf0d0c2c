#pragma once
// GL array and element buffers of 3D models, and the streams that map a vertex buffer's
// attributes to GL attribute locations. Main thread with the GL context current.

#include <cstdint>
#include <map>

#include "base/Ref.h"

namespace sg {

class VertexBuffer : public Ref {
public:
    static VertexBuffer* create(int32_t sizePerVertex, int32_t vertexNumber, uint32_t usage = 0x88E4);

    VertexBuffer() = default;
    ~VertexBuffer() override;

    bool init(int32_t sizePerVertex, int32_t vertexNumber, uint32_t usage);
    // Writes count vertices from vertex begin (clamped to the buffer).
    bool updateVertices(const void* vertices, int32_t count, int32_t begin);

    uint32_t getVBO() const { return vbo_; }
    int32_t getSizePerVertex() const { return sizePerVertex_; }
    int32_t getVertexNumber() const { return vertexNumber_; }
    uint32_t getUsage() const { return usage_; }

private:
    uint32_t vbo_ = 0;
    int32_t sizePerVertex_ = 0;
    int32_t vertexNumber_ = 0;
    uint32_t usage_ = 0;
};

class IndexBuffer : public Ref {
public:
    enum IndexType : int32_t { Short16 = 0, Int32 = 1 };

    static IndexBuffer* create(int32_t indexType, int32_t indexNumber, uint32_t usage = 0x88E4);

    IndexBuffer() = default;
    ~IndexBuffer() override;

    bool init(int32_t indexType, int32_t indexNumber, uint32_t usage);
    bool updateIndices(const void* indices, int32_t count, int32_t begin);

    uint32_t getVBO() const { return vbo_; }
    int32_t getIndexType() const { return indexType_; }
    int32_t getSizePerIndex() const { return indexType_ == Short16 ? 2 : 4; }
    int32_t getIndexNumber() const { return indexNumber_; }
    uint32_t getUsage() const { return usage_; }

private:
    uint32_t vbo_ = 0;
    int32_t indexType_ = Short16;
    int32_t indexNumber_ = 0;
    uint32_t usage_ = 0;
};

struct VertexStreamAttribute {
    bool normalize = false;
    int32_t offset = 0;
    int32_t semantic = 0;
    uint32_t type = 0;
    int32_t size = 0;
};

class VertexData : public Ref {
public:
    struct Stream {
        VertexBuffer* buffer = nullptr;
        VertexStreamAttribute attribute;
    };

    static VertexData* create();

    VertexData() = default;
    ~VertexData() override;

    // Stores the stream under its attribute kind, replacing any earlier one of that kind.
    bool setStream(VertexBuffer* buffer, const VertexStreamAttribute& attribute);
    const Stream* getStream(int32_t semantic) const;
    std::size_t getStreamCount() const { return streams_.size(); }

private:
    std::map<int32_t, Stream> streams_;
};

}  // namespace sg
