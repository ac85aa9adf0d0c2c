#include "combat/CombatFormation.h"

#include "combat/CombatJson.h"
#include "common/JsonMap.h"

namespace Vrn::Combat {

void FormationInfo::initFromJson(const JsonMap& json)
{
    using Json::stringAt;
    m_id = stringAt(json, "id");
    m_activeLoc = stringAt(json, "activeLoc");
    m_introLoc = stringAt(json, "introLoc", m_activeLoc);
    m_gridLoc = stringAt(json, "gridLoc", m_activeLoc);
    m_occupiedGridModel = stringAt(json, "occupiedGridModel");
    m_vacantGridModel = stringAt(json, "vacantGridModel");
    m_activeGridModel = stringAt(json, "activeGridModel");
    m_targetedGridModel = stringAt(json, "targetedGridModel");
    m_healingGridModel = stringAt(json, "healingGridModel");
}

FormationInfoFactory& FormationInfoFactory::instance()
{
    static FormationInfoFactory factory;
    return factory;
}

}  // namespace Vrn::Combat
