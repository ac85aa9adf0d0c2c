#pragma once
// The saved state of a reward box (its RewardBox building kind) and the reward-box manager's list
// of active sessions.

#include <optional>
#include <string>
#include <vector>

#include "save/RewardRecord.h"

namespace KestrinMessages {
class Entity;
class RewardBoxManager;
}  // namespace KestrinMessages

namespace Vrn {

struct RewardBoxRecord {
    RewardRecord bundle;
    std::string sessionId;
    double sessionTimeRemaining = 0;
    std::vector<std::string> activeActionIds;  // in start order

    // Session and time must agree with the player's active sessions, else the save stops with
    // "Session %s has bad time %f". Action ids are written once each, in start order.
    void write(KestrinMessages::Entity& entity, const std::vector<std::string>& activeSessions) const;
    // Starts from `current` (the box as created); the old whole-second field is read when field 5
    // is absent, and a time from it at or below 0 with a session becomes 1 second.
    static RewardBoxRecord read(const KestrinMessages::Entity& entity, const RewardBoxRecord& current);
};

namespace RewardBoxSessions {
void write(const std::vector<std::string>& activeSessions, KestrinMessages::RewardBoxManager& out);
void read(const KestrinMessages::RewardBoxManager& in, std::vector<std::string>& activeSessions);
}  // namespace RewardBoxSessions

}  // namespace Vrn
