#pragma once
// The 3D-projected tooltip that follows a timed job of a campus entity (a building under
// construction or upgrade, a latched rent building) with a progress bar. It owns its layout view
// (through its billboard) and the every-frame countdown timer under that view; the entity is not
// owned: the tooltip layer removes the tooltip before the entity goes.

#include <cstdint>
#include <functional>

#include "deco/View3DTooltip.h"

namespace Vrn {

class Entity;
class View;

class ZOEntityProgressTooltip : public View3DTooltip {
public:
    // The layout every progress tooltip loads.
    static constexpr const char* kLayout = "tvk_tooltip_inprogress.json";

    // Built from the details for the entity, initialised and autoreleased; null when it cannot
    // be allocated.
    static ZOEntityProgressTooltip* create(Entity* entity, const TooltipDetails& details);

    // Set-up and refresh.
    // Loads the layout, shows the entity's background, binds the entity's timer and starts the
    // every-frame refresh.
    virtual void initialize();
    // Sets the bar from the entity's timer; the argument is ignored. Negative or NaN elapsed time
    // changes nothing; a job of no length shows full once its timer is done, empty before.
    virtual void updateProgress(double ignored);

    // What it shows.
    Entity* getEntity() const { return m_entity; }
    int64_t getTotalTime() const { return m_totalTime; }
    View* getDisplayedView() const { return m_view; }

    // The fill of a job of total seconds with remaining seconds left; NaN for an elapsed time
    // that is negative or not a number (no change).
    static float fillFor(int64_t totalTime, double remaining);

protected:
    ZOEntityProgressTooltip(Entity* entity, const TooltipDetails& details);
    // Puts the view on the billboard and remembers it as the displayed one.
    void display(View* view);

    Entity* m_entity;
    std::function<float()> m_remainingTime;
    int64_t m_totalTime = 0;
    View* m_view = nullptr;  // under the billboard
};

}  // namespace Vrn
