#include "common/CrashReportSettings.h"

#include "common/Hooks.h"
#include "common/JsonMap.h"

namespace Vrn::CrashReportSettings {

const std::string kConfigSection = "SentryConfig";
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

std::vector<Entry> readEntries(const JsonArray& section)
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < section.getSize(); ++i) {
        if (section.getType(i) != JsonValueType::Object) continue;
        const JsonMap element = section.getMap(i);
        entries.push_back({element.getBoolOr("prod", false), element.getBoolOr("content", false),
                           element.getStringOr("iOS_dsn", ""), element.getIntOr("reportRate", kDefaultReportRate)});
    }
    return entries;
}

void storeFromConfig(bool prodEnvironment, const JsonArray& section)
{
    store(prodEnvironment, readEntries(section));
}

}  // namespace Vrn::CrashReportSettings
