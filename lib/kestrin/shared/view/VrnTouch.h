#pragma once
// The touch record the view-controller manager hands to the widgets it routes a touch to: the
// platform touch (retained), and the touch's 3D world point with a flag telling whether the
// record was made from such a point.

#include <memory>

#include "base/Touch.h"
#include "common/scene_ptr.h"
#include "math/Vec3.h"

namespace Vrn {

class VrnTouch : public std::enable_shared_from_this<VrnTouch> {
public:
    explicit VrnTouch(sg::Touch* touch) : m_touch(touch) {}
    // A made touch at the point: id 0, its start, current and previous points (x, y), no force.
    explicit VrnTouch(const sg::Vec3& point) : m_vector(point)
    {
        auto* touch = new sg::Touch();
        touch->recordPosition(0, point.x, point.y);
        m_touch = touch;
        touch->release();
        m_flag = true;
    }
    static std::shared_ptr<VrnTouch> create(sg::Touch* touch) { return std::make_shared<VrnTouch>(touch); }
    static std::shared_ptr<VrnTouch> create(const sg::Vec3& point) { return std::make_shared<VrnTouch>(point); }

    sg::Touch* getTouch() const { return m_touch.get(); }
    // Both exist and wrap the same platform touch.
    static bool isSameTouch(const VrnTouch* a, const VrnTouch* b)
    {
        return a && b && a->m_touch.get() && a->m_touch.get() == b->m_touch.get();
    }

    sg::Vec3 m_vector;
    bool m_flag = false;

private:
    scene_ptr<sg::Touch> m_touch;
};

}  // namespace Vrn
