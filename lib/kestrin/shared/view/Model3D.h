#pragma once
// A 3D model described by a model configuration: a skinned 3D sprite that loads a level of the
// configuration, redirects its textures through the image manager, applies the level's
// materials by node name (with per-model shader substitutions), carries per-mesh components and
// named shaders, passes its opacity into every mesh's "alpha", can be forced hidden, marks
// stencil meshes and is clipped by the nearest clipping view.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "3d/Sprite3D.h"
#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "view/AugmentedNode.h"
#include "common/Notif/NCTraits.h"
#include "view/MaterialInfo.h"
#include "view/Model3DDownloadRequest.h"
#include "view/Model3DMeshes.h"

namespace sg {
class Camera;
struct MaterialDataList;
}

namespace Vrn {

class AnimatedTextureEffect;
class MeshFadeComponent;
class MeshModifyComponent;
class Model3DConfig;
class Model3DLod;
class Model3DShader;
class TexAnimComponent;
class TexAnimInfo;

class Model3D : public sg::Sprite3D, public AugmentedNode {
public:
    enum LoadState : int { Cleared = 0, Downloading = 1, Reading = 2, Loaded = 3, Failed = 4, Initial = 5 };

    using AsyncModelLoad = sg::Sprite3D::AsyncLoadParam;
    using Completion = SafeCallback<void(Model3D*, Model3DDownloadResult)>;

    // Creation: the config's last level, read now from the file cache; none when malformed.
    static Model3D* create(const Model3DConfig& config);
    // A model whose load has started (downloads, then a read on the task pool).
    static Model3D* createAsync(const Model3DConfig& config, Completion completion);
    static Model3D* createAsync(const Model3DConfig& config, int level, Completion completion);
    // Loads a model only to fill the file and model caches; true once started.
    static bool preload(const Model3DConfig& config);

    Model3D();
    ~Model3D() override;

    // Loading
    bool initFromFile(const std::string& path) override;
    bool loadFromCache(const std::string& path) override;
    void setConfig(const Model3DConfig& config);
    const Model3DConfig& config() const { return *m_config; }
    LoadState loadState() const { return m_loadState; }
    virtual void clearModel();

    // Asynchronous loading: files fetched, the mesh file read on the task pool, taken over here
    void loadModel(const Model3DConfig& config, Completion completion);
    void loadModel(const Model3DConfig& config, int level, Completion completion);
    void loadModel(Completion completion);
    void startLoad();
    void onDownloadFinished(Model3DDownloadResult result);
    bool initAsync(const std::string& fullPath);
    virtual void afterAsyncLoad(AsyncModelLoad* record);
    void finishLoad();
    virtual int downloadPriority() { return 5; }
    virtual bool canLoad() { return true; }
    Model3DDownloadResult lastResult() const { return m_lastResult; }
    virtual void updateLod();
    virtual void onMeshesLoaded();
    virtual void reloadIfNeeded();

    // Levels of detail
    const Model3DLod& currentLod();
    virtual int desiredLodLevel();
    int computeLodLevel();
    float distanceToCamera();
    void setFixedLodLevel(int level);
    void setLodThresholds(std::vector<float> thresholds) { m_lodThresholds = std::move(thresholds); }
    int currentLodLevel() const { return m_currentLodLevel; }
    virtual std::vector<std::string> shaderNames();
    // The current level's needed texture names; sprites that draw more name theirs too.
    virtual std::vector<std::string> neededTextureNames();

    // Bounds and culling
    void refreshTransformCache();
    virtual void transformedBounds(const sg::Mat4& transform);
    virtual bool updateCulling(sg::AABB& out, sg::AABB& localOut, const sg::Mat4& transform,
                               const std::vector<std::string>& excludedMeshNames, const sg::Vec3& growth);
    virtual const sg::AABB& currentBounds(bool refresh);
    void recordWorldBounds();
    void setBoundsHistoryWindow(int64_t milliseconds);
    const std::vector<sg::AABB>& worldSubBoundingBoxes();
    void setAnimationGrowth(const sg::Vec3& growth);
    const sg::AABB& getWorldAABB() override { return m_cullingBox; }
    const sg::AABB& getWorldAABBAlias() override { return m_cullingBox; }
    const sg::AABB& worldBox() const { return m_worldBox; }
    std::size_t boundsHistorySize() const { return m_boundsHistory.size(); }
    // The clock of the bounds history, in milliseconds (the system clock unless replaced).
    static void setBoundsClock(std::function<int64_t()> clock);

    // Meshes left out of the boxes: the level's "Shadow" nodes, then the callers' names.
    void rebuildAabbExclusionMeshes();
    void addUserExclusionMesh(const std::string& name);
    void removeUserExclusionMesh(const std::string& name);
    const std::vector<std::string>& aabbExclusionMeshes() const { return m_aabbExclusionMeshes; }

    // Materials and meshes
    virtual void applyMaterials();
    Model3DMeshes::ByName meshesByName() { return Model3DMeshes::byName(this); }
    sg::Mesh* findMesh(const std::string& name, bool searchAttached);
    void setShaderSubstitution(const std::string& from, const std::string& to);
    void addStencilMeshName(const std::string& fragment) { m_stencilMeshNames.insert(fragment); }

    // Mesh components
    scene_ptr<MeshFadeComponent> addFadeComponent(const std::string& key, const std::string& meshName, float duration,
                                                  float startAlpha, float endAlpha);
    void addMeshComponent(const std::string& key, MeshModifyComponent* component);
    void removeMeshComponent(const std::string& key);
    MeshModifyComponent* meshComponent(const std::string& key) const;
    // The texture animation under the key (the existing one when it plays the same record).
    scene_ptr<TexAnimComponent> addTexAnimComponent(const std::string& key, const TexAnimInfo* animation,
                                                    const std::string& meshName);
    // Shows a configured texture animation; none when its record is missing.
    TexAnimComponent* applyTexAnimEffect(const AnimatedTextureEffect& effect);

    // Named shaders
    void setNamedShader(const std::string& name, bool enabled);
    void setNamedShader(const std::string& name, std::unique_ptr<Model3DShader> shader);
    Model3DShader* getNamedShader(const std::string& name) const;
    void setUniformOnShader(const std::string& shaderName, const std::string& uniformName, const MaterialUniform& value);

    // Appearance
    virtual void setModelOpacity(float opacity, bool force);
    float modelOpacity() const { return m_modelOpacity; }
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;
    void setVisible(bool visible) override;
    void setForceHidden(bool hidden);
    bool isForceHidden() const { return m_forcedHidden; }
    // Kept invisible while waiting for its first animation; clearing shows it when asked to be.
    void setHiddenUntilAnimated(bool hidden);
    bool isHiddenUntilAnimated() const { return m_hiddenUntilAnimated; }

    // Touch padding: extra size of the touch box on each axis; a change refreshes the bounds.
    void setTouchPadding(const sg::Vec3& padding);
    const sg::Vec3& touchPadding() const { return m_touchPadding; }
    virtual void adoptClipRect();

    // Scene graph
    void setPositionFromVec2(const sg::Vec2& position) override;
    void setPosition3D(const sg::Vec3& position) override;
    void visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;
    // Before a draw: "worldViewMat" on every mesh, then the uniforms of the named shaders.
    void prepareDraw(const sg::Mat4& transform);
    void cleanupNode() override;

    // Layout (a model is sized by its meshes)
    void setLayoutWidth(float width) override;
    void setLayoutHeight(float height) override;
    float getWidth() override;
    float getHeight() override;

    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    void findVisitingCamera();
    void onPreloaded(Model3D* model, Model3DDownloadResult result);
    // Texture names cut to their last component and resolved by the image manager.
    static void redirectTextures(sg::MaterialDataList& materials);
    static int64_t nowMilliseconds();
    void applyOpacityToTree(sg::Node* node, float opacity);

    Lifetime m_lifetime;
    const Model3DConfig* m_config;
    // Keeps a record of the configuration table alive while this model uses it.
    std::shared_ptr<const Model3DConfig> m_configHold;
    float m_cameraDistance = 0.0f;
    bool m_cameraDistanceDirty = true;
    int m_currentLodLevel = -1;
    int m_pendingLodLevel = -1;
    int m_shownLodLevel = -1;  // the level whose meshes the last load put in place
    int m_fixedLodLevel = -1;
    bool m_useFixedLod = false;
    bool m_lodFollowsCamera = true;
    sg::Camera* m_visitingCamera = nullptr;
    float m_modelOpacity = 1.0f;
    std::vector<float> m_lodThresholds;
    std::map<std::string, scene_ptr<MeshModifyComponent>> m_meshComponents;
    std::map<std::string, std::unique_ptr<Model3DShader>> m_namedShaders;
    MaterialInfo::Substitutions m_shaderSubstitutions;
    LoadState m_loadState = Initial;
    bool m_forcedHidden = false;
    bool m_hiddenUntilAnimated = false;
    bool m_requestedVisible = true;
    sg::Vec3 m_touchPadding{0.0f, 0.0f, 0.0f};
    std::set<std::string> m_stencilMeshNames;
    Model3DDownloadResult m_lastResult = NoResult;
    Completion m_completion;
    AsyncModelLoad* m_asyncLoad = nullptr;
    scene_ptr<Model3DDownloadRequest> m_downloadRequest;
    sg::AABB m_cullingBox;
    sg::AABB m_localCullingBox;
    sg::AABB m_worldBox;
    sg::AABB m_localWorldBox;
    bool m_boundsDirty = true;
    std::vector<sg::AABB> m_worldSubBoundingBoxes;
    std::deque<std::pair<int64_t, sg::AABB>> m_boundsHistory;  // newest first
    int64_t m_boundsHistoryWindow = 0;
    bool m_forceCullingUpdate = false;
    sg::Vec3 m_animationGrowth{0.0f, 0.0f, 0.0f};
    std::vector<std::string> m_aabbExclusionMeshes;
    std::map<std::string, int> m_userExclusionMeshes;
};

}  // namespace Vrn
