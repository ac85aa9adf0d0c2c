#include "CampusContentIds.h"

namespace Vrn {

void CampusContentIds::addPlayspace(const std::string& playspaceId, const std::set<std::string>& configuredDistricts,
                                    const std::set<std::string>& configuredBlocks)
{
    playspaceIds.insert(playspaceId);
    districtIds.insert(configuredDistricts.begin(), configuredDistricts.end());
    blockIds.insert(configuredBlocks.begin(), configuredBlocks.end());
}

}  // namespace Vrn
