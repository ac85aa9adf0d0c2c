#include "ZOActorSprite.h"

#include <cmath>
#include <new>

#include "3d/AttachNode.h"
#include "3d/Skeleton3D.h"
#include "ActorSpriteNotes.h"
#include "CharacterSkinInfo.h"
#include "HipsBounds.h"
#include "ModelCutouts.h"
#include "ZOActor.h"
#include "ZOActorNotes.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "deco/Animator.h"
#include "view/Model3DConfig.h"
#include "view/Model3DConfigFactory.h"

namespace Vrn {
namespace {

const char* const kShadowModel = "CharacterShadow";
const char* const kShadowJoint = "jt_shadow_bind";
const char* const kFadeKey = "fadeIn";
constexpr float kShadowScale = 2.0f;
constexpr float kShadowTurnOffset = 105.0f;
constexpr float kRadiansToDegrees = 57.2957763671875f;
constexpr float kFloorOn = 0.0f;
constexpr float kFloorOff = -99999.0f;
constexpr float kFadeSeconds = 5.0f;
constexpr float kAngleEpsilon = 1e-37f;

}  // namespace

ZOActorSprite* ZOActorSprite::create(ZOActor* actor, sg::Node* parent, int option)
{
    auto* sprite = new (std::nothrow) ZOActorSprite(actor);
    if (!sprite) return nullptr;
    sprite->autorelease();
    sprite->initWithEntity(actor, parent, option != 0, true);
    return sprite;
}

ZOActorSprite::ZOActorSprite(ZOActor* actor) : m_actor(actor)
{
    applySkinOutline(this, actor->getSkin());

    // Animators are reference-counted scene objects: the shared pointer holds the one reference.
    m_animator = std::shared_ptr<Animator>(new Animator(*actor, this, actor->getId()),
                                           [](Animator* animator) { animator->release(); });
    m_animators.push_back(m_animator);

    auto& notes = Notif::NC<Notif::Generic>::instance();
    const ZOActor& sender = *actor;
    notes.subscribeFiltered<CharacterSkinChanged>(
        LifetimeCallback<void()>([](ZOActorSprite& self) { self.onSkinChanged(); }, *this), sender);
    notes.subscribeFiltered<ShadowChangedNote>(
        LifetimeCallback<void()>([](ZOActorSprite& self) { self.onShadowChanged(); }, *this), sender);
    notes.subscribeFiltered<OutlineFloorChangedNote>(
        LifetimeCallback<void()>([](ZOActorSprite& self) { self.updateOutlineFloor(); }, *this), sender);
    notes.subscribeFiltered<FadeInNote>(
        LifetimeCallback<void()>([](ZOActorSprite& self) { self.onFadeIn(); }, *this), sender);
    notes.subscribeFiltered<CharacterGlowChangedNote>(
        LifetimeCallback<void(const CharacterGlowChangedNote&)>(
            [](ZOActorSprite& self, const CharacterGlowChangedNote& note) { self.onGlowChanged(note.glow); }, *this),
        sender);
    notes.subscribeFiltered<SetTrailingAABBNote>(
        LifetimeCallback<void(const SetTrailingAABBNote&)>(
            [](ZOActorSprite& self, const SetTrailingAABBNote& note) { self.onSetTrailingAABB(note.window); }, *this),
        sender);
    notes.subscribeFiltered<UpdateCurAnimLoopNote>(
        LifetimeCallback<void(const UpdateCurAnimLoopNote&)>(
            [](ZOActorSprite& self, const UpdateCurAnimLoopNote& note) { self.onUpdateCurAnimLoop(note.loop); }, *this),
        sender);

    // Shown once the animator has a state to play.
    setHiddenUntilAnimated(true);
    setAugmentedName(actor->getId());
}

ZOActorSprite::~ZOActorSprite()
{
    m_lifetime.release();
    std::erase(m_animators, m_animator);
    m_animator.reset();
    m_shadow = nullptr;
}

// ---- drawing and fading ----

void ZOActorSprite::draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags)
{
    if (!isInView() || !m_actor->isVisible() || getMeshCount() == 0) return;
    ZOPlaySprite::draw(renderer, transform, flags);
}

void ZOActorSprite::setModelOpacity(float opacity, bool force)
{
    m_requestedOpacity = opacity;
    ZOPlaySprite::setModelOpacity(opacity * m_fade * m_fade, force);
}

bool ZOActorSprite::fadesNearCamera()
{
    return !m_actor->isFollowingCamera();
}

void ZOActorSprite::onFadeIn()
{
    m_fade = 0.0f;
    unscheduleCallback(kFadeKey);
    schedule([this](float elapsed) { fadeStep(elapsed); }, kFadeKey);
}

void ZOActorSprite::fadeStep(float elapsed)
{
    if (m_fade < 1.0f) {
        m_fade += elapsed / kFadeSeconds;
        if (m_fade > 1.0f) {
            m_fade = 1.0f;
            unscheduleCallback(kFadeKey);
        }
    }
    setModelOpacity(m_requestedOpacity, false);
}

// ---- bounds ----

sg::AABB ZOActorSprite::hipsAdjustedBounds(const sg::AABB& box)
{
    return boundsFollowingHips(box, getSkeleton(), getWorldTransform());
}

const sg::AABB& ZOActorSprite::getWorldAABBAlias()
{
    m_cullingBox = hipsAdjustedBounds(ZOPlaySprite::getWorldAABBAlias());
    return m_cullingBox;
}

const sg::AABB& ZOActorSprite::currentBounds(bool refresh)
{
    m_currentBox = hipsAdjustedBounds(ZOPlaySprite::currentBounds(refresh));
    return m_currentBox;
}

// ---- model life ----

void ZOActorSprite::applyMaterials()
{
    ZOPlaySprite::applyMaterials();
    updateOutlineFloor();
}

void ZOActorSprite::updateOutlineFloor()
{
    const float floor = m_actor->outlinesFloor() && loadState() == Loaded ? kFloorOn : kFloorOff;
    MaterialUniform value;
    value.kind = MaterialUniform::Float;
    value.floatValue = floor;
    // Only the game's factory makes outlines; without one there is no floor to set.
    if (getNamedShader("OutlineShader")) setUniformOnShader("OutlineShader", "u_minY", value);
}

void ZOActorSprite::clearModel()
{
    if (m_shadow) {
        m_shadow->detachFromParentWithCleanup(false);
        m_shadow = nullptr;
    }
    ZOPlaySprite::clearModel();
}

void ZOActorSprite::onMeshesLoaded()
{
    ZOPlaySprite::onMeshesLoaded();
    if (!m_actor->isShadowVisible() || loadState() != Loaded) return;
    if (!m_shadow) createShadow();
    hangShadow();
    updateRotation();
}

void ZOActorSprite::createShadow()
{
    Model3DConfigFactory& configs = Model3DConfigFactory::instance();
    // A missing shadow model leaves the shadow out.
    if (!configs.hasConfig(kShadowModel)) return;
    m_shadow = Model3D::createAsync(configs.configForName(kShadowModel), Model3D::Completion());
    if (m_shadow) m_shadow->setUniformScale(kShadowScale);
}

void ZOActorSprite::hangShadow()
{
    if (!m_shadow) return;
    sg::Bone3D* joint = getSkeleton() ? getSkeleton()->getBoneByName(kShadowJoint) : nullptr;
    if (joint) {
        if (sg::AttachNode* node = sg::AttachNode::create(joint)) {
            attachChild(node);
            if (m_shadow->getParentNode()) m_shadow->detachFromParentWithCleanup(false);
            node->attachChild(m_shadow.get());
            return;
        }
    }
    if (!m_shadow->getParentNode()) attachChild(m_shadow.get());
}

void ZOActorSprite::onShadowChanged()
{
    if (m_actor->isShadowVisible()) {
        if (loadState() != Loaded || m_shadow) return;
        createShadow();
        hangShadow();
        updateRotation();
        return;
    }
    if (!m_shadow) return;
    // The shadow's own joint node goes with it.
    sg::Node* holder = m_shadow->getParentNode();
    m_shadow->detachFromParentWithCleanup(true);
    if (dynamic_cast<sg::AttachNode*>(holder) && holder->getParentNode() == this) holder->detachFromParentWithCleanup(true);
    m_shadow = nullptr;
}

void ZOActorSprite::updateRotation()
{
    sg::Vec3 d = playSpaceTo3D(m_actor->getFacing(), 0.0f);
    const float length = d.length();
    if (length >= 2e-37f) d = d * (1.0f / length);
    const sg::Vec3 forward(0.0f, 0.0f, 1.0f);
    const sg::Vec3 cross(d.y * forward.z - d.z * forward.y, d.z * forward.x - d.x * forward.z,
                         d.x * forward.y - d.y * forward.x);
    const float angle = std::atan2(cross.length() + kAngleEpsilon, d.z);
    const float sign = d.x >= 0.0f ? 1.0f : -1.0f;
    const float yaw = angle * kRadiansToDegrees * sign;
    setRotation3D(sg::Vec3(0.0f, yaw, 0.0f));
    if (!m_shadow || !m_shadow->getParentNode()) return;
    if (auto* joint = dynamic_cast<sg::AttachNode*>(m_shadow->getParentNode()))
        joint->setRotation3D(sg::Vec3(0.0f, 0.0f, 0.0f));
    m_shadow->setRotation3D(sg::Vec3(0.0f, -(yaw + kShadowTurnOffset), 0.0f));
}

// ---- notes ----

void ZOActorSprite::onSkinChanged()
{
    keepSkeleton = false;
    const CharacterSkinInfo* skin = m_actor->getSkin();
    if (!skin) return;
    Model3D::loadModel(Model3DConfigFactory::instance().configForName(skin->modelId()), Completion());
}

void ZOActorSprite::onGlowChanged(bool glow)
{
    setNamedShader("RimShader", !glow);
    setNamedShader("RimGlowShader", glow);
}

void ZOActorSprite::onSetTrailingAABB(int64_t window)
{
    setBoundsHistoryWindow(window);
}

void ZOActorSprite::onUpdateCurAnimLoop(int32_t loops)
{
    if (m_animator) m_animator->setLoopCount(loops);
}

}  // namespace Vrn
