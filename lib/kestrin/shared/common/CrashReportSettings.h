#pragma once
// The names of the crash-report settings kept in the user defaults, and the step that stores
// them from configuration. The crash-report bridge reads them when it starts.

#include <string>
#include <vector>

namespace Vrn {
class JsonArray;
}

namespace Vrn::CrashReportSettings {

// The configuration section listing the reporting projects.
extern const std::string kConfigSection;  // "SentryConfig"

extern const std::string kSentryDSN;               // "sentryDSN": main client's project address
extern const std::string kSentryReportRate;        // "sentryReportRate": content sampling percentage
extern const std::string kSentryContentDSN;        // "sentryContentDSN": content client's address
extern const std::string kSentryContentReportRate; // "sentryContentReportRate": below 1, no content client
extern const std::string kSentryProdCfg;           // "sentryProdCfg": written, not read
extern const std::string kLoadingState;            // "loading_state": extra value of every report

inline constexpr int kDefaultReportRate = 100;

// One element of the configuration's list of reporting projects.
struct Entry {
    bool prod = false;     // the environment the entry is for
    bool content = false;  // content-error client rather than the main one
    std::string dsn;
    int reportRate = kDefaultReportRate;
};

// Stores whether the environment is production, then the address and rate of every entry of
// that environment (later entries overwrite earlier ones), then starts content-error reporting.
// Values stored here take effect at the next launch.
void store(bool prodEnvironment, const std::vector<Entry>& entries);

// The same from the configuration section: its object elements, with "prod" and "content"
// false, "iOS_dsn" empty and "reportRate" 100 when missing; other elements are skipped.
void storeFromConfig(bool prodEnvironment, const JsonArray& section);
std::vector<Entry> readEntries(const JsonArray& section);

}  // namespace Vrn::CrashReportSettings
