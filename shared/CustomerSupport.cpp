#include "CustomerSupport.h"

#include "common/CLog.h"
#include "core/EngineServices.h"
#include "core/UserDefaults.h"

namespace Vrn::CustomerSupport {

void showFaq(const std::string& section)
{
    std::string address = UserDefaults::getString("helpURL");
    if (address.empty()) {
        VRN_CLOG("No help page to open the FAQ on");
        return;
    }
    if (!section.empty()) address += "#" + section;
    if (engineServices().showWebView) engineServices().showWebView(address);
}

}  // namespace Vrn::CustomerSupport
