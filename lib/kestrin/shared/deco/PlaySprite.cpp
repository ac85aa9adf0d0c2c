#include "deco/PlaySprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "2d/Camera.h"
#include "3d/AttachNode.h"
#include "3d/Mesh.h"
#include "common/CLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "core/DeviceConfig.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "deco/Actor.h"
#include "deco/Animator.h"
#include "deco/PlaySpriteHost.h"
#include "view/Model3DConfig.h"
#include "view/Model3DConfigFactory.h"
#include "view/Model3DMeshes.h"
#include "view/View.h"

namespace Vrn {
namespace {

// The game's measures, read once for the process.
float tileSize()
{
    static const float size = float(GameInterface::getInstance().getGlobals().getTileSize());
    return size;
}

float characterScale()
{
    static const float scale = GameInterface::getInstance().getGlobals().characterScale();
    return scale;
}

std::vector<sg::Mesh*> meshesOf(sg::Node* model)
{
    std::vector<sg::Mesh*> meshes;
    Model3DMeshes::collect(model, meshes);
    return meshes;
}

void recordMissingJoint(const TiledEntity::PropRecord& record)
{
    VRN_CLOG_CONTEXT(record.jointName.c_str(), record.name.c_str(), "Couldn't find attach joint '%s' for prop '%s'",
                     record.jointName.c_str(), record.name.c_str());
}

}  // namespace

PlaySprite* PlaySprite::create(TiledEntity* entity, sg::Node* parent, bool overlaysHidden)
{
    auto* sprite = new (std::nothrow) PlaySprite();
    if (!sprite) return nullptr;
    sprite->autorelease();
    sprite->initWithEntity(entity, parent, overlaysHidden, true);
    return sprite;
}

PlaySprite::PlaySprite()
{
    // The sprite decides itself whether the camera sees it.
    cullingEnabled = false;
}

PlaySprite::~PlaySprite()
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
    // The animators go while the prop models they animate still live.
    for (auto& [name, prop] : m_props) prop.m_animator.reset();
    m_animators.clear();
    m_props.clear();
}

// ---- binding and placement ----

void PlaySprite::initWithEntity(TiledEntity* entity, sg::Node* parent, bool overlaysHidden, bool runOverlaysHook)
{
    m_entity = entity;
    m_overlaysHidden = overlaysHidden;
    setConfig(Model3DConfigFactory::instance().configOrEmpty(modelName()));
    setUniformScale(entity->getScale());
    updateRotation();
    if (parent) parent->attachChildWithOrder(this, childOrder());
    updatePosition();
    if (runOverlaysHook) onOverlaysChanged();

    auto& notes = Notif::NC<Notif::Generic>::instance();
    const Entity& sender = *entity;
    notes.subscribeFiltered<OverlaysChanged>(
        LifetimeCallback<void()>([](PlaySprite& self) { self.onOverlaysChanged(); }, *this), sender);
    notes.subscribeFiltered<ImageChanged>(
        LifetimeCallback<void()>([](PlaySprite& self) { self.onImageChanged(); }, *this), sender);
    // The four prop notes carry the entity and the prop's record.
    auto onProp = [&]<class Note>(void (PlaySprite::*handler)(const TiledEntity::PropRecord&)) {
        notes.subscribeFiltered<Note>(
            LifetimeCallback<void(const Note&)>(
                [handler](PlaySprite& self, const Note& note) { (self.*handler)(*note.prop); }, *this),
            *entity);
    };
    onProp.template operator()<AttachPropNote>(&PlaySprite::onAttachProp);
    onProp.template operator()<RemovePropNote>(&PlaySprite::onRemoveProp);
    onProp.template operator()<PlayPropAnimNote>(&PlaySprite::onPlayPropAnim);
    onProp.template operator()<StopPropAnimNote>(&PlaySprite::onStopPropAnim);
    notes.subscribeFiltered<IdentityChanged>(
        LifetimeCallback<void()>([](PlaySprite& self) { self.onIdentityChanged(); }, *this), sender);
    m_initialised = true;

    refreshLoadState();
    takeContentSizeFromBounds();
    if (!propsAllowed()) return;
    for (const std::string& name : entity->propNames()) {
        const TiledEntity::PropRecord* record = entity->findProp(name);
        if (!record) continue;
        attachProp(*record);
        if (record->animation.empty()) continue;
        if (auto it = m_props.find(name); it != m_props.end()) startPropAnimation(it->second, name);
    }
}

const std::string& PlaySprite::modelName()
{
    const std::string flipped = m_entity->getModelNameFlipped();
    m_modelName = m_entity->getRotationIndex() % 2 == 1 && !flipped.empty() ? flipped : m_entity->getModelName();
    return m_modelName;
}

bool PlaySprite::intersectsRect(const sg::Rect& rect)
{
    return rect.intersectsRect(getBoundsInParent());
}

void PlaySprite::updatePosition()
{
    const float t = tileSize();
    const bool odd = m_entity->getRotationIndex() % 2 == 1;
    const sg::Vec2 corner = odd ? m_entity->getLeftCorner() : m_entity->getFarCorner();
    const sg::Vec2 world = IsoMath::tileToWorld(corner);
    setPosition3D(sg::Vec3(world.x, m_entity->getElevation() * t, -world.y));
    updateRotation();
}

void PlaySprite::updateRotation()
{
    const bool odd = m_entity->getRotationIndex() % 2 == 1;
    // An odd rotation turns the plain model a quarter; a flipped model stands like the even ones.
    const float yaw = odd && m_entity->getModelNameFlipped().empty() ? 45.0f : -45.0f;
    setRotation3D(sg::Vec3(0.0f, yaw, 0.0f));
}

float PlaySprite::footprintAnchorX(const sg::Size& footprint)
{
    const float t = tileSize();
    const float width = getContentSize().width;
    const float w = footprint.width;
    const float h = footprint.height;
    const float span = t * (w + h) / 2.0f;
    const float margin = (width - span) / 2.0f;
    if (margin < -t) return 0.5f;
    return (margin + span * w / (w + h)) / width;
}

void PlaySprite::takeContentSizeFromBounds()
{
    // Straight into the node: no anchor or dirty-flag work.
    contentExtent = getBoundsInParent().size;
}

// ---- calls from the play area ----

void PlaySprite::setOverlaysHidden(bool hidden)
{
    m_overlaysHidden = hidden;
    onOverlaysChanged();
}

void PlaySprite::setVisibleRect(const sg::Rect&, float)
{
    m_cameraDistanceDirty = true;
    m_initialised = true;
    refreshLoadState();
    if (m_inView) updateLod();
}

void PlaySprite::onRefresh() {}

void PlaySprite::refreshLoadState()
{
    updateLoadState();
}

sg::Camera* PlaySprite::getCamera()
{
    auto* host = dynamic_cast<PlaySpriteHost*>(getParentNode());
    return host ? host->getCamera() : nullptr;
}

bool PlaySprite::computeInView()
{
    sg::Node* parent = getParentNode();
    if (dynamic_cast<View*>(parent)) return true;
    if (!parent || !parent->isVisible()) return false;
    sg::Camera* camera = getCamera();
    if (!camera) return false;
    refreshTransformCache();
    const sg::AABB& box = getWorldAABB();
    if (box.isEmpty()) return true;
    if (camera->boxInFrustum(box)) return true;
    // A prop off its joint stands nowhere in the scene: its box says nothing.
    for (auto& [name, prop] : m_props) {
        if (!prop.m_model->getParentNode()) continue;
        prop.m_model->refreshTransformCache();
        if (camera->boxInFrustum(prop.m_model->getWorldAABB())) return true;
    }
    return false;
}

// ---- loading by view ----

void PlaySprite::updateLoadState()
{
    if (!m_initialised) return;
    const bool was = m_inView;
    m_inView = computeInView();
    if (m_inView == was) return;
    if (m_inView)
        loadModel();
    else
        unloadModel();
}

void PlaySprite::loadModel()
{
    keepSkeleton = false;
    const Model3DConfig& config = Model3DConfigFactory::instance().configOrEmpty(modelName());
    setConfig(config);
    // An entity without a model record has nothing to load.
    if (config.lods().empty()) return;
    Model3D::loadModel(Completion());
}

void PlaySprite::unloadModel()
{
    if (getSkeleton()) keepSkeleton = true;
    // The next load always loads; a load still running is dropped.
    m_shownLodLevel = -1;
    m_downloadRequest = nullptr;
    m_asyncLoad = nullptr;
    clearModel();
}

int PlaySprite::downloadPriority()
{
    sg::Camera* camera = getCamera();
    if (!camera || m_config->lods().empty()) return 5;
    sg::AABB box = currentLod().boundingBox;
    if (box.isEmpty()) return 5;
    box.transform(getWorldTransform());
    return camera->boxInFrustum(box) ? 5 : 3;
}

void PlaySprite::updateLod()
{
    // A level switch loads, so only in view.
    if (m_inView) Model3D::updateLod();
}

void PlaySprite::reloadIfNeeded()
{
    Model3D::reloadIfNeeded();
    clearModel();
    onImageChanged();
}

void PlaySprite::clearModel()
{
    // The props survive the model: off their joints, without cleanup.
    for (auto& [name, prop] : m_props)
        if (prop.m_model->getParentNode()) prop.m_model->detachFromParentWithCleanup(false);
    Model3D::clearModel();
}

void PlaySprite::onMeshesLoaded()
{
    Model3D::onMeshesLoaded();
    const sg::AABB box = getWorldAABB();
    if (box.isEmpty()) {
        // A damaged model: reported, and the sprite stays without one.
        VRN_CLOG("Model loaded with bad aabb");
        clearModel();
        return;
    }
    takeContentSizeFromBounds();
    m_entity->setTooltipHeight(int(std::ceil(box.max.y - box.min.y)));
    m_entity->notifyTooltipChanged();
    Notif::NC<Notif::Generic>::instance().post(ModelLoaded{m_entity, this});
    if (propsAllowed()) attachPropsToJoints();
}

// ---- props ----

bool PlaySprite::propsAllowed()
{
    return computeLodLevel() <= DeviceConfig::getInstance().lodCutoff;
}

void PlaySprite::attachPropsToJoints()
{
    for (auto& [name, prop] : m_props) {
        const TiledEntity::PropRecord* record = m_entity->findProp(name);
        if (!record) continue;
        sg::AttachNode* joint = getAttachNode(record->jointName);
        if (!joint) {
            recordMissingJoint(*record);
            continue;
        }
        if (prop.m_model->getParentNode()) prop.m_model->detachFromParentWithCleanup(false);
        joint->attachChild(prop.m_model.get());
        for (sg::Mesh* mesh : meshesOf(prop.m_model.get())) addUserExclusionMesh(mesh->getName());
    }
}

void PlaySprite::attachProp(const TiledEntity::PropRecord& record)
{
    // Joints exist only on a loaded model; a prop made earlier is hung when the load completes.
    sg::AttachNode* joint = loadState() == Loaded ? getAttachNode(record.jointName) : nullptr;
    if (!joint && loadState() == Loaded) {
        recordMissingJoint(record);
        return;
    }
    // Held before its load starts: a model already cached completes at once.
    auto* model = new (std::nothrow) Model3D();
    if (!model) return;
    model->autorelease();
    m_props[record.name] = Prop{model, nullptr};
    if (joint) joint->attachChild(model);
    model->loadModel(
        Model3DConfigFactory::instance().configForName(record.modelName),
        Completion([](PlaySprite& self, Model3D* prop, Model3DDownloadResult result) { self.onPropLoaded(prop, result); },
                   *this));
}

void PlaySprite::removeProp(Prop& prop)
{
    if (prop.m_animator) {
        std::erase(m_animators, prop.m_animator);
        prop.m_animator.reset();
    }
    if (prop.m_model->loadState() == Loaded)
        for (sg::Mesh* mesh : meshesOf(prop.m_model.get())) removeUserExclusionMesh(mesh->getName());
    prop.m_model->detachFromParentWithCleanup(true);
    prop.m_model = nullptr;
}

void PlaySprite::startPropAnimation(Prop& prop, const std::string& name)
{
    if (prop.m_animator || !m_entity) return;
    // Animators are reference-counted scene objects: the shared pointer holds the one reference.
    prop.m_animator = std::shared_ptr<Animator>(new Animator(*m_entity, prop.m_model.get(), name),
                                                [](Animator* animator) { animator->release(); });
    m_animators.push_back(prop.m_animator);
}

void PlaySprite::onPropLoaded(Model3D* prop, Model3DDownloadResult)
{
    if (!getParentNode()) return;
    // A prop removed while it loaded is no longer the sprite's.
    const bool held = std::any_of(m_props.begin(), m_props.end(),
                                  [&](const auto& entry) { return entry.second.m_model.get() == prop; });
    if (!held) return;
    if (dynamic_cast<Actor*>(m_entity)) prop->setUniformScale(prop->getUniformScale() / characterScale());
    prop->forceDepthWriteMode(true, true);
    prop->animatedBounds = true;
    prop->cullingEnabled = false;
    m_forceCullingUpdate = true;
    const bool loaded = loadState() == Loaded;
    for (sg::Mesh* mesh : meshesOf(prop)) {
        if (loaded) addUserExclusionMesh(mesh->getName());
        if (!mesh->isTransparent()) mesh->getMeshCommand().setDepthTest(true);
    }
}

// ---- note handlers ----

void PlaySprite::onAttachProp(const TiledEntity::PropRecord& record)
{
    if (m_props.count(record.name)) return;
    attachProp(record);
}

void PlaySprite::onRemoveProp(const TiledEntity::PropRecord& record)
{
    const auto it = m_props.find(record.name);
    if (it == m_props.end()) return;
    removeProp(it->second);
    if (getSkeleton() && loadState() == Loaded)
        if (sg::AttachNode* joint = getAttachNode(record.jointName)) {
            joint->getSubtreeAABB(m_aabbExclusionMeshes, true);
            worldBoxDirty_ = true;
        }
    m_props.erase(it);
    if (m_props.empty()) m_forceCullingUpdate = false;
}

void PlaySprite::onPlayPropAnim(const TiledEntity::PropRecord& record)
{
    const auto it = m_props.find(record.name);
    if (it == m_props.end()) return;
    startPropAnimation(it->second, record.name);
    it->second.m_model->setVisible(true);
}

void PlaySprite::onStopPropAnim(const TiledEntity::PropRecord& record)
{
    const auto it = m_props.find(record.name);
    if (it == m_props.end()) return;
    Prop& prop = it->second;
    if (prop.m_animator) {
        std::erase(m_animators, prop.m_animator);
        prop.m_animator->resetPrefixedBones();
        prop.m_animator.reset();
    }
    prop.m_model->setVisible(false);
}

void PlaySprite::onIdentityChanged()
{
    for (const auto& animator : m_animators) animator->setName(m_entity->getId());
}

void PlaySprite::onOverlaysChanged() {}

void PlaySprite::onImageChanged()
{
    // Out of view the next load takes the new name.
    if (m_inView) loadModel();
}

int PlaySprite::childOrder()
{
    return 1;
}

std::vector<std::weak_ptr<Animator>> PlaySprite::getAnimators()
{
    return {m_animators.begin(), m_animators.end()};
}

// ---- scene overrides ----

void PlaySprite::setPositionFromVec2(const sg::Vec2& position)
{
    Model3D::setPosition3D(sg::Vec3(position.x, 0.0f, position.y));
    refreshLoadState();
}

void PlaySprite::setPosition3D(const sg::Vec3& position)
{
    Model3D::setPosition3D(position);
    updateLoadState();
}

void PlaySprite::cleanupNode()
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
    Model3D::cleanupNode();
    for (auto& [name, prop] : m_props) removeProp(prop);
    m_props.clear();
}

void PlaySprite::draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags)
{
    if (m_inView) Model3D::draw(renderer, transform, flags);
}

}  // namespace Vrn
