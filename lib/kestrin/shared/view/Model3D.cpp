#include "view/Model3D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "2d/Camera.h"
#include "2d/Scene.h"
#include "3d/Bundle3DData.h"
#include "3d/Mesh.h"
#include "base/Director.h"
#include "base/AsyncTaskPool.h"
#include "common/CLog.h"
#include "common/Error.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/DeviceConfig.h"
#include "core/FileCacheManager.h"
#include "core/GameInterface.h"
#include "core/ImageManager.h"
#include "core/PerformanceTimer.h"
#include "renderer/GLProgramState.h"
#include "view/LODLevelLimits.h"
#include "view/MeshFadeComponent.h"
#include "view/Model3DConfigFactory.h"
#include "view/Model3DNotes.h"
#include "view/Model3DShader.h"
#include "view/Model3DShaderFactory.h"
#include "view/TexAnimComponent.h"
#include "view/TexAnimFactory.h"
#include "view/View.h"
#include "view/ViewNotes.h"

namespace Vrn {
namespace {

int playspaceVariant()
{
    return DeviceConfig::getInstance().lowResPlayspaceAssets() ? 1 : 0;
}

}  // namespace

Model3D::Model3D() : AugmentedNode(this), m_config(&Model3DConfigFactory::emptyConfig())
{
    Notif::NC<Notif::Generic>::instance().subscribe<ReloadShaders>(
        LifetimeCallback<void()>([](Model3D& self) { self.reloadIfNeeded(); }, *this));
}

Model3D::~Model3D()
{
    m_lifetime.release();
    m_meshComponents.clear();
    m_namedShaders.clear();
}

Model3D* Model3D::create(const Model3DConfig& config)
{
    if (config.lods().empty()) VRN_FAIL("Trying to call Model3D::create with empty Model3DConfig.");
    const Model3DLod& level = config.lod(int(config.lods().size()) - 1);
    FileCacheManager& files = FileCacheManager::getInstance();
    const std::string path = files.getFullPath(level.mesh);
    if (path.empty()) VRN_FAIL("Empty path for %s", level.mesh.c_str());
    auto* model = new (std::nothrow) Model3D();
    if (!model) return nullptr;
    if (!model->initFromFile(path)) {
        delete model;
        VRN_CLOG("Failed to create Model3D: malformed. [path=%s]", level.mesh.c_str());
        files.removeFile(level.mesh);
        return nullptr;
    }
    model->setContentSize(model->getBoundsInParent().size);
    model->autorelease();
    model->m_loadState = Loaded;
    model->setConfig(config);
    model->setName(config.name());
    model->applyMaterials();
    return model;
}

// ---- loading ----

Model3D* Model3D::createAsync(const Model3DConfig& config, Completion completion)
{
    auto* model = new (std::nothrow) Model3D();
    if (!model) return nullptr;
    model->autorelease();
    model->loadModel(config, std::move(completion));
    return model;
}

Model3D* Model3D::createAsync(const Model3DConfig& config, int level, Completion completion)
{
    auto* model = new (std::nothrow) Model3D();
    if (!model) return nullptr;
    model->autorelease();
    model->setFixedLodLevel(level);
    model->loadModel(config, std::move(completion));
    return model;
}

bool Model3D::preload(const Model3DConfig& config)
{
    auto* model = new (std::nothrow) Model3D();
    if (!model) return false;
    model->retain();  // given back when the load ends
    model->loadModel(config, Completion([](Model3D& self, Model3D* loaded, Model3DDownloadResult result) {
                                            self.onPreloaded(loaded, result);
                                        },
                                        *model));
    model->autorelease();
    return true;
}

void Model3D::onPreloaded(Model3D* model, Model3DDownloadResult result)
{
    if (result != Success) VRN_CLOG("Failed to preload Model3D. [id=%s]", m_config->name().c_str());
    model->release();
}

void Model3D::loadModel(const Model3DConfig& config, int level, Completion completion)
{
    m_fixedLodLevel = level;
    loadModel(config, std::move(completion));
}

void Model3D::loadModel(const Model3DConfig& config, Completion completion)
{
    m_config = &config;
    m_configHold = Model3DConfigFactory::instance().share(config);
    loadModel(std::move(completion));
}

void Model3D::loadModel(Completion completion)
{
    if (m_config->lods().empty()) VRN_FAIL("Calling Model3D::loadModel with empty Model3DConfig.");
    m_completion = std::move(completion);
    m_pendingLodLevel = -1;
    if (!currentLod().mesh.empty())
        startLoad();
    else
        m_downloadRequest = nullptr;
}

void Model3D::startLoad()
{
    if (!canLoad()) return;
    const Model3DLod& level = currentLod();
    if (m_downloadRequest && m_downloadRequest->meshPath() == level.mesh) return;
    m_asyncLoad = nullptr;
    m_loadState = Downloading;
    m_pendingLodLevel = desiredLodLevel();
    Model3DDownloadRequest* request = Model3DDownloadRequest::create(
        *m_config, level, downloadPriority(),
        Model3DDownloadRequest::Completion([](Model3D& self, Model3DDownloadResult result) { self.onDownloadFinished(result); },
                                           *this));
    m_downloadRequest = request;
    request->release();
    request->start();
}

void Model3D::onDownloadFinished(Model3DDownloadResult result)
{
    scene_ptr<Model3DDownloadRequest> finished = std::move(m_downloadRequest);
    m_downloadRequest = nullptr;
    if (result != Success) setVisible(false);
    if (m_loadState == Loaded) return;
    if (result != ModelFailed) {
        const std::string path = FileCacheManager::getInstance().getFullPath(currentLod().mesh);
        if (!path.empty()) {
            m_lastResult = result;
            initAsync(path);
            return;
        }
    }
    m_loadState = Failed;
    m_lastResult = ModelFailed;
    m_currentLodLevel = m_pendingLodLevel;
    m_pendingLodLevel = -1;
    m_completion(this, ModelFailed);
}

bool Model3D::initAsync(const std::string& fullPath)
{
    if (fullPath.empty())
        VRN_FAIL("Model3D::initAsync with empty modelPath for config %s with meshFile %s", m_config->name().c_str(),
                 currentLod().mesh.c_str());
    if (sg::ModelCache::getInstance()->find(fullPath) && loadFromCache(fullPath)) {
        finishLoad();
        return true;
    }
    retain();
    m_loadState = Reading;
    auto* record = new AsyncModelLoad();
    record->modelPath = fullPath;
    record->meshDatas = new sg::MeshDataList();
    record->materialDatas = new sg::MaterialDataList();
    record->nodeDatas = new sg::NodeDataList();
    m_asyncLoad = record;
    sg::AsyncTaskPool::getInstance()->enqueue(
        0, [this](void* argument) { afterAsyncLoad(static_cast<AsyncModelLoad*>(argument)); }, record,
        [this, record] {
            record->result = loadFromFile(record->modelPath, record->nodeDatas, record->meshDatas, record->materialDatas);
        });
    return true;
}

void Model3D::afterAsyncLoad(AsyncModelLoad* record)
{
    PerformanceTimer timer("afterAsyncLoad");
    std::unique_ptr<AsyncModelLoad> owned(record);
    auto freeData = [&] {
        delete record->meshDatas;
        delete record->materialDatas;
        delete record->nodeDatas;
        record->meshDatas = nullptr;
        record->materialDatas = nullptr;
        record->nodeDatas = nullptr;
    };
    try {
        const bool cached = sg::ModelCache::getInstance()->find(record->modelPath) != nullptr;
        const bool stale = m_loadState != Reading || record != m_asyncLoad;
        if (stale || cached) freeData();
        if (stale) {
            autorelease();
            return;
        }
        m_asyncLoad = nullptr;
        clearModel();
        m_loadState = Reading;
        if (cached) {
            if (!sg::Sprite3D::loadFromCache(record->modelPath))
                VRN_FAIL("Expected to load from cache, but failed %s", record->modelPath.c_str());
            autorelease();
            finishLoad();
            return;
        }
        if (!record->result) {
            freeData();
            m_loadState = Failed;
            m_lastResult = ModelFailed;
            m_currentLodLevel = m_pendingLodLevel;
            m_pendingLodLevel = -1;
            autorelease();
            m_completion(this, ModelFailed);
            return;
        }
        redirectTextures(*record->materialDatas);
        sg::Sprite3D::afterAsyncLoad(record);
        finishLoad();
    } catch (const std::exception& error) {
        auto baseName = [](const std::string& path) {
            std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
            if (const auto at = name.rfind('@'); at != std::string::npos) name = name.substr(0, at);
            if (const auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
            return name;
        };
        Error::showError("MODEL_CALLBACK_ERROR", std::string(error.what()) + " model " + baseName(record->modelPath) +
                                                     " texture " + baseName(record->texturePath));
    }
    freeData();
}

void Model3D::finishLoad()
{
    worldBoxDirty_ = true;
    m_boundsDirty = true;
    m_loadState = Loaded;
    setName(m_config->name());
    rebuildAabbExclusionMeshes();
    refreshTransformCache();
    // Compared with the level shown before this load: the level in use has already moved on to
    // the wanted one when a switch starts.
    const bool changed = m_shownLodLevel != -1 && m_shownLodLevel != m_pendingLodLevel;
    m_shownLodLevel = m_pendingLodLevel;
    m_currentLodLevel = m_pendingLodLevel;
    m_pendingLodLevel = -1;
    if (desiredLodLevel() != m_currentLodLevel) updateLod();
    onMeshesLoaded();
    applyMaterials();
    auto& notes = Notif::NC<Notif::Generic>::instance();
    if (changed) notes.post(Model3DLODUpdated{this});
    notes.post(Model3DLoadedNote{this});
    if (m_completion.isAlive()) {
        scene_ptr<Model3D> keep(this);
        const Completion completion = m_completion;
        completion(this, m_lastResult);
    }
}

void Model3D::updateLod()
{
    if (m_config->lods().empty()) return;
    const int old = m_currentLodLevel;
    m_currentLodLevel = desiredLodLevel();
    if (m_currentLodLevel == old) return;
    if (m_config->lod(m_currentLodLevel).index == old) return;
    if (m_loadState == Downloading || m_loadState == Reading) return;
    keepSkeleton = false;
    startLoad();
}

bool Model3D::initFromFile(const std::string& path)
{
    releaseModel();
    if (sg::ModelCache::getInstance()->find(path)) return loadFromCache(path);
    auto meshes = std::make_unique<sg::MeshDataList>();
    auto materials = std::make_unique<sg::MaterialDataList>();
    auto nodes = std::make_unique<sg::NodeDataList>();
    if (!loadFromFile(path, nodes.get(), meshes.get(), materials.get())) return false;
    redirectTextures(*materials);
    if (!initFromData(nodes.get(), meshes.get(), materials.get())) return false;
    cacheModel(path, nodes.release(), materials.release());
    return true;
}

void Model3D::redirectTextures(sg::MaterialDataList& materials)
{
    ImageManager& images = ImageManager::getInstance();
    for (sg::MaterialData& material : materials.materials) {
        for (sg::TextureData& texture : material.textures) {
            const std::size_t slash = texture.filename.rfind('/');
            const std::string base = slash == std::string::npos ? texture.filename : texture.filename.substr(slash + 1);
            const ResolvedImage& resolved = images.resolveImage(ImageManager::deviceTextureName(base), playspaceVariant());
            texture.filename = resolved.found ? resolved.path : "BadImage.png";
        }
    }
}

bool Model3D::loadFromCache(const std::string& path)
{
    if (!sg::ModelCache::getInstance()->find(path)) return false;
    clearModel();
    return sg::Sprite3D::loadFromCache(path);
}

void Model3D::setConfig(const Model3DConfig& config)
{
    m_config = &config;
    m_configHold = Model3DConfigFactory::instance().share(config);
    worldBoxDirty_ = true;
    m_localCullingBox.makeEmpty();
    m_localWorldBox.makeEmpty();
    refreshTransformCache();
}

void Model3D::clearModel()
{
    m_loadState = Cleared;
    releaseModel();
    removeAllChildNodesWithCleanup(true);
    removeAllAttachNodes();
}

void Model3D::onMeshesLoaded()
{
    auto depth = [](sg::Mesh* mesh) { return mesh->getAABB().center().z; };
    std::stable_sort(meshes_.begin(), meshes_.end(), [&](sg::Mesh* a, sg::Mesh* b) {
        if (a->isTransparent() != b->isTransparent()) return !a->isTransparent();
        return depth(a) < depth(b);
    });
}

void Model3D::reloadIfNeeded()
{
    if (getParentNode()) applyMaterials();
}

// ---- levels of detail ----

float Model3D::distanceToCamera()
{
    if (!m_cameraDistanceDirty) return m_cameraDistance;
    if (m_visitingCamera) {
        const sg::Vec3 a = getPosition3D();
        const sg::Vec3 b = m_visitingCamera->getPosition3D();
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        m_cameraDistance = std::sqrt(dx * dx + dy * dy + dz * dz);
    } else {
        m_cameraDistance = FLT_MAX;
    }
    m_cameraDistanceDirty = false;
    return m_cameraDistance;
}

int Model3D::computeLodLevel()
{
    if (GameInterface::hasInstance() && GameInterface::getInstance().forceFullModelDetail()) return 0;
    if (m_useFixedLod) return m_fixedLodLevel;
    const std::vector<float>* thresholds = &m_config->lodLevels();
    if (thresholds->empty()) thresholds = &m_lodThresholds;
    if (thresholds->empty()) thresholds = &LODLevelLimits::thresholds();
    const float distance = distanceToCamera();
    for (int i = int(thresholds->size()) - 1; i >= 0; --i)
        if (distance > (*thresholds)[std::size_t(i)]) return i;
    return -1;
}

int Model3D::desiredLodLevel()
{
    return std::min(computeLodLevel(), int(m_config->lods().size()) - 1);
}

const Model3DLod& Model3D::currentLod()
{
    if (m_loadState == Downloading || m_loadState == Reading) return m_config->lod(m_pendingLodLevel);
    if (m_lodFollowsCamera) m_currentLodLevel = desiredLodLevel();
    return m_config->lod(m_currentLodLevel);
}

void Model3D::setFixedLodLevel(int level)
{
    m_fixedLodLevel = level;
    m_useFixedLod = true;
}

std::vector<std::string> Model3D::shaderNames()
{
    return currentLod().shaderNames;
}

std::vector<std::string> Model3D::neededTextureNames()
{
    return currentLod().neededTextures;
}

void Model3D::findVisitingCamera()
{
    sg::Scene* scene = sg::Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (sg::Camera* camera : scene->getSceneCameras()) {
        if (!(camera->getCameraFlag() & getCameraMask())) continue;
        if (camera != m_visitingCamera) {
            m_visitingCamera = camera;
            m_cameraDistanceDirty = true;
            m_lodFollowsCamera = true;
        }
        return;
    }
}

// ---- materials and meshes ----

void Model3D::applyMaterials()
{
    if (m_config->lods().empty()) return;
    const Model3DLod& level = currentLod();
    if (level.hasMaterials())
        level.applyMaterials(meshesByName(), m_shaderSubstitutions);
    else
        VRN_CLOG("No materials for model: %s", m_config->name().c_str());
    for (sg::Mesh* mesh : meshes_)
        if (sg::GLProgramState* state = mesh->getGLProgramState()) state->setUniformFloat("alpha", m_modelOpacity);
    for (auto& [key, component] : m_meshComponents)
        if (auto* animation = dynamic_cast<TexAnimComponent*>(component.get())) animation->reapplyShader();
    if (m_meshComponents.empty()) {
        for (const auto& effect : m_config->effects()) {
            applyTexAnimEffect(*effect);
            if (sg::Mesh* mesh = findMeshByName(effect->name())) mesh->setTransparent(true);
        }
    }
    for (auto& [name, shader] : m_namedShaders) shader->attach(this);
}

sg::Mesh* Model3D::findMesh(const std::string& name, bool searchAttached)
{
    if (sg::Mesh* own = findMeshByName(name)) return own;
    if (!searchAttached) return nullptr;
    const Model3DMeshes::ByName all = meshesByName();
    const auto it = all.find(name);
    if (it == all.end() || it->second.empty()) return nullptr;
    if (it->second.size() > 1) {
        VRN_CLOG("Multiple meshes for name %s", name.c_str());
        return nullptr;
    }
    return it->second.front();
}

void Model3D::setShaderSubstitution(const std::string& from, const std::string& to)
{
    m_shaderSubstitutions[from] = to;
}

// ---- mesh components ----

scene_ptr<MeshFadeComponent> Model3D::addFadeComponent(const std::string& key, const std::string& meshName,
                                                       float duration, float startAlpha, float endAlpha)
{
    auto* fade = new MeshFadeComponent(this, meshName, duration, startAlpha, endAlpha);
    scene_ptr<MeshFadeComponent> held(fade);
    fade->release();
    m_meshComponents[key] = fade;
    return held;
}

void Model3D::addMeshComponent(const std::string& key, MeshModifyComponent* component)
{
    m_meshComponents[key] = component;
}

MeshModifyComponent* Model3D::meshComponent(const std::string& key) const
{
    const auto it = m_meshComponents.find(key);
    return it == m_meshComponents.end() ? nullptr : it->second.get();
}

void Model3D::removeMeshComponent(const std::string& key)
{
    const auto it = m_meshComponents.find(key);
    if (it == m_meshComponents.end()) return;
    scene_ptr<MeshModifyComponent> component = it->second;
    if (component) {
        component->restoreMesh();
        if (dynamic_cast<TexAnimComponent*>(component.get()) && !m_config->lods().empty()) {
            if (auto material = currentLod().materialForNode(component->meshName()))
                if (sg::Mesh* mesh = findMesh(component->meshName(), true)) material->applyToMesh(mesh, {});
        }
    }
    m_meshComponents.erase(key);
}

scene_ptr<TexAnimComponent> Model3D::addTexAnimComponent(const std::string& key, const TexAnimInfo* animation,
                                                         const std::string& meshName)
{
    if (auto* existing = dynamic_cast<TexAnimComponent*>(meshComponent(key)); existing && existing->info() == animation)
        return existing;
    removeMeshComponent(key);
    auto* component = new TexAnimComponent(animation, this, meshName);
    scene_ptr<TexAnimComponent> held(component);
    component->release();
    m_meshComponents[key] = component;
    return held;
}

TexAnimComponent* Model3D::applyTexAnimEffect(const AnimatedTextureEffect& effect)
{
    if (!TexAnimFactory::instance().hasConfig(effect.texAnimId())) {
        VRN_CLOG("Applying non-existent TexAnim '%s' to '%s'", effect.texAnimId().c_str(), m_config->name().c_str());
        return nullptr;
    }
    const TexAnimInfo* animation = TexAnimFactory::instance().getConfig(effect.texAnimId());
    scene_ptr<TexAnimComponent> component = addTexAnimComponent(effect.componentKey(), animation, effect.name());
    component->setCurrentFrame(effect.startFrame());
    component->setPlaying(effect.startFrame() != effect.endingFrame());
    return component.get();
}

// ---- named shaders ----

void Model3D::setNamedShader(const std::string& name, bool enabled)
{
    if (enabled) {
        if (m_namedShaders.count(name)) return;
        std::unique_ptr<Model3DShader> shader(Model3DShaderFactory::instance().create(name));
        if (!shader) return;
        shader->attach(this);
        m_namedShaders[name] = std::move(shader);
    } else {
        m_namedShaders.erase(name);
    }
    if (m_loadState == Loaded) applyMaterials();
}

void Model3D::setNamedShader(const std::string& name, std::unique_ptr<Model3DShader> shader)
{
    if (shader) {
        shader->attach(this);
        m_namedShaders[name] = std::move(shader);
    } else {
        m_namedShaders.erase(name);
    }
    if (m_loadState == Loaded) applyMaterials();
}

Model3DShader* Model3D::getNamedShader(const std::string& name) const
{
    const auto it = m_namedShaders.find(name);
    return it == m_namedShaders.end() ? nullptr : it->second.get();
}

void Model3D::setUniformOnShader(const std::string& shaderName, const std::string& uniformName,
                                 const MaterialUniform& value)
{
    Model3DShader* shader = getNamedShader(shaderName);
    if (!shader)
        VRN_FAIL("Model3D::setUniformOnShader... but shader %s is not enabled. Uniform = %s", shaderName.c_str(),
                 uniformName.c_str());
    shader->setUniform(uniformName, value);
}

// ---- appearance ----

void Model3D::setModelOpacity(float opacity, bool force)
{
    if (opacity == m_modelOpacity && !force) return;
    m_modelOpacity = opacity;
    const auto byte = uint8_t(opacity * 255.0f);
    sg::Sprite3D::setOpacity(byte);
    updateCascadeOpacity();
    applyOpacityToTree(this, opacity);
}

void Model3D::applyOpacityToTree(sg::Node* node, float opacity)
{
    if (auto* sprite = dynamic_cast<sg::Sprite3D*>(node)) {
        for (sg::Mesh* mesh : sprite->getMeshes())
            if (sg::GLProgramState* state = mesh->getGLProgramState()) state->setUniformFloat("alpha", opacity);
    }
    for (sg::Node* child : node->getChildNodesConst()) {
        child->setOpacity(uint8_t(opacity * 255.0f));
        applyOpacityToTree(child, opacity);
    }
}

void Model3D::setOpacity(uint8_t opacity)
{
    setModelOpacity(float(opacity) / 255.0f, false);
    sg::Sprite3D::setOpacity(opacity);
}

uint8_t Model3D::getOpacity() const
{
    return uint8_t(m_modelOpacity * 255.0f);
}

void Model3D::setVisible(bool visible)
{
    m_requestedVisible = visible;
    if (visible && (m_forcedHidden || m_hiddenUntilAnimated)) return;
    sg::Sprite3D::setVisible(visible);
}

void Model3D::setForceHidden(bool hidden)
{
    sg::Sprite3D::setVisible(!hidden && !m_hiddenUntilAnimated && m_requestedVisible);
    m_forcedHidden = hidden;
}

void Model3D::setHiddenUntilAnimated(bool hidden)
{
    if (hidden == m_hiddenUntilAnimated) return;
    m_hiddenUntilAnimated = hidden;
    sg::Sprite3D::setVisible(!hidden && !m_forcedHidden && m_requestedVisible);
}

void Model3D::setTouchPadding(const sg::Vec3& padding)
{
    if (padding.x == m_touchPadding.x && padding.y == m_touchPadding.y && padding.z == m_touchPadding.z) return;
    m_touchPadding = padding;
    worldBoxDirty_ = true;
    m_boundsDirty = true;
}

void Model3D::adoptClipRect()
{
    for (sg::Node* node = getParentNode(); node; node = node->getParentNode()) {
        const auto* view = dynamic_cast<const View*>(node);
        if (!view || !view->shouldClip()) continue;
        clipEnabled = true;
        clipRect = view->getClipRect();
        return;
    }
}

// ---- scene graph ----

void Model3D::setPositionFromVec2(const sg::Vec2& position)
{
    sg::Sprite3D::setPositionFromVec2(position);
    refreshTransformCache();
    findVisitingCamera();
    updateLod();
}

void Model3D::setPosition3D(const sg::Vec3& position)
{
    sg::Sprite3D::setPosition3D(position);
    refreshTransformCache();
    findVisitingCamera();
    updateLod();
}

void Model3D::visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags)
{
    findVisitingCamera();
    refreshTransformCache();
    if (m_loadState != Loaded) return;
    sg::Sprite3D::visitNode(renderer, parentTransform, parentFlags);
}

void Model3D::prepareDraw(const sg::Mat4& transform)
{
    std::vector<sg::Mesh*> meshes;
    meshes.reserve(24);
    Model3DMeshes::collect(this, meshes);
    if (!meshes.empty()) {
        sg::Camera* camera = sg::Camera::getVisitingCamera();
        const sg::Mat4 worldView = camera ? camera->currentViewMatrix() * transform : transform;
        for (sg::Mesh* mesh : meshes)
            if (sg::GLProgramState* state = mesh->getGLProgramState()) state->setUniformMat4("worldViewMat", worldView);
    }
    for (auto& [name, shader] : m_namedShaders)
        if (!shader->hasDrawPass()) shader->bindUniforms(transform);
}

void Model3D::draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags)
{
    prepareDraw(transform);
    adoptClipRect();
    for (auto& [key, component] : m_meshComponents) component->applyToMesh();
    sg::Sprite3D::draw(renderer, transform, flags);
    if (!m_stencilMeshNames.empty()) {
        for (sg::Mesh* mesh : meshes_) {
            const bool marked = std::any_of(m_stencilMeshNames.begin(), m_stencilMeshNames.end(), [&](const std::string& f) {
                return mesh->getName().find(f) != std::string::npos;
            });
            if (!marked) continue;
            mesh->getMeshCommand().setStencil(GL_ALWAYS, 1, 0xFF, GL_REPLACE, GL_REPLACE, GL_REPLACE);
        }
    }
    for (auto& [name, shader] : m_namedShaders)
        if (shader->hasDrawPass()) shader->drawPass(renderer, transform, flags, clipEnabled, clipRect);
}

void Model3D::cleanupNode()
{
    m_loadState = Cleared;
    m_meshComponents.clear();
    sg::Sprite3D::cleanupNode();
}

// ---- layout ----

void Model3D::setLayoutWidth(float)
{
    VRN_LOG_WARN("Can't call Model3D::setWidth.");
}

void Model3D::setLayoutHeight(float)
{
    VRN_LOG_WARN("Can't call Model3D::setHeight.");
}

float Model3D::getWidth()
{
    const sg::AABB& box = getWorldAABB();
    return box.max.x - box.min.x;
}

float Model3D::getHeight()
{
    const sg::AABB& box = getWorldAABB();
    return box.max.y - box.min.y;
}

}  // namespace Vrn
