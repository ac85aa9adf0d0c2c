#pragma once
// The progress tooltip of a rent building that queues several collections: its bar shows the
// queued collections plus the running cycle against the queue's capacity, and its image the
// first thing one payout gives. It owns its layout view (through its billboard) and a countdown
// timer that refreshes the bar every frame for the tooltip's whole life; the building is not
// owned: the tooltip layer removes the tooltip before the building goes.

#include <string>

#include "deco/View3DTooltip.h"

namespace Vrn {

class RentBuilding;
class RewardInfo;
class View;

class QueuedRentBuildingTooltip : public View3DTooltip {
public:
    // The layout override's object id and its default layout.
    static constexpr const char* kObjectId = "QueuedShrine";
    static constexpr const char* kDefaultLayout = "tvk_queue_tooltip_inprogress.json";

    // Built, shown and started; the caller autoreleases it.
    QueuedRentBuildingTooltip(RentBuilding* building, const TooltipDetails& details);

    // Sets the bar from the building's queue; the argument is ignored.
    virtual void updateProgress(double ignored);

    // Pure rules.
    // (T·n + T·f) / (T·c) × 100; full once the running cycle is done and empty before when the
    // cycle or the capacity is 0 (never NaN).
    static float fillFor(double cycle, int queued, float progress, int capacity, double remaining);
    // The image of one payout: the first loot entry above 0 (by loot id), the first currency,
    // event XP, XP, else the fallback.
    static std::string rewardImage(const RewardInfo& reward, const std::string& fallback);

    RentBuilding* getBuilding() const { return m_building; }
    View* getDisplayedView() const { return m_view; }

protected:
    RentBuilding* m_building;
    View* m_view = nullptr;  // under the billboard
};

}  // namespace Vrn
