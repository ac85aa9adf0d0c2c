#include "combat/CombatAntSprite.h"

#include <cmath>
#include <new>

#include "3d/Skeleton3D.h"
#include "HipsBounds.h"
#include "ModelCutouts.h"
#include "combat/CombatAntActor.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "deco/Animator.h"

namespace Vrn::Combat {
namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;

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
    m_bounds = boundsFollowingHips(PlaySprite::currentBounds(refresh), getSkeleton(), getWorldTransform());
    return m_bounds;
}

}  // namespace Vrn::Combat
