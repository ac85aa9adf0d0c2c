#pragma once
// The touch record the view-controller manager hands to the widgets it routes a touch to: the
// platform touch (retained) and two fields kept for the widgets.

#include <memory>

#include "base/Touch.h"
#include "common/scene_ptr.h"
#include "math/Vec3.h"

namespace Vrn {

class VrnTouch : public std::enable_shared_from_this<VrnTouch> {
public:
    explicit VrnTouch(sg::Touch* touch) : m_touch(touch) {}
    static std::shared_ptr<VrnTouch> create(sg::Touch* touch) { return std::make_shared<VrnTouch>(touch); }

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
