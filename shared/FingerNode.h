#pragma once
// One pointing finger: the finger picture with a ripple (the tap circle) played under its tip.
// In 2D the picture is a sprite on a screen; in billboard form, on the 3D campus, the picture and
// the ripple are camera-facing billboards that keep their on-screen size. The node tree owns the
// children; the members are plain pointers to them.

#include <string>

#include "2d/Node.h"

namespace Vrn {

class AnimationSprite;
class ResizingBillboard;

class FingerNode : public sg::Node {
public:
    // Image and animation names.
    static const char* const kUpImage;
    static const char* const kDownImage;
    static const char* const kRippleAnimation;
    static const char* const kRippleSheet;
    static const char* const kBlankImage;
    static const char* const kLoadingImage;

    // Creation: an autoreleased finger, billboard form when is3D.
    static FingerNode* create(bool is3D);
    ~FingerNode() override;
    bool init(bool is3D);

    // Sizes: the picture's factor on the screen scale, the ripple's factor.
    void setFingerScale(float factor);
    void setTapCircleScale(float factor);

    // The picture and the ripple.
    void showTapCircle();
    void setFingerImage(const std::string& imageName);

    // Parts, for hosts and tests.
    bool is3D() const { return m_is3D; }
    sg::Node* fingerImage() const { return m_fingerImage; }
    AnimationSprite* tapCircle() const { return m_tapCircle; }
    ResizingBillboard* circleBillboard() const { return m_circleBillboard; }

private:
    FingerNode() = default;

    sg::Node* m_fingerImage = nullptr;
    AnimationSprite* m_tapCircle = nullptr;
    ResizingBillboard* m_circleBillboard = nullptr;
    bool m_is3D = false;
};

}  // namespace Vrn
