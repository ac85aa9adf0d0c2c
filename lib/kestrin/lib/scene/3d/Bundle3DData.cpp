#include "3d/Bundle3DData.h"

#include <algorithm>

namespace sg {

void NodeData::reset() {
    id.clear();
    transform.makeIdentity();
    for (NodeData* child : children) delete child;
    children.clear();
    for (ModelData* model : models) delete model;
    models.clear();
}

void NodeDataList::reset() {
    for (NodeData* node : skeleton) delete node;
    skeleton.clear();
    for (NodeData* node : nodes) delete node;
    nodes.clear();
}

void MeshData::reset() {
    vertices.clear();
    partIndices.clear();
    partIds.clear();
    partBoxes.clear();
    attributes.clear();
    vertexSizeInFloats = 0;
    partCount = 0;
    attributeCount = 0;
}

int32_t MeshData::getStride() const {
    int32_t stride = 0;
    for (const MeshVertexAttrib& attrib : attributes) stride += attrib.sizeInBytes;
    return stride;
}

void MeshDataList::reset() {
    for (MeshData* mesh : meshes) delete mesh;
    meshes.clear();
}

const TextureData* MaterialData::getTextureData(int32_t usage) const {
    for (const TextureData& texture : textures)
        if (texture.usage == usage) return &texture;
    return nullptr;
}

const MaterialData* MaterialDataList::findMaterial(const std::string& id) const {
    for (const MaterialData& material : materials)
        if (material.id == id) return &material;
    return nullptr;
}

void SkinData::reset() {
    skinBoneNames.clear();
    nodeBoneNames.clear();
    inverseBindPoses.clear();
    skinBoneOrigins.clear();
    nodeBoneOrigins.clear();
    boneChildren.clear();
    rootBoneIndex = -1;
}

int32_t SkinData::skinBoneIndex(const std::string& name) const {
    auto it = std::find(skinBoneNames.begin(), skinBoneNames.end(), name);
    return it == skinBoneNames.end() ? -1 : static_cast<int32_t>(it - skinBoneNames.begin());
}

int32_t SkinData::boneIndex(const std::string& name) const {
    const int32_t skin = skinBoneIndex(name);
    if (skin >= 0) return skin;
    auto it = std::find(nodeBoneNames.begin(), nodeBoneNames.end(), name);
    if (it == nodeBoneNames.end()) return -1;
    return static_cast<int32_t>(skinBoneNames.size()) + static_cast<int32_t>(it - nodeBoneNames.begin());
}

void SkinData::addSkinBoneName(const std::string& name) {
    if (std::find(skinBoneNames.begin(), skinBoneNames.end(), name) == skinBoneNames.end())
        skinBoneNames.push_back(name);
}

void SkinData::addNodeBoneName(const std::string& name) {
    if (std::find(nodeBoneNames.begin(), nodeBoneNames.end(), name) == nodeBoneNames.end())
        nodeBoneNames.push_back(name);
}

}  // namespace sg
