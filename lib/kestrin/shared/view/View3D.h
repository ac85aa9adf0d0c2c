#pragma once
// A 2D view shown inside the 3D scene: a camera-facing billboard that draws nothing itself and
// carries the view as its child. Owns its single-touch listener, which declines every touch;
// taps reach it through a ray test against the view's rectangle.

#include "3d/BillBoard.h"
#include "math/Ray.h"
#include "math/Vec3.h"
#include "view/AugmentedNode.h"

namespace sg {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace sg

namespace Vrn {

class View;

class View3D : public sg::BillBoard, public AugmentedNode {
public:
    // Construction: autoreleased, or null when the billboard's image cannot be loaded.
    static View3D* create(View* view);
    ~View3D() override;
    bool init(View* view);
    View* getView() const { return m_view; }

    // Drawing: only the hosted view draws; the billboard turns it toward the visiting camera.
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;
    bool computeFacingTransform() override;
    // Gives the view's sprites increasing depth offsets in drawing order so they never fight.
    void orderSprites();

    // Layout: the hosted view's size.
    void setLayoutWidth(float width) override;
    void setLayoutHeight(float height) override;
    float getWidth() override;
    float getHeight() override;

    // Touches: declined; picking goes through the ray tests.
    virtual bool onTouchBegan(sg::Touch* touch);
    virtual void onTouchMoved(sg::Touch*) {}
    virtual void onTouchEnded(sg::Touch*) {}
    virtual void onTouchCancelled(sg::Touch*) {}
    // Where the ray meets the plane of the view's rectangle (world space).
    sg::Vec3 intersectRay(const sg::Ray& ray) const;
    bool hitTest(const sg::Ray& ray);

protected:
    View3D();

private:
    View* m_view = nullptr;
    sg::EventListenerTouchOneByOne* m_touchListener = nullptr;
};

}  // namespace Vrn
