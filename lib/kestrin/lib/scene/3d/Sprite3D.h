#pragma once
// The scene node that shows a 3D model: loaded from ".obj", ".c3b" or ".c3t" into shared vertex
// data, meshes, an optional skeleton with skins, child nodes and attach nodes on bones. A
// process-wide model cache shares what one load produced with every later sprite of the path.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "2d/Node.h"
#include "math/Rect.h"
#include "renderer/QuadTypes.h"

namespace sg {

class AttachNode;
class GLProgram;
class GLProgramState;
class Mesh;
class MeshIndexData;
class MeshVertexData;
class Skeleton3D;
class Texture2D;
struct MaterialData;
struct MaterialDataList;
struct MeshDataList;
struct ModelData;
struct NodeData;
struct NodeDataList;

class Sprite3D : public Node {
public:
    struct AsyncLoadParam {
        AsyncLoadParam();
        ~AsyncLoadParam();

        std::function<void(Sprite3D*, void*)> afterLoadCallback;
        void* callbackParam = nullptr;
        bool result = false;
        std::string modelPath;
        std::string texturePath;
        MeshDataList* meshDatas = nullptr;
        MaterialDataList* materialDatas = nullptr;
        NodeDataList* nodeDatas = nullptr;
    };

    static Sprite3D* create(const std::string& modelPath);

    Sprite3D();
    ~Sprite3D() override;

    // Node overrides.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    Rect getBoundsInParent() const override;
    const AABB& getSubtreeAABB(const std::vector<std::string>& exclusions, bool force) override;
    Action* runNodeAction(Action* action) override;
    bool isModelNode() const override { return true; }

    void setGLProgramState(GLProgramState* state) override;
    void setGLProgram(GLProgram* program) override;
    virtual void setBlend(const BlendFunc& blend);
    virtual const BlendFunc& getBlend() const { return blend_; }

    virtual const AABB& getWorldAABB();
    virtual const AABB& getWorldAABBAlias() { return getWorldAABB(); }
    virtual void collectModelNodes(Node* node, std::set<Sprite3D*>& out);
    virtual bool initFromFile(const std::string& path);
    virtual bool initFromData(NodeDataList* nodes, MeshDataList* meshes, MaterialDataList* materials);
    virtual bool loadFromCache(const std::string& path);
    virtual bool loadFromFile(const std::string& path, NodeDataList* nodes, MeshDataList* meshes,
                              MaterialDataList* materials);

    void afterAsyncLoad(AsyncLoadParam* param);

    Mesh* getMeshAt(std::size_t index) const;
    std::size_t getMeshCount() const { return meshes_.size(); }
    const std::vector<Mesh*>& getMeshes() const { return meshes_; }
    Mesh* findMeshByName(const std::string& name) const;
    void applyTexture(Texture2D* texture);
    void applyTextureFile(const std::string& path);
    MeshIndexData* findIndexData(const std::string& meshPartId) const;
    AttachNode* getAttachNode(const std::string& boneName);
    void removeAllAttachNodes();
    Skeleton3D* getSkeleton() const { return skeleton_; }
    const std::vector<MeshVertexData*>& getVertexDatas() const { return vertexDatas_; }

    // Depth test of every mesh (and of child 3D sprites' when recursive): automatic leaves the
    // command's own choice (on unless transparent when set), on and off are applied at each draw.
    void setDepthTestMode(int mode, bool recursive);
    void setDepthWriteMode(int mode, bool recursive);
    void forceDepthWriteMode(bool on, bool recursive);
    void setCullFaceMode(int mode);
    void forceCullFace(bool on, bool recursive);

    bool animatedBounds = false;
    bool cullingEnabled = true;
    bool keepSkeleton = false;
    bool clipEnabled = false;
    Rect clipRect;

protected:
    void buildNode(const NodeData* node, Node* parent, const MaterialDataList& materials, bool single);
    Sprite3D* createChildSprite(const NodeData* node, const ModelData* part, const MaterialDataList& materials);
    void buildBoneAttachments(const NodeData* node, const MaterialDataList& materials);
    void createProgramStates();
    void applyMaterial(Mesh* mesh, const ModelData* part, const MaterialDataList& materials, bool childSprite);
    // Drops the meshes, vertex data, attach nodes and child nodes of the earlier load.
    void releaseModel();
    // Adds the entry of this sprite's freshly built model to the cache (taking the records).
    void cacheModel(const std::string& path, NodeDataList* nodes, MaterialDataList* materials);
    void setMeshesBlend();

    Skeleton3D* skeleton_ = nullptr;
    std::vector<MeshVertexData*> vertexDatas_;
    std::unordered_map<std::string, AttachNode*> attachments_;
    BlendFunc blend_{0x0302, 0x0303};
    std::vector<Mesh*> meshes_;
    AABB worldBox_;
    Mat4 worldBoxTransform_;
    bool worldBoxDirty_ = true;
    // Child nodes that a load created (child sprites and plain nodes), removed by the next load.
    std::vector<Node*> loadedChildren_;
    AsyncLoadParam asyncLoad;
};

struct ModelCacheEntry {
    ModelCacheEntry();
    ~ModelCacheEntry();
    ModelCacheEntry(const ModelCacheEntry&) = delete;
    ModelCacheEntry& operator=(const ModelCacheEntry&) = delete;

    std::vector<MeshVertexData*> vertexDatas;
    std::vector<GLProgramState*> programStates;
    NodeDataList* nodeDatas = nullptr;
    MaterialDataList* materialDatas = nullptr;
};

class ModelCache {
public:
    static ModelCache* getInstance();

    ModelCacheEntry* find(const std::string& path) const;
    // False (the caller keeps the entry) when the path is already cached.
    bool add(const std::string& path, ModelCacheEntry* entry);
    // Drops the entries whose vertex data only the cache still holds.
    void purgeUnreferenced();
    std::size_t size() const { return entries_.size(); }

private:
    ModelCache();

    std::unordered_map<std::string, std::unique_ptr<ModelCacheEntry>> entries_;
};

}  // namespace sg
