#pragma once
// The reward-box sessions of the local player. Least form until reward boxes come: the sessions
// asked for are kept in order, and no session picks a reward box building.

#include <string>
#include <vector>

namespace Vrn {

class Building;

class RewardBoxManager {
public:
    static RewardBoxManager& local();

    void activateSession(const std::string& sessionId) { m_activated.push_back(sessionId); }
    // The building that shows the session's box; none in this form.
    Building* findSessionRewardBox(const std::string& sessionId) const { return nullptr; }
    const std::vector<std::string>& activatedSessions() const { return m_activated; }
    void reset() { m_activated.clear(); }

private:
    std::vector<std::string> m_activated;
};

}  // namespace Vrn
