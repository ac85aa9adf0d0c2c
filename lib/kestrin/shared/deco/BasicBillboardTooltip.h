#pragma once
// A tooltip whose image stands in the 3D scene on a camera-facing billboard: the image sprite
// (child name "BBSprite") inside a view, the view on a View3D whose bottom centre sits on the
// tooltip's origin. Anchoring the tooltip anchors the billboard. Without an image (or when the
// billboard cannot be made) it has no billboard: it ignores anchors and images, has no touch
// view and contains no touch.

#include "deco/Tooltip.h"

namespace sg {
class Touch;
struct Ray;
}  // namespace sg

namespace Vrn {

class View3D;

class BasicBillboardTooltip : public Tooltip {
public:
    // Autoreleased.
    static BasicBillboardTooltip* create(const TooltipDetails& details);

    // Scene-node overrides: the anchor goes to the billboard.
    void setAnchor(const sg::Vec2& anchor) override;

    // Touches.
    View* getTouchView() const override;
    // The touch's ray from the camera meets the billboard inside its content view.
    bool containsTouch(sg::Touch* touch);
    // The pick ray meets the billboard inside its content view.
    bool hitTest(const sg::Ray& ray);

    // Content.
    virtual View3D* getBillboard() const { return m_billboard; }
    // Replaces the "BBSprite" image and takes its size; the details keep their image name.
    void setImage(const std::string& name);

protected:
    explicit BasicBillboardTooltip(const TooltipDetails& details);

    View3D* m_billboard = nullptr;  // a child
};

}  // namespace Vrn
