#include "3d/MeshVertexData.h"

#include <algorithm>
#include <new>

#include "3d/Bundle3D.h"
#include "3d/VertexBuffer.h"

namespace sg {

MeshIndexData* MeshIndexData::create(const std::string& id, MeshVertexData* owner, IndexBuffer* indexBuffer,
                                     const AABB& box) {
    auto* data = new (std::nothrow) MeshIndexData();
    if (!data) return nullptr;
    data->id_ = id;
    data->owner_ = owner;
    data->indexBuffer_ = indexBuffer;
    if (indexBuffer) indexBuffer->retain();
    data->box_ = box;
    data->autorelease();
    return data;
}

MeshIndexData::~MeshIndexData() {
    if (indexBuffer_) indexBuffer_->release();
}

VertexBuffer* MeshIndexData::getVertexBuffer() const { return owner_ ? owner_->getVertexBuffer() : nullptr; }

MeshVertexData* MeshVertexData::create(const MeshData& meshData) {
    auto* data = new (std::nothrow) MeshVertexData();
    if (!data) return nullptr;
    const int32_t stride = meshData.getStride();
    const int32_t strideFloats = stride / 4;
    const int32_t vertexCount = strideFloats == 0 ? 0 : static_cast<int32_t>(meshData.vertices.size()) / strideFloats;
    data->vertexBuffer_ = VertexBuffer::create(stride, vertexCount, 0x88E4);
    data->vertexData_ = VertexData::create();
    if (data->vertexBuffer_) data->vertexBuffer_->retain();
    if (data->vertexData_) data->vertexData_->retain();
    int32_t offset = 0;
    for (const MeshVertexAttrib& attrib : meshData.attributes) {
        VertexStreamAttribute stream;
        stream.normalize = false;
        stream.offset = offset;
        stream.semantic = attrib.attribute;
        stream.type = attrib.type;
        stream.size = attrib.size;
        if (data->vertexData_) data->vertexData_->setStream(data->vertexBuffer_, stream);
        offset += attrib.sizeInBytes;
    }
    data->attributes_ = meshData.attributes;
    if (data->vertexBuffer_ && stride > 0) {
        const auto bytes = static_cast<int64_t>(meshData.vertices.size() * sizeof(float)) / 4 * 4;
        data->vertexBuffer_->updateVertices(meshData.vertices.data(), static_cast<int32_t>(bytes / stride), 0);
    }
    const bool boxesUsable = meshData.partBoxes.size() == meshData.partIndices.size();
    for (std::size_t i = 0; i < meshData.partIndices.size(); ++i) {
        const std::vector<uint16_t>& indices = meshData.partIndices[i];
        // A part naming vertices the buffer does not hold would make GL read past it: such a
        // part, like an empty one, gets no index buffer and draws nothing, but keeps its id and place.
        const bool inRange = std::all_of(indices.begin(), indices.end(),
                                         [vertexCount](uint16_t index) { return index < vertexCount; });
        IndexBuffer* indexBuffer =
            inRange ? IndexBuffer::create(IndexBuffer::Short16, static_cast<int32_t>(indices.size()), 0x88E4) : nullptr;
        if (indexBuffer) indexBuffer->updateIndices(indices.data(), static_cast<int32_t>(indices.size()), 0);
        const std::string id = i < meshData.partIds.size() ? meshData.partIds[i] : std::string();
        const AABB box = boxesUsable ? meshData.partBoxes[i] : Bundle3D::calculateAABB(meshData.vertices, stride, indices);
        data->addIndexData(MeshIndexData::create(id, data, indexBuffer, box));
    }
    data->autorelease();
    return data;
}

MeshVertexData::~MeshVertexData() {
    if (vertexData_) vertexData_->release();
    if (vertexBuffer_) vertexBuffer_->release();
    for (MeshIndexData* group : indexGroups_) group->release();
    indexGroups_.clear();
    attributes_.clear();
}

void MeshVertexData::addIndexData(MeshIndexData* indexData) {
    if (!indexData) return;
    indexData->retain();
    indexGroups_.push_back(indexData);
}

MeshIndexData* MeshVertexData::findIndexData(const std::string& id) const {
    for (MeshIndexData* group : indexGroups_)
        if (group->getId() == id) return group;
    return nullptr;
}

bool MeshVertexData::hasAttribute(int32_t attribute) const {
    for (const MeshVertexAttrib& attrib : attributes_)
        if (attrib.attribute == attribute) return true;
    return false;
}

int32_t MeshVertexData::getStride() const { return vertexBuffer_ ? vertexBuffer_->getSizePerVertex() : 0; }

}  // namespace sg
