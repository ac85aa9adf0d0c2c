#include "combat/CombatAntSprite.h"

#include <cmath>
#include <new>

#include "3d/Skeleton3D.h"
#include "ModelCutouts.h"
#include "combat/CombatAntActor.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "deco/Animator.h"

namespace Vrn::Combat {
namespace {

const char* const kHipsJoint = "jt_hips_bind";
constexpr float kRadiansToDegrees = 57.29577951308232f;

sg::Vec3 translationOf(const sg::Mat4& m)
{
    return sg::Vec3(m.m[12], m.m[13], m.m[14]);
}

// The rotation part of a transform (its axes without their scale) applied to a vector.
sg::Vec3 rotateBy(const sg::Mat4& m, const sg::Vec3& v)
{
    sg::Vec3 axes[3];
    for (int i = 0; i < 3; ++i) {
        sg::Vec3 axis(m.m[i * 4], m.m[i * 4 + 1], m.m[i * 4 + 2]);
        const float length = axis.length();
        axes[i] = length > 0.0f ? axis * (1.0f / length) : axis;
    }
    return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z;
}

}  // namespace

AntSprite* AntSprite::create(AntActor* actor, sg::Node* parent)
{
    auto* sprite = new (std::nothrow) AntSprite(actor);
    if (!sprite) return nullptr;
    sprite->initWithEntity(actor, parent, false, true);
    sprite->autorelease();
    return sprite;
}

AntSprite::AntSprite(AntActor* actor) : m_actor(actor) {}

AntSprite::~AntSprite()
{
    std::erase(m_animators, m_animator);
    m_animator.reset();
}

void AntSprite::initWithEntity(TiledEntity* entity, sg::Node* parent, bool overlaysHidden, bool runOverlaysHook)
{
    applySkinOutline(this, nullptr);
    // Animators are reference-counted scene objects: the shared pointer holds the one reference.
    m_animator = std::shared_ptr<Animator>(new Animator(*m_actor, this, m_actor->getId()),
                                           [](Animator* animator) { animator->release(); });
    m_animators.push_back(m_animator);
    // Shown once the animator plays its first animation.
    setHiddenUntilAnimated(true);
    setAugmentedName(m_actor->getId());
    PlaySprite::initWithEntity(entity, parent, overlaysHidden, runOverlaysHook);
}

const std::string& AntSprite::modelName()
{
    return m_actor->getName();
}

void AntSprite::updatePosition()
{
    const float tile = float(GameInterface::getInstance().getGlobals().getTileSize());
    const bool odd = m_actor->getRotationIndex() % 2 == 1;
    const sg::Vec2 corner = odd ? m_actor->getLeftCorner() : m_actor->getFarCorner();
    setPosition3D(sg::Vec3(corner.x, m_actor->getElevation(), corner.y) * tile);
    updateRotation();
}

void AntSprite::updateRotation()
{
    const sg::Vec2& facing = m_actor->getFacing();
    const float angle = std::atan2(std::fabs(facing.x), facing.y) * kRadiansToDegrees;
    const float yaw = facing.x < 0.0f ? -angle : angle;
    setRotation3D(sg::Vec3(0.0f, yaw, 0.0f));
}

bool AntSprite::computeInView()
{
    return true;
}

const sg::AABB& AntSprite::currentBounds(bool refresh)
{
    m_bounds = PlaySprite::currentBounds(refresh);
    sg::Skeleton3D* skeleton = getSkeleton();
    if (!skeleton || m_bounds.isEmpty()) return m_bounds;
    sg::Bone3D* hips = skeleton->getBoneByName(kHipsJoint);
    if (!hips) return m_bounds;
    const sg::Vec3 moved = translationOf(hips->getWorldMatrix()) - translationOf(hips->getOriginPose());
    const sg::Vec3 offset = rotateBy(getWorldTransform(), moved);
    m_bounds.min = m_bounds.min + offset;
    m_bounds.max = m_bounds.max + offset;
    return m_bounds;
}

}  // namespace Vrn::Combat
