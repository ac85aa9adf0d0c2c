#include "ZOSpriteFactory.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "Building.h"
#include "BuildingSprite.h"
#include "Debris.h"
#include "DebrisSprite.h"
#include "Doober.h"
#include "DooberSprite.h"
#include "Road.h"
#include "RoadSprite.h"
#include "ZOActor.h"
#include "ZOActorSprite.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatAntSprite.h"
#include "2d/Action.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "deco/Actor.h"
#include "view/AnimationSprite.h"

namespace Vrn {

PlaySprite* ZOSpriteFactory::createSprite(TiledEntity* entity, sg::Node* parent, bool loadFlag)
{
    if (auto* debris = dynamic_cast<Debris*>(entity)) return DebrisSprite::create(debris, parent, loadFlag);
    if (auto* building = dynamic_cast<Building*>(entity)) return BuildingSprite::create(building, parent, loadFlag);
    if (auto* road = dynamic_cast<Road*>(entity)) return RoadSprite::create(road, parent, loadFlag);
    return SpriteFactory::createSprite(entity, parent, loadFlag);
}

PlaySprite* ZOSpriteFactory::createSprite(TiledEntity* entity, sg::Node* parent)
{
    if (!dynamic_cast<Actor*>(entity)) return createSprite(entity, parent, false);
    auto* actor = dynamic_cast<ZOActor*>(entity);
    if (!actor) throw std::bad_cast();
    if (auto* ant = dynamic_cast<Combat::AntActor*>(actor)) return Combat::AntSprite::create(ant, parent);
    return ZOActorSprite::create(actor, parent, 0);
}

DooberSprite* ZOSpriteFactory::createDooberSprite(std::shared_ptr<Doober> doober, sg::Node* parent,
                                                  const std::function<void(DooberSprite*)>& onReady)
{
    return DooberSprite::create(std::move(doober), parent, onReady);
}

ZOSpriteFactory::EffectTiming ZOSpriteFactory::effectTiming(float duration)
{
    if (duration < 0.0f) return {0.5f, 0.25f};
    const float fade = std::min(0.2f * duration, 0.2f);
    return {duration - fade, fade};
}

sg::Sprite* ZOSpriteFactory::createBurst(const std::string& animation, const sg::Vec2& position)
{
    scene_ptr<AnimationSprite> sprite = AnimationSprite::create("placeholder.png");
    if (!sprite) return nullptr;
    sprite->playAnimationWithTag(animation, animation + ".plist", 1, kEffectTag, kFrameDelay);
    float duration = -1.0f;
    if (auto* running = dynamic_cast<sg::FiniteTimeAction*>(sprite->findActionWithTag(kEffectTag)))
        duration = running->getDuration();
    const EffectTiming timing = effectTiming(duration);
    sprite->setPositionFromVec2(position);
    sprite->runNodeAction(sg::Sequence::make({sg::DelayTime::make(timing.hold), sg::FadeOut::make(timing.fade),
                                              sg::RemoveSelf::make(true)}));
    return sprite.get();  // autoreleased by its creation
}

sg::Sprite* ZOSpriteFactory::createTouchBurst(const sg::Vec2& position)
{
    return createBurst(kTouchBurst, position);
}

sg::Sprite* ZOSpriteFactory::createLightBurst(const sg::Vec2& position)
{
    return createBurst(kLightBurst, position);
}

}  // namespace Vrn
