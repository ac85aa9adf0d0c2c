#pragma once
// Events the game sends to outside services (install tracking, attribution, the social
// network's app events). None of these services exists on this platform: each event is logged
// in one line and recorded, oldest first, so that what the game sent can be read back.

#include <string>
#include <utility>
#include <vector>

namespace Vrn::PlatformUtils {

struct OutsideEvent {
    std::string service;  // "tracking", "attribution" or "facebook"
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

void recordOutsideEvent(OutsideEvent event);
const std::vector<OutsideEvent>& recordedOutsideEvents();
void clearRecordedOutsideEvents();

}  // namespace Vrn::PlatformUtils

namespace Vrn {

// The social network's app events.
class PlatformFacebook {
public:
    // "fb_mobile_tutorial_completion" with "fb_success" = the number made from the character '1'
    // (49) and "fb_content_id" = the content id.
    static void logTutorialCompletion(const std::string& contentId);
};

}  // namespace Vrn
