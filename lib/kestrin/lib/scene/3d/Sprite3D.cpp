#include "3d/Sprite3D.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "2d/Camera.h"
#include "3d/AttachNode.h"
#include "3d/Bundle3D.h"
#include "3d/Bundle3DData.h"
#include "3d/Mesh.h"
#include "3d/MeshVertexData.h"
#include "3d/Skeleton3D.h"
#include "3d/VertexBuffer.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace sg {

namespace {

constexpr uint32_t kFlagRenderAs3D = 8;

const char* const kAttributeNames[VERTEX_ATTRIB_MAX] = {
    "a_position",  "a_color",  "a_texCoord",    "a_texCoord1",  "a_texCoord2",
    "a_texCoord3", "a_normal", "a_blendWeight", "a_blendIndex",
};

bool resolveMode(int mode, bool transparent) {
    if (mode == DepthModeOff) return false;
    if (mode == DepthModeAuto) return !transparent;
    return true;
}

TextureCache* textureCache() { return Director::getInstance()->getTextureCache(); }

}  // namespace

// ---- async load record ----

Sprite3D::AsyncLoadParam::AsyncLoadParam() = default;
Sprite3D::AsyncLoadParam::~AsyncLoadParam() = default;

// ---- creation and loading ----

Sprite3D* Sprite3D::create(const std::string& modelPath) {
    auto* sprite = new (std::nothrow) Sprite3D();
    if (!sprite) return nullptr;
    if (!sprite->initFromFile(modelPath)) {
        delete sprite;
        return nullptr;
    }
    sprite->contentExtent = sprite->getBoundsInParent().size;
    sprite->autorelease();
    return sprite;
}

Sprite3D::Sprite3D() { attachments_.max_load_factor(1.0f); }

Sprite3D::~Sprite3D() {
    // Meshes may outlive the sprite (the game or a queued command holds them): their callbacks
    // must not reach it any more.
    for (Mesh* mesh : meshes_) {
        mesh->visibilityCallback = nullptr;
        mesh->release();
    }
    meshes_.clear();
    for (MeshVertexData* data : vertexDatas_) data->release();
    vertexDatas_.clear();
    if (skeleton_) skeleton_->release();
    skeleton_ = nullptr;
    attachments_.clear();  // the nodes go with the children
    for (Node* child : loadedChildren_) child->release();
    loadedChildren_.clear();
}

void Sprite3D::releaseModel() {
    for (Mesh* mesh : meshes_) {
        mesh->visibilityCallback = nullptr;
        mesh->release();
    }
    meshes_.clear();
    for (MeshVertexData* data : vertexDatas_) data->release();
    vertexDatas_.clear();
    removeAllAttachNodes();
    for (Node* child : loadedChildren_) {
        if (child->getParentNodeConst() == this) removeChildNode(child, true);
        child->release();
    }
    loadedChildren_.clear();
    worldBoxDirty_ = true;
}

bool Sprite3D::initFromFile(const std::string& path) {
    releaseModel();
    if (loadFromCache(path)) return true;
    auto meshes = std::make_unique<MeshDataList>();
    auto materials = std::make_unique<MaterialDataList>();
    auto nodes = std::make_unique<NodeDataList>();
    if (!loadFromFile(path, nodes.get(), meshes.get(), materials.get()) ||
        !initFromData(nodes.get(), meshes.get(), materials.get()))
        return false;
    cacheModel(path, nodes.release(), materials.release());
    return true;
}

void Sprite3D::cacheModel(const std::string& path, NodeDataList* nodes, MaterialDataList* materials) {
    auto* entry = new ModelCacheEntry();
    entry->nodeDatas = nodes;
    entry->materialDatas = materials;
    for (MeshVertexData* data : vertexDatas_) {
        data->retain();
        entry->vertexDatas.push_back(data);
    }
    for (Mesh* mesh : meshes_) {
        GLProgramState* state = mesh->getGLProgramState();
        if (state) state->retain();
        entry->programStates.push_back(state);
    }
    if (!ModelCache::getInstance()->add(path, entry)) delete entry;
}

bool Sprite3D::loadFromFile(const std::string& path, NodeDataList* nodes, MeshDataList* meshes,
                            MaterialDataList* materials) {
    if (path.size() < 4) return false;
    std::string fullPath = FileUtils::getInstance()->resolvePath(path);
    if (fullPath.empty()) fullPath = path;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == ".obj") return Bundle3D::loadObj(*meshes, *materials, *nodes, fullPath);
    if (ext != ".c3b" && ext != ".c3t") return false;
    Bundle3D* bundle = Bundle3D::create();
    if (!bundle) return false;
    const bool ok = bundle->load(fullPath) && bundle->loadMeshDatas(*meshes) && bundle->loadMaterials(*materials) &&
                    bundle->loadNodes(*nodes);
    Bundle3D::destroy(bundle);
    return ok;
}

bool Sprite3D::loadFromCache(const std::string& path) {
    ModelCacheEntry* entry = ModelCache::getInstance()->find(path);
    if (!entry) return false;
    for (MeshVertexData* data : entry->vertexDatas) {
        data->retain();
        vertexDatas_.push_back(data);
    }
    if (!keepSkeleton) {
        Skeleton3D* skeleton = Skeleton3D::create(entry->nodeDatas->skeleton);
        if (skeleton) skeleton->retain();
        if (skeleton_) skeleton_->release();
        skeleton_ = skeleton;
    }
    const auto& models = entry->nodeDatas->nodes;
    for (const NodeData* node : models)
        if (node) buildNode(node, this, *entry->materialDatas, models.size() == 1);
    for (const NodeData* node : entry->nodeDatas->skeleton)
        if (node) buildBoneAttachments(node, *entry->materialDatas);
    for (std::size_t i = 0; i < meshes_.size() && i < entry->programStates.size(); ++i)
        meshes_[i]->setGLProgramState(entry->programStates[i]);
    setMeshesBlend();
    return true;
}

bool Sprite3D::initFromData(NodeDataList* nodes, MeshDataList* meshes, MaterialDataList* materials) {
    for (const MeshData* record : meshes->meshes) {
        if (!record) continue;
        MeshVertexData* data = MeshVertexData::create(*record);
        if (!data) continue;
        data->retain();
        vertexDatas_.push_back(data);
    }
    if (!keepSkeleton) {
        Skeleton3D* skeleton = Skeleton3D::create(nodes->skeleton);
        if (skeleton) skeleton->retain();
        if (skeleton_) skeleton_->release();
        skeleton_ = skeleton;
    }
    for (const NodeData* node : nodes->nodes)
        if (node) buildNode(node, this, *materials, nodes->nodes.size() == 1);
    for (const NodeData* node : nodes->skeleton)
        if (node) buildBoneAttachments(node, *materials);
    createProgramStates();
    setMeshesBlend();
    return true;
}

void Sprite3D::setMeshesBlend() {
    // A reload keeps the blend that was set on the sprite.
    for (Mesh* mesh : meshes_) mesh->setBlend(blend_);
}

void Sprite3D::applyMaterial(Mesh* mesh, const ModelData* part, const MaterialDataList& materials,
                             bool childSprite) {
    if (part->materialId.empty() && !materials.materials.empty()) {
        const TextureData* texture = materials.materials[0].getTextureData(DIFFUSE);
        if (texture && (!childSprite || !texture->filename.empty())) mesh->setTextureFromFile(texture->filename);
        return;
    }
    const MaterialData* material = materials.findMaterial(part->materialId);
    if (!material) return;
    const TextureData* textureData = material->getTextureData(DIFFUSE);
    if (!textureData || textureData->filename.empty()) return;
    TextureCache* cache = textureCache();
    Texture2D* texture = cache ? cache->addImage(textureData->filename) : nullptr;
    if (!texture) return;
    texture->setTexParameters({0x2601, 0x2601, textureData->wrapModeU, textureData->wrapModeV});
    mesh->setTexture(texture);
    mesh->transparent = material->getTextureData(TRANSPARENCY) != nullptr;
}

void Sprite3D::buildNode(const NodeData* node, Node* parent, const MaterialDataList& materials, bool single) {
    Node* newParent = nullptr;
    auto adopt = [&](Node* child) {
        if (!parent || !child) return;
        parent->attachChild(child);
        if (parent == this) {
            child->retain();
            loadedChildren_.push_back(child);
        }
    };
    for (const ModelData* part : node->models) {
        if (!part) continue;
        if (part->bones.empty() && !single) {
            Sprite3D* child = createChildSprite(node, part, materials);
            adopt(child);
            newParent = child;
            continue;
        }
        MeshIndexData* indexData = findIndexData(part->meshPartId);
        // A part naming no mesh part of the model has nothing to draw: it is left out.
        if (!indexData) continue;
        Mesh* mesh = Mesh::create(node->id, indexData, nullptr);
        if (!mesh) continue;
        mesh->retain();
        meshes_.push_back(mesh);
        if (skeleton_ && !part->bones.empty())
            mesh->setSkin(MeshSkin::create(skeleton_, part->bones, part->inverseBindPoses));
        mesh->visibilityCallback = [this]() { worldBoxDirty_ = true; };
        applyMaterial(mesh, part, materials, false);
    }
    if (node->models.empty()) {
        Node* plain = Node::make();
        if (plain) {
            plain->setName(node->id);
            plain->setExtraMatrix(&node->transform);
            adopt(plain);
        }
        newParent = plain;
    }
    for (const NodeData* child : node->children)
        if (child) buildNode(child, newParent, materials, node->children.size() == 1);
}

Sprite3D* Sprite3D::createChildSprite(const NodeData* node, const ModelData* part, const MaterialDataList& materials) {
    auto* child = new (std::nothrow) Sprite3D();
    if (!child) return nullptr;
    child->setName(node->id);
    MeshIndexData* indexData = findIndexData(part->meshPartId);
    Mesh* mesh = Mesh::create(node->id, indexData, nullptr);
    if (mesh) {
        child->applyMaterial(mesh, part, materials, true);
        mesh->retain();
        child->meshes_.push_back(mesh);
    }
    child->setExtraMatrix(&node->transform);
    if (indexData && indexData->getOwner()) {
        indexData->getOwner()->retain();
        child->vertexDatas_.push_back(indexData->getOwner());
    }
    child->autorelease();
    child->createProgramStates();
    return child;
}

void Sprite3D::buildBoneAttachments(const NodeData* node, const MaterialDataList& materials) {
    for (const ModelData* part : node->models) {
        if (!part) continue;
        if (AttachNode* attach = getAttachNode(node->id)) {
            if (Sprite3D* child = createChildSprite(node, part, materials)) attach->attachChild(child);
        }
    }
    for (const NodeData* child : node->children)
        if (child) buildBoneAttachments(child, materials);
}

void Sprite3D::createProgramStates() {
    std::vector<std::pair<MeshVertexData*, GLProgramState*>> states;
    GLProgramCache* cache = GLProgramCache::getInstance();
    for (MeshVertexData* data : vertexDatas_) {
        const char* key = "Shader3DPosition";
        if (data->hasAttribute(VERTEX_ATTRIB_TEX_COORD)) {
            key = data->hasAttribute(VERTEX_ATTRIB_BLEND_INDEX) && data->hasAttribute(VERTEX_ATTRIB_BLEND_WEIGHT)
                      ? "Shader3DSkinPositionTexture"
                      : "Shader3DPositionTexture";
        }
        GLProgram* program = cache ? cache->getProgram(key) : nullptr;
        GLProgramState* state = program ? GLProgramState::create(program) : nullptr;
        if (state) {
            state->setUniformFloat("alpha", 1.0f);
            int32_t offset = 0;
            for (const MeshVertexAttrib& attrib : data->getAttributes()) {
                if (attrib.attribute >= 0 && attrib.attribute < VERTEX_ATTRIB_MAX)
                    state->setVertexAttribPointer(kAttributeNames[attrib.attribute], attrib.size, attrib.type, false,
                                                  data->getStride(),
                                                  reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
                offset += attrib.sizeInBytes;
            }
        }
        states.emplace_back(data, state);
    }
    for (Mesh* mesh : meshes_) {
        MeshIndexData* indexData = mesh->getMeshIndexData();
        if (!indexData) continue;
        for (const auto& [data, state] : states)
            if (data == indexData->getOwner()) mesh->setGLProgramState(state);
    }
}

void Sprite3D::afterAsyncLoad(AsyncLoadParam* param) {
    autorelease();
    if (!param) return;
    if (param->result) {
        releaseModel();
        if (param->nodeDatas && param->meshDatas && param->materialDatas &&
            initFromData(param->nodeDatas, param->meshDatas, param->materialDatas) &&
            !ModelCache::getInstance()->find(param->modelPath)) {
            cacheModel(param->modelPath, param->nodeDatas, param->materialDatas);
            delete param->meshDatas;
            param->meshDatas = nullptr;
            param->nodeDatas = nullptr;
            param->materialDatas = nullptr;
        }
        delete param->meshDatas;
        delete param->nodeDatas;
        delete param->materialDatas;
        param->meshDatas = nullptr;
        param->nodeDatas = nullptr;
        param->materialDatas = nullptr;
        if (!param->texturePath.empty()) applyTextureFile(param->texturePath);
    }
    if (param->afterLoadCallback) param->afterLoadCallback(this, param->callbackParam);
}

// ---- model contents ----

Mesh* Sprite3D::getMeshAt(std::size_t index) const { return meshes_[index]; }

Mesh* Sprite3D::findMeshByName(const std::string& name) const {
    for (Mesh* mesh : meshes_)
        if (mesh->getName() == name) return mesh;
    return nullptr;
}

void Sprite3D::applyTexture(Texture2D* texture) {
    for (Mesh* mesh : meshes_) mesh->setTexture(texture);
}

void Sprite3D::applyTextureFile(const std::string& path) {
    TextureCache* cache = textureCache();
    applyTexture(cache ? cache->addImage(path) : nullptr);
}

MeshIndexData* Sprite3D::findIndexData(const std::string& meshPartId) const {
    for (MeshVertexData* data : vertexDatas_)
        if (MeshIndexData* found = data->findIndexData(meshPartId)) return found;
    return nullptr;
}

AttachNode* Sprite3D::getAttachNode(const std::string& boneName) {
    auto it = attachments_.find(boneName);
    if (it != attachments_.end()) return it->second;
    if (!skeleton_) return nullptr;
    Bone3D* bone = skeleton_->getBoneByName(boneName);
    if (!bone) return nullptr;
    AttachNode* node = AttachNode::create(bone);
    if (!node) return nullptr;
    attachChild(node);
    attachments_.emplace(boneName, node);
    return node;
}

void Sprite3D::removeAllAttachNodes() {
    for (auto& entry : attachments_) removeChildNode(entry.second, true);
    attachments_.clear();
}

void Sprite3D::collectModelNodes(Node* node, std::set<Sprite3D*>& out) {
    if (!node) return;
    if (auto* sprite = dynamic_cast<Sprite3D*>(node)) out.insert(sprite);
    for (Node* child : node->getChildNodes()) collectModelNodes(child, out);
}

void Sprite3D::setGLProgramState(GLProgramState* state) {
    Node::setGLProgramState(state);
    for (Mesh* mesh : meshes_) mesh->setGLProgramState(state);
}

void Sprite3D::setGLProgram(GLProgram* program) {
    Node::setGLProgram(program);
    setGLProgramState(getGLProgramState());
}

void Sprite3D::setBlend(const BlendFunc& blend) {
    if (blend_ == blend) return;
    blend_ = blend;
    for (Mesh* mesh : meshes_) mesh->setBlend(blend);
}

// ---- modes ----

void Sprite3D::setDepthTestMode(int mode, bool recursive) {
    for (Mesh* mesh : meshes_) {
        mesh->depthTestMode = mode;
        mesh->getMeshCommand().setDepthTest(resolveMode(mode, mesh->transparent));
    }
    if (!recursive) return;
    for (Node* child : getChildNodes())
        if (auto* sprite = dynamic_cast<Sprite3D*>(child)) sprite->setDepthTestMode(mode, true);
}

void Sprite3D::setDepthWriteMode(int mode, bool recursive) {
    for (Mesh* mesh : meshes_) mesh->depthWriteMode = mode;
    if (!recursive) return;
    for (Node* child : getChildNodes())
        if (auto* sprite = dynamic_cast<Sprite3D*>(child)) sprite->setDepthWriteMode(mode, true);
}

void Sprite3D::forceDepthWriteMode(bool on, bool recursive) {
    if (on) setDepthWriteMode(DepthModeOn, recursive);
}

void Sprite3D::setCullFaceMode(int mode) {
    for (Mesh* mesh : meshes_) mesh->cullFaceMode = mode;
}

void Sprite3D::forceCullFace(bool on, bool recursive) {
    if (!on) return;
    setCullFaceMode(DepthModeOn);
    if (!recursive) return;
    std::set<Sprite3D*> sprites;
    collectModelNodes(this, sprites);
    for (Sprite3D* sprite : sprites) sprite->setCullFaceMode(DepthModeOn);
}

Action* Sprite3D::runNodeAction(Action* action) {
    setDepthWriteMode(DepthModeOn, true);
    return Node::runNodeAction(action);
}

// ---- drawing ----

void Sprite3D::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visibleFlag) return;
    const uint32_t flags = computeVisitFlags(parentTransform, parentFlags) | kFlagRenderAs3D;
    owningDirector->pushMatrix(0);
    owningDirector->loadMatrix(0, modelView);
    const bool drawn = isVisibleToCamera();
    visitChildrenAroundDraw(renderer, flags, drawn);
    owningDirector->popMatrix(0);
}

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (cullingEnabled) {
        const AABB& box = getWorldAABBAlias();
        if (Camera* camera = Camera::getVisitingCamera(); camera && !camera->boxInFrustum(box)) return;
    }
    if (skeleton_) skeleton_->updateBoneMatrices();
    const Color3B& color = getDisplayedColor();
    const float alpha = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    const Vec4 displayColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, alpha);
    for (Mesh* mesh : meshes_) {
        if (!mesh->isVisible() || !mesh->getGLProgramState() || !mesh->getMeshIndexData()) continue;
        const uint32_t textureName = mesh->getTexture() ? mesh->getTexture()->getName() : 0;
        const bool transparent = mesh->transparent || alpha < 1.0f;
        float order = mesh->globalOrder == FLT_MAX ? getGlobalOrder() : mesh->globalOrder;
        uint32_t meshFlags = flags;
        if (transparent) {
            order = order > 0.0f ? order : 0.0f;
            meshFlags |= kFlagRenderAs3D;
        }
        MeshCommand& command = mesh->getMeshCommand();
        command.init(order, textureName, mesh->getGLProgramState(), mesh->getBlend(), mesh->getVertexBufferName(),
                     mesh->getIndexBufferName(), mesh->getPrimitiveType(), mesh->getIndexFormat(),
                     mesh->getIndexCount(), transform, meshFlags);
        command.setScissorEnabled(clipEnabled);
        if (clipEnabled) command.setScissorRect(clipRect);
        command.setTransparent(transparent);
        if (mesh->depthTestMode != DepthModeAuto) command.setDepthTest(mesh->depthTestMode == DepthModeOn);
        command.setDepthWrite(resolveMode(mesh->depthWriteMode, mesh->transparent));
        command.setCullFaceEnabled(resolveMode(mesh->cullFaceMode, mesh->transparent));
        if (MeshSkin* skin = mesh->getSkin()) {
            command.matrixPaletteSize = skin->getMatrixPaletteSize();
            command.matrixPalette = skin->getMatrixPalette();
        } else {
            command.matrixPaletteSize = 0;
            command.matrixPalette = nullptr;
        }
        command.setDisplayColor(displayColor);
        renderer->addCommand(&command);
    }
}

// ---- bounds ----

const AABB& Sprite3D::getWorldAABB() {
    const Mat4 world = getWorldTransform();
    if (!worldBoxDirty_ && std::memcmp(world.m, worldBoxTransform_.m, sizeof world.m) == 0) return worldBox_;
    worldBox_.makeEmpty();
    for (Mesh* mesh : meshes_)
        if (mesh->isVisible()) worldBox_.merge(mesh->getAABB());
    static const std::vector<std::string> kNoExclusions;
    for (Node* child : childNodes) worldBox_.merge(child->getSubtreeAABB(kNoExclusions, false));
    if (worldBox_.isEmpty()) worldBox_.set(Vec3(0, 0, 0), Vec3(0, 0, 0));
    worldBox_.transform(world);
    worldBoxTransform_ = world;
    worldBoxDirty_ = false;
    return worldBox_;
}

const AABB& Sprite3D::getSubtreeAABB(const std::vector<std::string>& exclusions, bool force) {
    if (animatedBounds) {
        subtreeBoxStale = true;
    } else if (!subtreeBoxStale && !force && exclusions.size() == subtreeBoxExclusions.size() &&
               std::is_permutation(exclusions.begin(), exclusions.end(), subtreeBoxExclusions.begin())) {
        return subtreeBox;
    }
    subtreeBox.makeEmpty();
    for (Mesh* mesh : meshes_) {
        if (!mesh->isVisible()) continue;
        if (std::find(exclusions.begin(), exclusions.end(), mesh->getName()) != exclusions.end()) continue;
        AABB box = mesh->getAABB();
        if (animatedBounds && mesh->getSkin() && mesh->getSkin()->getBoneCount() > 0) {
            const Vec4* palette = mesh->getSkin()->getMatrixPalette();
            const Vec3 shift(palette[0].w, palette[1].w, palette[2].w);
            box.min += shift;
            box.max += shift;
        }
        subtreeBox.merge(box);
    }
    for (Node* child : childNodes)
        if (child->isVisible()) subtreeBox.merge(child->getSubtreeAABB(exclusions, force));
    if (subtreeBox.isEmpty()) return subtreeBox;
    subtreeBox.transform(getParentSpaceTransform());
    subtreeBoxStale = false;
    if (&exclusions != &subtreeBoxExclusions) subtreeBoxExclusions = exclusions;
    return subtreeBox;
}

Rect Sprite3D::getBoundsInParent() const {
    const AABB& box = const_cast<Sprite3D*>(this)->getWorldAABB();
    return Rect(box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y);
}

// ---- model cache ----

ModelCacheEntry::ModelCacheEntry() = default;

ModelCacheEntry::~ModelCacheEntry() {
    for (MeshVertexData* data : vertexDatas) data->release();
    for (GLProgramState* state : programStates)
        if (state) state->release();
    delete nodeDatas;
    delete materialDatas;
}

ModelCache::ModelCache() { entries_.max_load_factor(1.0f); }

ModelCache* ModelCache::getInstance() {
    static ModelCache* cache = new (std::nothrow) ModelCache();
    return cache;
}

ModelCacheEntry* ModelCache::find(const std::string& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second.get();
}

bool ModelCache::add(const std::string& path, ModelCacheEntry* entry) {
    if (entries_.count(path)) return false;
    entries_.emplace(path, std::unique_ptr<ModelCacheEntry>(entry));
    return true;
}

void ModelCache::purgeUnreferenced() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const auto& datas = it->second->vertexDatas;
        if (!datas.empty() && datas.front()->getRetainCount() == 1) it = entries_.erase(it);
        else ++it;
    }
}

}  // namespace sg
