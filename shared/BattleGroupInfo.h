#pragma once
// One battle group of the table "BattleGroup": its configured choices and battle definition,
// resolved on first use, and where its map node stands.

#include <string>
#include <vector>

#include "BattleChoiceInfoFactory.h"
#include "BattleConfigFactory.h"
#include "MapTransform.h"
#include "core/LazyObject.h"

namespace Vrn {

class JsonMap;

class BattleGroupInfo {
public:
    virtual ~BattleGroupInfo() = default;

    void initFromJson(const JsonMap& record);

    const std::string& groupId() const { return m_groupId; }
    // "BattleChoice" records, one per string of the array.
    std::vector<LazyObject<BattleChoiceInfoFactory>>& battleChoices() { return m_battleChoices; }
    LazyObject<BattleConfigFactory>& battleConfig() { return m_battleConfig; }
    // Always present; defaults without "mapTransforms".
    const MapTransform& mapTransforms() const { return m_mapTransforms; }

private:
    std::string m_groupId;
    std::vector<LazyObject<BattleChoiceInfoFactory>> m_battleChoices;
    LazyObject<BattleConfigFactory> m_battleConfig;
    MapTransform m_mapTransforms;
};

}  // namespace Vrn
