#pragma once
// What a character action says about building slots: the slots its lead and its supports may
// take and the slots it holds (shadows) while it runs. The rest of the action's configuration
// comes with the character actions.

#include <string>
#include <vector>

namespace Vrn {

class CharacterActionInfo {
public:
    virtual ~CharacterActionInfo() = default;

    std::vector<std::string> m_validLeadSlots;
    std::vector<std::string> m_validSupportSlots;
    std::vector<std::string> m_shadowBuildingSlots;
};

}  // namespace Vrn
