#pragma once
// One character action's configuration: a record of the table "CharacterAction". First form:
// the id, whether the action walks its characters through the building's doors, the building
// slots its lead and its supports may take and the slots it holds (shadows) while it runs. The
// rest of the action's configuration comes with the character actions.

#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

class CharacterActionInfo {
public:
    virtual ~CharacterActionInfo() = default;

    // Reads "actionId", "useDoors" and "isLockstep".
    void initFromJson(const JsonMap& record);

    const std::string& actionId() const { return m_actionId; }
    bool useDoors() const { return m_useDoors; }
    // The runners of the action's characters play their animation nodes in step ("isLockstep").
    bool isLockstep() const { return m_isLockstep; }

    std::vector<std::string> m_validLeadSlots;
    std::vector<std::string> m_validSupportSlots;
    std::vector<std::string> m_shadowBuildingSlots;

private:
    std::string m_actionId;
    bool m_useDoors = false;
    bool m_isLockstep = false;
};

}  // namespace Vrn
