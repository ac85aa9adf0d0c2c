#pragma once
// A tooltip showing a progress bar over a background image: running (from the done fraction of
// a timed task to 100 % over its remaining seconds) or static (a fixed fraction). Its scale
// never exceeds 1, and its anchor goes to background, bar and tooltip alike.

#include <memory>

#include "deco/Tooltip.h"

namespace Vrn {

class ProgressLinear;
class Sprite;

class ProgressLinearTooltip : public Tooltip {
public:
    // Autoreleased; the shared records are read during construction only.
    static ProgressLinearTooltip* create(const std::shared_ptr<ProgressLinearDetails>& progress,
                                         const TooltipDetails& details);
    static ProgressLinearTooltip* create(const std::shared_ptr<ProgressLinearStaticDetails>& progress,
                                         const TooltipDetails& details);

    // Scene-node overrides.
    void setUniformScale(float scale) override;
    void setAnchor(const sg::Vec2& anchor) override;

    Sprite* getBackground() const { return m_background; }
    ProgressLinear* getBar() const { return m_bar; }

protected:
    ProgressLinearTooltip(const std::shared_ptr<ProgressLinearDetails>& progress, const TooltipDetails& details);
    ProgressLinearTooltip(const std::shared_ptr<ProgressLinearStaticDetails>& progress,
                          const TooltipDetails& details);

    // Background and bar at the origin, both children; the bar at the percentage.
    void build(const std::string& background, const std::string& bar, float percent);

    Sprite* m_background = nullptr;  // a child
    ProgressLinear* m_bar = nullptr;  // a child
};

}  // namespace Vrn
