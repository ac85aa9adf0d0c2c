#pragma once
// The player's record for the rate-the-game prompt: application versions in the order they were
// added, and a count per version ordered by numeric version comparison. Filled by loading and
// written by saving; nothing else changes it.

#include <cstdint>
#include <list>
#include <map>

#include "common/Version.h"

namespace KestrinMessages {
class RateGameState;
}

namespace Vrn {

class RateGameState {
public:
    // Save form; loading adds to what is held (a later count for an equal version wins) and
    // saving appends to the message's lists.
    virtual void load(const KestrinMessages::RateGameState& in);
    virtual void save(KestrinMessages::RateGameState& out) const;

    const std::list<Version>& versions() const { return m_versions; }
    const std::map<Version, int32_t>& countsByVersion() const { return m_countsByVersion; }

private:
    std::list<Version> m_versions;
    std::map<Version, int32_t> m_countsByVersion;
};

}  // namespace Vrn
