#include "ZOTrackingInfo.h"

#include <vector>

#include "common/JsonMap.h"
#include "common/Tracking.h"

namespace Vrn {

ZOTracking& ZOTracking::instance()
{
    static ZOTracking tracking;
    return tracking;
}

void ZOTracking::trackEvent(const ZOTrackingInfo& info)
{
    Tracking::EventTracker* tracker = Tracking::tracker();
    if (!tracker) return;
    std::vector<std::string> names(info.names.begin(), info.names.end());
    names.insert(names.end(), info.customs.begin(), info.customs.end());
    tracker->trackEvent(info.eventName, info.object, info.amount,
                        Tracking::taxonomyFields(info.kingdom, info.phylum, info.klass, info.order, info.family,
                                                 info.genus),
                        Tracking::nameFields(names), JsonMap(), JsonMap());
}

}  // namespace Vrn
