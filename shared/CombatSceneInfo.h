#pragma once
// One combat scene: a record of the table "CombatSetup", keyed by "name". First form: the name
// and the cast (the character ids of "modelId"); the scene's script and staging join with the
// battle code.

#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

class CombatSceneInfo {
public:
    virtual ~CombatSceneInfo() = default;

    void initFromJson(const JsonMap& record);

    const std::string& name() const { return m_name; }
    const std::vector<std::string>& modelIds() const { return m_modelIds; }

private:
    std::string m_name;
    std::vector<std::string> m_modelIds;
};

}  // namespace Vrn
