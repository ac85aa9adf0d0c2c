#pragma once
// One boosted action: a record of the section "BoostedAction" (keyed by "boostedActionId") that
// shortens a character action by a number of seconds.

#include <cstdint>
#include <string>

namespace Vrn {

class JsonMap;

class BoostedActionInfo {
public:
    virtual ~BoostedActionInfo() = default;

    // Reads "boostedActionId", "actionId" and "timeReductionInSeconds" (0 when missing).
    void initFromJson(const JsonMap& record);

    const std::string& boostedActionId() const { return m_boostedActionId; }
    const std::string& actionId() const { return m_actionId; }
    int32_t timeReductionInSeconds() const { return m_timeReductionInSeconds; }

private:
    std::string m_boostedActionId;
    std::string m_actionId;
    int32_t m_timeReductionInSeconds = 0;
};

}  // namespace Vrn
