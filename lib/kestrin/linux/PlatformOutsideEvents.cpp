#include "PlatformOutsideEvents.h"

#include "common/DLog.h"

namespace Vrn::PlatformUtils {

namespace {

std::vector<OutsideEvent>& recorded()
{
    static std::vector<OutsideEvent> events;
    return events;
}

}  // namespace

void recordOutsideEvent(OutsideEvent event)
{
    std::string parameters;
    for (const auto& [key, value] : event.parameters) parameters += " " + key + "=" + value;
    VRN_LOG_INFO("Outside event (%s, not sent on this platform): %s%s", event.service.c_str(), event.name.c_str(),
                 parameters.c_str());
    recorded().push_back(std::move(event));
}

const std::vector<OutsideEvent>& recordedOutsideEvents() { return recorded(); }

void clearRecordedOutsideEvents() { recorded().clear(); }

}  // namespace Vrn::PlatformUtils

namespace Vrn {

void PlatformFacebook::logTutorialCompletion(const std::string& contentId)
{
    PlatformUtils::recordOutsideEvent({"facebook",
                                       "fb_mobile_tutorial_completion",
                                       {{"fb_success", std::to_string(int('1'))}, {"fb_content_id", contentId}}});
}

}  // namespace Vrn
