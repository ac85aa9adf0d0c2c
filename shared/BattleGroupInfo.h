#pragma once
// One battle group of the table "BattleGroup": so far its id; the battle configuration adds its
// own keys.

#include <string>

namespace Vrn {

class JsonMap;

class BattleGroupInfo {
public:
    virtual ~BattleGroupInfo() = default;

    void initFromJson(const JsonMap& record);

    const std::string& groupId() const { return m_groupId; }

private:
    std::string m_groupId;
};

}  // namespace Vrn
