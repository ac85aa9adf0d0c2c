#pragma once
// GPU-side geometry of one mesh record: one vertex buffer shared by every mesh part, and one
// index group (index buffer, id, box) per part.

#include <string>
#include <vector>

#include "3d/Bundle3DData.h"
#include "base/Ref.h"
#include "math/AABB.h"

namespace sg {

class IndexBuffer;
class VertexBuffer;
class VertexData;
class MeshVertexData;

class MeshIndexData : public Ref {
public:
    static MeshIndexData* create(const std::string& id, MeshVertexData* owner, IndexBuffer* indexBuffer,
                                 const AABB& box);

    MeshIndexData() = default;
    ~MeshIndexData() override;

    // The owner's vertex buffer; the owner must still exist.
    VertexBuffer* getVertexBuffer() const;
    IndexBuffer* getIndexBuffer() const { return indexBuffer_; }
    MeshVertexData* getOwner() const { return owner_; }
    const AABB& getBox() const { return box_; }
    const std::string& getId() const { return id_; }
    uint32_t getPrimitiveType() const { return primitiveType_; }

private:
    IndexBuffer* indexBuffer_ = nullptr;
    MeshVertexData* owner_ = nullptr;
    AABB box_;
    std::string id_;
    uint32_t primitiveType_ = 4;  // GL_TRIANGLES
};

class MeshVertexData : public Ref {
public:
    static MeshVertexData* create(const MeshData& meshData);

    MeshVertexData() = default;
    ~MeshVertexData() override;

    void addIndexData(MeshIndexData* indexData);
    MeshIndexData* findIndexData(const std::string& id) const;
    bool hasAttribute(int32_t attribute) const;

    VertexData* getVertexData() const { return vertexData_; }
    VertexBuffer* getVertexBuffer() const { return vertexBuffer_; }
    const std::vector<MeshIndexData*>& getIndexGroups() const { return indexGroups_; }
    std::size_t getMeshIndexDataCount() const { return indexGroups_.size(); }
    const std::vector<MeshVertexAttrib>& getAttributes() const { return attributes_; }
    int32_t getStride() const;

private:
    VertexData* vertexData_ = nullptr;
    VertexBuffer* vertexBuffer_ = nullptr;
    std::vector<MeshIndexData*> indexGroups_;
    std::vector<MeshVertexAttrib> attributes_;
};

}  // namespace sg
