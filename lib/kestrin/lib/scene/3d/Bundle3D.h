#pragma once
// Loads 3D model bundles, binary (".c3b") and JSON text (".c3t"), and fills the model records
// section by section; also imports Wavefront OBJ files into the same records.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3d/Bundle3DData.h"
#include "3d/BundleReader.h"
#include "platform/Data.h"

namespace sg {

class Bundle3D {
public:
    enum ReferenceType : uint32_t {
        NODE = 2,
        ANIMATIONS = 3,
        MATERIALS = 16,
        MESHES = 34,
        SKIN = 36,
    };

    struct Reference {
        std::string id;
        uint32_t type = 0;
        uint32_t offset = 0;
    };

    static Bundle3D* create();
    static void destroy(Bundle3D* bundle);

    Bundle3D();
    virtual ~Bundle3D();
    Bundle3D(const Bundle3D&) = delete;
    Bundle3D& operator=(const Bundle3D&) = delete;

    virtual void clear();
    virtual bool load(const std::string& path);
    virtual bool loadSkinData(const std::string& id, SkinData* skin);
    virtual bool loadAnimationData(const std::string& name, Animation3DData* data);
    virtual bool loadMeshDatas(MeshDataList& meshes);
    // False when a node record of the file could not be read.
    virtual bool loadNodes(NodeDataList& nodes);
    virtual bool loadMaterials(MaterialDataList& materials);

    // The first reference of the type (and id when not empty), with the reader moved to it.
    const Reference* seekToFirstType(uint32_t type, const std::string& id = "");

    static bool loadObj(MeshDataList& meshes, MaterialDataList& materials, NodeDataList& nodes,
                        const std::string& fullPath, const char* materialBasePath = nullptr);

    static uint32_t parseGLType(const std::string& text);
    static int32_t parseAttribute(const std::string& text);
    static int32_t parseTextureUsage(const std::string& text);
    static AABB calculateAABB(const std::vector<float>& vertices, int32_t stride, const std::vector<uint16_t>& indices);

    const std::string& getVersion() const { return version_; }
    const std::string& getPath() const { return path_; }
    const std::string& getModelDirectory() const { return modelDirectory_; }
    bool isBinary() const { return isBinary_; }
    uint32_t getReferenceCount() const { return referenceCount_; }
    const std::vector<Reference>& getReferences() const { return references_; }

private:
    struct Json;

    bool loadBinary(const std::string& path);
    bool loadJson(const std::string& path);

    bool loadMeshDatasBinary(MeshDataList& meshes);
    bool loadMeshDatasBinaryOld(MeshDataList& meshes);
    bool loadMaterialsBinary(MaterialDataList& materials);
    bool loadMaterialsBinaryOld(MaterialDataList& materials);
    bool loadNodesBinary(NodeDataList& nodes);
    NodeData* readNodeBinary(bool* skeleton, int depthLeft);
    bool loadSkinBinary(SkinData* skin);
    bool loadAnimationBinary(const std::string& name, Animation3DData* data);

    bool loadMeshDatasJson(MeshDataList& meshes);
    bool loadMaterialsJson(MaterialDataList& materials);
    bool loadNodesJson(NodeDataList& nodes);
    bool loadSkinJson(SkinData* skin);
    bool loadAnimationJson(const std::string& name, Animation3DData* data);

    bool loadNodesFromSkin(NodeDataList& nodes);
    bool isOldNodeVersion() const { return version_ == "0.1" || version_ == "0.2" || version_ == "1.2"; }
    // Whether count elements of at least bytesEach bytes fit in what is left of the file.
    bool fits(uint64_t count, uint64_t bytesEach) const;
    std::string texturePath(const std::string& name) const;

    std::string modelDirectory_;
    std::string path_;
    std::string version_;
    std::unique_ptr<char[]> jsonText_;
    std::size_t jsonLength_ = 0;
    std::unique_ptr<Json> json_;
    Data fileData_;
    BundleReader reader_;
    uint32_t referenceCount_ = 0;
    std::vector<Reference> references_;
    bool isBinary_ = false;
};

}  // namespace sg
