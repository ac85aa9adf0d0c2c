#pragma once
// A scene node whose uniform scale (its zoom) stays within a minimum and a maximum; the base of
// the play areas.

#include "2d/Node.h"

namespace Vrn {

class PlayAreaNode : public sg::Node {
public:
    // Clamps to [minimum, maximum] (a minimum above the maximum wins), then sets the position
    // again so that limits that depend on the zoom apply at once.
    void setUniformScale(float scale) override;
    void setPositionFromVec2(const sg::Vec2& position) override;
    virtual void setMinScale(float scale);

    float getMinScale() const { return m_minScale; }
    float getMaxScale() const { return m_maxScale; }
    void setMaxScale(float scale) { m_maxScale = scale; }

protected:
    float m_maxScale = 2.0f;
    float m_minScale = 0.5f;
};

}  // namespace Vrn
