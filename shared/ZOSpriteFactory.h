#pragma once
// The game's sprite factory: the sprite class of each campus placeable and actor (buildings and
// the building kinds, roads, game actors; anything else the engine's), doober sprites, and the two
// short flash effects of floaters. No state; every sprite it returns is autoreleased.

#include <functional>
#include <memory>
#include <string>

#include "deco/SpriteFactory.h"
#include "math/Vec2.h"

namespace sg {
class Sprite;
}

namespace Vrn {

class Doober;
class DooberSprite;

class ZOSpriteFactory : public SpriteFactory {
public:
    // The flash effects' animations and their timing.
    static constexpr const char* kTouchBurst = "fx_Doober_TouchBurst";
    static constexpr const char* kLightBurst = "fx_Doober_LightBurst";
    static constexpr int kEffectTag = 50;
    static constexpr float kFrameDelay = 1.0f / 30.0f;

    // Placeables, first match: a building (order boards, quest buildings and debris are made as
    // buildings) gets a building sprite, a road a road sprite, anything else the engine's.
    PlaySprite* createSprite(TiledEntity* entity, sg::Node* parent, bool loadFlag) override;
    // Actors: an arena combatant gets an ant sprite, a game actor an actor sprite; any other
    // actor is a bad cast. Entities that are no actors go the placeable way.
    PlaySprite* createSprite(TiledEntity* entity, sg::Node* parent) override;

    // A doober's sprite, added to the parent (the node of the doober's space); onReady runs once
    // its image has loaded.
    DooberSprite* createDooberSprite(std::shared_ptr<Doober> doober, sg::Node* parent,
                                     const std::function<void(DooberSprite*)>& onReady);

    // Flash effects at the position, not attached; each fades at its end and removes itself.
    sg::Sprite* createTouchBurst(const sg::Vec2& position);
    sg::Sprite* createLightBurst(const sg::Vec2& position);

    // The hold and fade of an effect whose animation lasts the duration (negative: not running
    // yet): fade = min(0.2 d, 0.2 s), hold = d - fade; else 0.5 s and 0.25 s.
    struct EffectTiming {
        float hold;
        float fade;
    };
    static EffectTiming effectTiming(float duration);

private:
    sg::Sprite* createBurst(const std::string& animation, const sg::Vec2& position);
};

}  // namespace Vrn
