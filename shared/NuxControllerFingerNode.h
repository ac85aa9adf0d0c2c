#pragma once
// The tutorial overlay's finger: every frame it asks the finger finder for the active step's
// points (none, one or two, each a world position with its node) and hides, taps on the first
// point, or drags from the first to the second at 250 points a second. It follows a moving first
// point, hides while a point's node is hidden, and restarts its gesture when the number of points
// or the step changes. A step with "ignoreAutoFingers" leaves it alone.

#include <memory>
#include <string>

#include "2d/Node.h"
#include "NuxController.h"
#include "common/Lifetime.h"

namespace Vrn {

class AnimationSprite;
class Sprite;
struct PassTimeNote;
struct TutorialStepChangedNote;

class NuxController::FingerNode : public sg::Node {
public:
    // Gesture action tags: the base plus the number of points.
    static constexpr int kGestureTag = 239847;
    static constexpr int kTapTag = kGestureTag + 1;
    static constexpr int kDragTag = kGestureTag + 2;
    // Drag speed, points a second.
    static constexpr float kDragSpeed = 250.0f;

    // The ripple played under the finger's tip, centred on the finger node.
    class FingerRipple : public sg::Node {
    public:
        static FingerRipple* create();
        ~FingerRipple() override;
        void runOnce();
        AnimationSprite* animation() const { return m_animation; }

    private:
        FingerRipple();
        AnimationSprite* m_animation = nullptr;
    };

    // The pointer picture, lifted (frame 0) or pressed (frame 1); its top-left corner on the
    // node's position.
    class FingerSprite : public sg::Node {
    public:
        static FingerSprite* create();
        ~FingerSprite() override;
        void setFrame(int frame);
        int frame() const { return m_frame; }
        Sprite* image() const { return m_image; }

    private:
        FingerSprite();
        std::string m_frame0Image;
        std::string m_frame1Image;
        Sprite* m_image = nullptr;
        int m_frame = 0;
    };

    static FingerNode* create();
    ~FingerNode() override;

    // Notes.
    void passTime(const PassTimeNote& note);
    void onTutorialStepChanged(const TutorialStepChangedNote& note);

    // Parts, for tests.
    FingerRipple* ripple() const { return m_ripple; }
    FingerSprite* pointer() const { return m_sprite; }

    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

private:
    FingerNode();
    void startTap();
    void startDrag(const sg::Vec2& to);

    FingerRipple* m_ripple = nullptr;
    FingerSprite* m_sprite = nullptr;
    std::shared_ptr<Lifetime::tag> m_lifetime;
};

}  // namespace Vrn
