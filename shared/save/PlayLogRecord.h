#pragma once
// The saved play log of a campus: (key, value) text pairs and the accumulated play time.

#include <set>
#include <string>
#include <utility>

namespace KestrinMessages {
class PlayLog;
}

namespace Vrn {

struct PlayLogRecord {
    std::set<std::pair<std::string, std::string>> pairs;
    double playTime = 0;

    // One record per pair in ascending (key, value) order; the play time always.
    void write(KestrinMessages::PlayLog& out) const;
    // Duplicates collapse; "missionTurninReady" records are not loaded.
    static PlayLogRecord read(const KestrinMessages::PlayLog& in);
};

}  // namespace Vrn
