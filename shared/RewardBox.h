#pragma once
// A reward box on the campus: it runs reward sessions and may name a featured modal of its own.
// Its sessions come with the reward box feature; until then no session runs.

#include <string>

#include "Building.h"

namespace Vrn {

class RewardBox : public Building {
public:
    bool hasRunningSession() const { return !m_sessionId.empty(); }
    const std::string& sessionId() const { return m_sessionId; }
    const std::string& featuredModalName() const { return m_featuredModalName; }

protected:
    std::string m_sessionId;
    std::string m_featuredModalName;
};

}  // namespace Vrn
