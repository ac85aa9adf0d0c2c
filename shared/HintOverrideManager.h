#pragma once
// The configured hint overrides grouped by request key: the section "HintOverrides" (records
// keyed by "overrideId"), each key's set sorted by "priority". One per process, created on first
// use, rebuilt by every configuration load; the hint lookup reads a key's set before it runs any
// builder.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HintOverride.h"

namespace Vrn {

class HintOverrideManager {
public:
    using OverrideSet = std::vector<std::shared_ptr<HintOverride>>;

    static HintOverrideManager& instance();

    // Loading: clears the sets, then reads the section's object entries in document order (other
    // entries are skipped) and sorts each key's set by priority. A missing section is the
    // configuration set's fatal error.
    void load();

    // The key's set; the shared empty set when no override names the key. Valid until the next
    // load.
    const OverrideSet& overridesFor(const std::string& key) const;

    const char* sectionName() const { return "HintOverrides"; }
    const char* idKey() const { return "overrideId"; }

private:
    HintOverrideManager() = default;

    std::map<std::string, OverrideSet> m_overrideSets;
};

}  // namespace Vrn
