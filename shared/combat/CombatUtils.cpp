#include "combat/CombatUtils.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "3d/Animation3D.h"
#include "common/DLog.h"
#include "core/FileCacheManager.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "deco/Actor3D.h"
#include "deco/Animation3DConfig.h"
#include "deco/Animation3DFactory.h"
#include "view/AnimModelMapper.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionAnimationNode.h"

namespace Vrn::Combat {

namespace {

// The camera flag of the combat camera.
constexpr int32_t kCombatCameraFlag = 2;

CameraSource& cameraSource()
{
    static CameraSource source;
    return source;
}

CombatantSource& combatantSource()
{
    static CombatantSource source;
    return source;
}

}  // namespace

void setCameraSource(CameraSource source) { cameraSource() = std::move(source); }

void setCombatantSource(CombatantSource source) { combatantSource() = std::move(source); }

sg::Camera* getCombatCamera()
{
    sg::Camera* camera = cameraSource() ? cameraSource()(kCombatCameraFlag) : nullptr;
    VRN_ASSERT(camera, "Missing combat camera.");
    return camera;
}

RosterHero& getCombatant(const std::string& combatantId)
{
    if (!combatantSource()) VRN_FAIL("No combatant collection is registered (combatant '%s').", combatantId.c_str());
    return combatantSource()(combatantId);
}

sg::Vec3 toWorld(float x, float y, float height)
{
    const auto tile = static_cast<float>(GameInterface::getInstance().getGlobals().getTileSize());
    return sg::Vec3(x * tile, height * tile, y * tile);
}

sg::Vec3 toWorld(const sg::Vec2& ground, float height) { return toWorld(ground.x, ground.y, height); }

float facingAngle(const sg::Vec2& direction)
{
    // The angle between a = (x, 0, y) and b = (0, 0, 1): |a × b| = |x|, a · b = y.
    const float cross = std::fabs(direction.x);
    const float angle = std::atan2(cross + 1e-37f, direction.y) * 57.29578f;
    return direction.x < 0.0f ? -angle : angle;
}

void placeActor(Actor3D& actor, const Placement& placement)
{
    actor.setPosition(sg::Vec2(placement.m_position.x, placement.m_position.z));
    actor.setDirection(placement.m_direction.x, placement.m_direction.z);
    actor.setFacing(sg::Vec2(placement.m_direction.x, placement.m_direction.z));
    actor.setHeight(placement.m_position.y);
}

float animationDuration(const Animation3DConfig& animation)
{
    const std::string path = FileCacheManager::getInstance().getFullPath(animation.fileName());
    if (path.empty()) return 0.0f;
    const sg::Animation3D* clip = sg::Animation3D::make(path, std::string(animation.animName()));
    return clip ? clip->getDuration() : 0.0f;
}

float sequenceDuration(const CharActionAnimSequence& sequence, const Actor* character)
{
    std::shared_ptr<AnimModelMapper> mapper;
    float total = 0.0f;
    for (const auto& [id, node] : sequence.nodes()) {
        // Wait nodes derive from animation nodes; walk, fly, stop and blank nodes add nothing.
        const auto* animationNode = dynamic_cast<const CharActionAnimationNode*>(node.get());
        if (!animationNode) continue;
        std::string name = animationNode->animationName();
        if (character) {
            if (!mapper) mapper = GameInterface::getInstance().getAnimModelMapper();
            if (mapper) name = mapper->mapAnimationForCharacter(name, *character, nullptr, std::string());
        }
        if (name.empty()) continue;
        total += animationDuration(*Animation3DFactory::instance().getConfig(name));
    }
    return total;
}

}  // namespace Vrn::Combat
