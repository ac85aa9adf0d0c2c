#pragma once
// Combat formations ("CombatFormation"): one slot of a team's battle grid, with the locators where
// a combatant of the slot stands and plays its intro, and the models of its grid marker. An empty
// id marks a gap in a grid.

#include <string>

#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

class FormationInfo {
public:
    // Reads the locators and models; the intro and grid locators default to the active one.
    void initFromJson(const JsonMap& json);
    bool isEmpty() const { return m_id.empty(); }

    std::string m_id;
    std::string m_activeLoc;
    std::string m_introLoc;
    std::string m_gridLoc;
    std::string m_occupiedGridModel;
    std::string m_vacantGridModel;
    std::string m_activeGridModel;
    std::string m_targetedGridModel;
    std::string m_healingGridModel;
};

// The "CombatFormation" table.
class FormationInfoFactory : public ConfigObjectFactory<FormationInfo, FormationInfoFactory> {
public:
    static FormationInfoFactory& instance();

private:
    FormationInfoFactory() : ConfigObjectFactory("CombatFormation", "id") {}
};

}  // namespace Vrn::Combat
