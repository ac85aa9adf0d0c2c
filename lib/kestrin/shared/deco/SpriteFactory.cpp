#include "deco/SpriteFactory.h"

#include <string>
#include <vector>

#include "common/DLog.h"
#include "deco/Entity.h"
#include "deco/FloatingTextIcon.h"
#include "deco/OverlayInfo.h"
#include "deco/ParticleEffectSprite.h"
#include "deco/PlaySprite.h"
#include "deco/SimplePlaySprite.h"
#include "2d/SpriteFrame.h"
#include "view/AnimationManager.h"
#include "view/AnimationSprite.h"
#include "view/Sprite.h"

namespace Vrn {

namespace {

sg::Node* createImageOverlay(const OverlayInfo& overlay)
{
    Sprite* sprite = overlay.imageOptions.empty()
                         ? Sprite::create(overlay.name)
                         : Sprite::create(overlay.name, SpriteNewSize, {}, 0, overlay.imageOptions);
    if (!sprite) return nullptr;
    sprite->setAnchor(overlay.anchor);
    sprite->setOpacity(overlay.opacity);
    return sprite;
}

sg::Node* createParticleOverlay(const OverlayInfo& overlay)
{
    if (overlay.files.empty()) VRN_FAIL("Attempt to create a ParticleEffect Overlay without plists");
    ParticleEffectSprite* particles = ParticleEffectSprite::create(overlay.files.front(), -1, true, 0);
    if (!particles) return nullptr;
    particles->setPositionMode(sg::ParticleSystem::Relative);
    particles->setAnchor(overlay.anchor);
    return particles;
}

sg::Node* createFrameAnimationOverlay(const OverlayInfo& overlay)
{
    scene_ptr<AnimationSprite> sprite = AnimationSprite::create(overlay.name.c_str());
    if (!sprite) return nullptr;
    sprite->setAnchor(overlay.anchor);
    if (overlay.loop || overlay.files.size() != 1) {
        AnimationManager& manager = AnimationManager::getInstance();
        std::vector<sg::SpriteFrame*> frames = manager.getFrames(overlay.animationName, overlay.files, 0);
        if (!frames.empty()) {
            sprite->setDisplayFrame(frames.front());
            sprite->runNodeAction(manager.createAction(overlay.animationName, overlay.files, 0,
                                                       AnimationManager::kRepeatForever, overlay.frameDelay));
        }
        for (sg::SpriteFrame* frame : frames) frame->release();
    } else {
        sprite->playAnimation(overlay.animationName, overlay.files.front(), overlay.frameDelay);
    }
    return sprite.get();
}

}  // namespace

SpriteFactory::~SpriteFactory() = default;

SimplePlaySprite* SpriteFactory::createSimpleSprite(Entity* entity, sg::Node* parent)
{
    return SimplePlaySprite::create(entity, parent);
}

PlaySprite* SpriteFactory::createSprite(TiledEntity* entity, sg::Node* parent, bool overlaysHidden)
{
    return PlaySprite::create(entity, parent, overlaysHidden);
}

PlaySprite* SpriteFactory::createSprite(TiledEntity* entity, sg::Node* parent)
{
    return createSprite(entity, parent, false);
}

sg::Node* SpriteFactory::createFloatingText(const FloatEventNote& note, float scale)
{
    FloatingTextIcon* icon = FloatingTextIcon::create(note.text, note.iconName, note.color, false, std::string());
    if (!icon) return nullptr;
    icon->setUniformScale(scale);
    icon->start(note.flip, note.delay, note.endScale);
    return icon;
}

sg::Node* SpriteFactory::createOverlay(const OverlayInfo& overlay)
{
    sg::Node* node = nullptr;
    switch (overlay.kind) {
    case OverlayInfo::Image: node = createImageOverlay(overlay); break;
    case OverlayInfo::ParticleEffect: node = createParticleOverlay(overlay); break;
    case OverlayInfo::FrameAnimation: node = createFrameAnimationOverlay(overlay); break;
    // The animated (LTA) sprite has no class in the engine yet: no node.
    default: break;
    }
    if (node) node->setUniformScale(overlay.scale);
    return node;
}

}  // namespace Vrn
