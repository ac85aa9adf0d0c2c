#pragma once
// What an animator plays: the current clip and, while a transition runs, the previous clip,
// blended by a weight that moves from the previous clip to the current one. It keeps its own
// copy of the running transition's record, so a reload of the table leaves nothing dangling.

#include <memory>
#include <optional>

#include "deco/AnimTransitionInfo.h"

namespace sg {
class Skeleton3D;
}

namespace Vrn {

class Model3D;
class SingleAnimation;

class AnimPlayState {
public:
    // Holds the first clip; the sprite (not owned) receives the clip's touch padding.
    AnimPlayState(std::shared_ptr<SingleAnimation> first, Model3D* sprite);
    virtual ~AnimPlayState() = default;
    AnimPlayState(const AnimPlayState&) = delete;
    AnimPlayState& operator=(const AnimPlayState&) = delete;

    // Playing: advances the clips and the blend; always 0.
    virtual int update(double dt);
    // Poses the skeleton (the previous clip at 1 - x, the current at x).
    virtual void apply(sg::Skeleton3D* skeleton);
    virtual std::shared_ptr<void> reservedHandle() { return {}; }
    // The current clip has ended (clamp at its end, loop at its limit; hold never).
    virtual bool isDone();

    // Switching: to the next clip with the transition's blend, or at once without one.
    void setAnimation(std::shared_ptr<SingleAnimation> next, const AnimTransitionInfo* transition);
    // After a model reload: the clips' bone tables for the new skeleton.
    void rebuildBoneIndices(sg::Skeleton3D* skeleton);

    // State
    const std::shared_ptr<SingleAnimation>& current() const { return m_current; }
    const std::shared_ptr<SingleAnimation>& previous() const { return m_previous; }
    // The running transition's record (a copy); none when no transition runs.
    const AnimTransitionInfo* transition() const { return m_transition ? &*m_transition : nullptr; }
    float blendElapsed() const { return m_blendElapsed; }
    float blendDuration() const { return m_blendDuration; }
    Model3D* sprite() const { return m_sprite; }

private:
    std::shared_ptr<SingleAnimation> m_current;
    std::shared_ptr<SingleAnimation> m_previous;
    std::optional<AnimTransitionInfo> m_transition;
    float m_blendElapsed = 0.0f;
    float m_blendDuration = 0.0f;
    Model3D* m_sprite;
};

}  // namespace Vrn
