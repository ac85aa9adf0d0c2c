#include "common/CrashReportSettings.h"

#include "common/Hooks.h"

namespace Vrn::CrashReportSettings {

const std::string kSentryDSN = "sentryDSN";
const std::string kSentryReportRate = "sentryReportRate";
const std::string kSentryContentDSN = "sentryContentDSN";
const std::string kSentryContentReportRate = "sentryContentReportRate";
const std::string kSentryProdCfg = "sentryProdCfg";
const std::string kLoadingState = "loading_state";

void store(bool prodEnvironment, const std::vector<Entry>& entries)
{
    const auto& hooks = Hooks::registry();
    if (hooks.setUserDefaultBool) hooks.setUserDefaultBool(kSentryProdCfg, prodEnvironment);
    for (const Entry& entry : entries) {
        if (entry.prod != prodEnvironment) continue;
        const std::string& dsnKey = entry.content ? kSentryContentDSN : kSentryDSN;
        const std::string& rateKey = entry.content ? kSentryContentReportRate : kSentryReportRate;
        if (hooks.setUserDefaultString) hooks.setUserDefaultString(dsnKey, entry.dsn);
        if (hooks.setUserDefaultInt) hooks.setUserDefaultInt(rateKey, entry.reportRate);
    }
    if (hooks.startContentReporting) hooks.startContentReporting();
}

}  // namespace Vrn::CrashReportSettings
