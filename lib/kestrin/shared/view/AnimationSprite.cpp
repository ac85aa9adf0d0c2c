#include "view/AnimationSprite.h"

#include <new>
#include <vector>

#include "2d/Action.h"
#include "2d/SpriteFrame.h"
#include "view/AnimationManager.h"
#include "view/AnimationPool.h"
#include "view/ScreenScale.h"

namespace Vrn {

AnimationSprite::AnimationSprite()
{
    m_scaleFactor = ScreenScale::getContentScale() / ScreenScale::getAssetScale(0);
    setUniformScale(1.0f);
}

AnimationSprite::~AnimationSprite()
{
    m_onReady = nullptr;
    m_lifetime.reset();
}

scene_ptr<AnimationSprite> AnimationSprite::create(const char* imageFile)
{
    auto* sprite = new (std::nothrow) AnimationSprite();
    if (!sprite) return nullptr;
    if (!imageFile || !sprite->initFromFile(imageFile)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return scene_ptr<AnimationSprite>(sprite);
}

void AnimationSprite::playAnimation(const std::string& prefix, const std::string& sheet, float delay)
{
    playAnimationFull(prefix, sheet, AnimationManager::kRepeatForever, 1, true, nullptr, delay);
}

void AnimationSprite::playAnimationWithTag(const std::string& prefix, const std::string& sheet, int repeat, int tag,
                                           float delay)
{
    playAnimationFull(prefix, sheet, repeat, tag, true, nullptr, delay);
}

void AnimationSprite::playAnimationFull(const std::string& prefix, const std::string& sheet, int repeat, int tag,
                                        bool runWhenReady, ReadyCallback onReady, float delay)
{
    m_delay = delay;
    m_repeat = repeat;
    m_tag = tag;
    m_runWhenReady = runWhenReady;
    m_onReady = std::move(onReady);
    if (!m_requestedSheet.empty()) AnimationPool::getInstance().unsubscribe(m_requestedSheet, handle());
    m_prefix = prefix;
    m_requestedSheet = sheet;
    AnimationPool::getInstance().request(sheet, handle());
}

void AnimationSprite::animationReady(const std::string& sheet)
{
    if (sheet != m_requestedSheet) return;
    AnimationManager& manager = AnimationManager::getInstance();
    sg::Action* action = manager.createAction(m_prefix, m_requestedSheet, 0, m_repeat, m_delay);
    std::vector<sg::SpriteFrame*> frames = manager.getFrames(m_prefix, m_requestedSheet, 0);
    if (!frames.empty()) setDisplayFrame(frames.front());
    for (sg::SpriteFrame* frame : frames) frame->release();
    action->setTag(m_tag);
    if (m_runWhenReady) runNodeAction(action);
    if (!m_heldSheet.empty() && m_heldSheet != sheet) AnimationPool::getInstance().unsubscribe(m_heldSheet, handle());
    m_heldSheet = sheet;
    m_requestedSheet.clear();
    if (m_onReady) {
        ReadyCallback callback = std::move(m_onReady);
        m_onReady = nullptr;
        callback(this, action);
    }
}

void AnimationSprite::animationUnloaded(const std::string& sheet)
{
    if (sheet == m_heldSheet) stopAllNodeActions();
}

void AnimationSprite::setUniformScale(float scale) { sg::Sprite::setUniformScale(scale * m_scaleFactor); }

float AnimationSprite::getUniformScale() const { return sg::Sprite::getUniformScale() / m_scaleFactor; }

void AnimationSprite::setScaleXY(float x, float y) { sg::Sprite::setScaleXY(x * m_scaleFactor, y * m_scaleFactor); }

void AnimationSprite::cleanupNode()
{
    stopAllNodeActions();
    sg::Sprite::cleanupNode();
}

}  // namespace Vrn
