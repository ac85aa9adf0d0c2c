#pragma once
// Plain records of a 3D model file, filled by the bundle and OBJ readers and turned into
// meshes, skeletons and animations by the 3D sprite.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "math/AABB.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec3.h"

namespace sg {

struct MeshVertexAttrib {
    int32_t size = 0;         // components
    uint32_t type = 0;        // GL component type
    int32_t attribute = 0;    // vertex attribute kind
    int32_t sizeInBytes = 0;  // size * 4
};

struct ModelData {
    ModelData() = default;
    virtual ~ModelData() { reset(); }
    ModelData(const ModelData&) = default;
    ModelData& operator=(const ModelData&) = default;
    // Empties the bones and their poses; the ids stay.
    virtual void reset() {
        bones.clear();
        inverseBindPoses.clear();
    }

    std::string meshPartId;
    std::string materialId;
    std::vector<std::string> bones;
    std::vector<Mat4> inverseBindPoses;
};

struct NodeData {
    NodeData() = default;
    virtual ~NodeData() { reset(); }
    NodeData(const NodeData&) = delete;
    NodeData& operator=(const NodeData&) = delete;
    // Deletes every child subtree and model part.
    virtual void reset();

    std::string id;
    Mat4 transform;
    std::vector<ModelData*> models;
    std::vector<NodeData*> children;
};

struct NodeDataList {
    NodeDataList() = default;
    ~NodeDataList() { reset(); }
    NodeDataList(const NodeDataList&) = delete;
    NodeDataList& operator=(const NodeDataList&) = delete;
    void reset();

    std::vector<NodeData*> skeleton;
    std::vector<NodeData*> nodes;
};

struct MeshData {
    void reset();
    // Bytes per vertex: the sum of the attributes' sizes.
    int32_t getStride() const;

    std::vector<float> vertices;
    int32_t vertexSizeInFloats = 0;
    std::vector<std::vector<uint16_t>> partIndices;
    std::vector<std::string> partIds;
    std::vector<AABB> partBoxes;
    int32_t partCount = 0;
    std::vector<MeshVertexAttrib> attributes;
    int32_t attributeCount = 0;
};

struct MeshDataList {
    MeshDataList() = default;
    ~MeshDataList() { reset(); }
    MeshDataList(const MeshDataList&) = delete;
    MeshDataList& operator=(const MeshDataList&) = delete;
    void reset();

    std::vector<MeshData*> meshes;
};

enum TextureUsage : int32_t {
    UNRECOGNIZED = 0,
    NONE = 1,
    DIFFUSE = 2,
    EMISSIVE = 3,
    AMBIENT = 4,
    SPECULAR = 5,
    SHININESS = 6,
    NORMAL = 7,
    BUMP = 8,
    TRANSPARENCY = 9,
    REFLECTION = 10,
};

struct TextureData {
    std::string id;
    std::string filename;
    int32_t usage = UNRECOGNIZED;
    uint32_t wrapModeU = 0;
    uint32_t wrapModeV = 0;
};

struct MaterialData {
    // The first texture of the usage, or null.
    const TextureData* getTextureData(int32_t usage) const;

    std::vector<TextureData> textures;
    std::string id;
};

struct MaterialDataList {
    void reset() { materials.clear(); }
    // The first material of the id, or null.
    const MaterialData* findMaterial(const std::string& id) const;

    std::vector<MaterialData> materials;
};

struct SkinData {
    void reset();
    int32_t skinBoneIndex(const std::string& name) const;
    // Skin bones first, then node bones after them; -1 when in neither.
    int32_t boneIndex(const std::string& name) const;
    void addSkinBoneName(const std::string& name);
    void addNodeBoneName(const std::string& name);

    std::vector<std::string> skinBoneNames;
    std::vector<std::string> nodeBoneNames;
    std::vector<Mat4> inverseBindPoses;
    std::vector<Mat4> skinBoneOrigins;
    std::vector<Mat4> nodeBoneOrigins;
    std::map<int32_t, std::vector<int32_t>> boneChildren;
    int32_t rootBoneIndex = -1;
};

struct Vec3Key {
    float keyTime = 0.0f;
    Vec3 value;
};

struct QuaternionKey {
    float keyTime = 0.0f;
    Quaternion value;
};

struct Animation3DData {
    void reset() {
        totalTime = 0.0f;
        translationKeys.clear();
        rotationKeys.clear();
        scaleKeys.clear();
    }

    std::map<std::string, std::vector<Vec3Key>> translationKeys;
    std::map<std::string, std::vector<QuaternionKey>> rotationKeys;
    std::map<std::string, std::vector<Vec3Key>> scaleKeys;
    float totalTime = 0.0f;
};

}  // namespace sg
