#pragma once
// The ids a campus knows: of the configured districts and blocks, and of the play spaces it
// shows ("default" from the start). The sets only grow.

#include <set>
#include <string>

namespace Vrn {

struct CampusContentIds {
    std::set<std::string> districtIds;
    std::set<std::string> blockIds;
    std::set<std::string> playspaceIds{"default"};

    // Adds the play space and the configured district and block ids.
    void addPlayspace(const std::string& playspaceId, const std::set<std::string>& configuredDistricts,
                      const std::set<std::string>& configuredBlocks);
};

}  // namespace Vrn
