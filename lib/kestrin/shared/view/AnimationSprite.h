#pragma once
// A sprite that plays a sprite-sheet frame animation once the animation pool lets its sheet
// play. Owns its lifetime token (held weakly by the pool), the pending and held sheet names and
// the one-shot ready callback. Scales set on it are relative to the asset scale.

#include <functional>
#include <memory>
#include <string>

#include "2d/Sprite.h"
#include "common/scene_ptr.h"
#include "view/AnimationRequestor.h"

namespace sg {
class Action;
}  // namespace sg

namespace Vrn {

class AnimationSprite : public sg::Sprite, public AnimationRequestor {
public:
    using ReadyCallback = std::function<void(AnimationSprite*, sg::Action*)>;

    // Construction: null when the image cannot be loaded; no animation starts.
    static scene_ptr<AnimationSprite> create(const char* imageFile);
    ~AnimationSprite() override;

    // Playing: asks the pool for the sheet and starts once it is ready.
    void playAnimation(const std::string& prefix, const std::string& sheet, float delay);
    void playAnimationWithTag(const std::string& prefix, const std::string& sheet, int repeat, int tag, float delay);
    void playAnimationFull(const std::string& prefix, const std::string& sheet, int repeat, int tag,
                           bool runWhenReady, ReadyCallback onReady, float delay);

    // Pool reports.
    virtual void animationReady(const std::string& sheet) override;
    virtual void animationUnloaded(const std::string& sheet) override;

    // Scales relative to the asset scale.
    void setUniformScale(float scale) override;
    float getUniformScale() const override;
    void setScaleXY(float x, float y) override;
    void cleanupNode() override;

    // State.
    const std::string& requestedSheet() const { return m_requestedSheet; }
    const std::string& heldSheet() const { return m_heldSheet; }
    float scaleFactor() const { return m_scaleFactor; }
    AnimationRequestorHandle handle() { return AnimationRequestorHandle{this, m_lifetime}; }

protected:
    AnimationSprite();

private:
    std::shared_ptr<void> m_lifetime = std::make_shared<int>(0);
    std::string m_requestedSheet;
    std::string m_prefix;
    float m_delay = 0.0f;
    bool m_runWhenReady = true;
    float m_scaleFactor = 1.0f;
    std::string m_heldSheet;
    int m_tag = 1;
    int m_repeat = -2;
    ReadyCallback m_onReady;
};

}  // namespace Vrn
