#pragma once
// One character action's configuration: a record of the table "CharacterAction". First form:
// the id and whether the action walks its characters through the building's doors; the rest of
// the action's keys join with the character actions' own code.

#include <string>

namespace Vrn {

class JsonMap;

class CharacterActionInfo {
public:
    virtual ~CharacterActionInfo() = default;

    void initFromJson(const JsonMap& record);

    const std::string& actionId() const { return m_actionId; }
    bool useDoors() const { return m_useDoors; }

private:
    std::string m_actionId;
    bool m_useDoors = false;
};

}  // namespace Vrn
