#pragma once
// Combat formations ("CombatFormation"): one slot of a team's battle grid, with the locators where
// a combatant of the slot stands and plays its intro, and the models of its grid marker. A team's
// grid (FormationLayout) is checked when its arena is read and resolved to records on first use;
// an empty slot refers to the one shared empty formation.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonArray;
class JsonMap;
}  // namespace Vrn

namespace Vrn::Combat {

class FormationInfo {
public:
    // Reads the locators and models; fails without an id or an active locator. The intro and
    // grid locators default to the active one.
    void initFromJson(const JsonMap& json);
    bool isEmpty() const { return m_id.empty(); }

    // The one record every empty slot refers to: all fields empty.
    static const FormationInfo& empty();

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

// A team's grid: rows of slots in JSON order. Checked at construction; each id is looked up in
// the formation table on the first read only, and later reads return the same records.
class FormationLayout {
public:
    // Orders records by id, as strings compare.
    struct Comparer {
        bool operator()(const FormationInfo* a, const FormationInfo* b) const { return a->m_id < b->m_id; }
    };
    using Rows = std::vector<std::vector<const FormationInfo*>>;
    using Formations = std::set<const FormationInfo*, Comparer>;
    struct Resolved {
        Rows rows;
        Formations formations;
    };
    // Before the first read: the rows of ids as written; an empty id is an empty slot.
    struct Pending {
        std::vector<std::vector<std::string>> ids;
    };

    FormationLayout();
    // Checks the formation array of the arena; every required id must be in it.
    FormationLayout(const JsonArray& formation, std::string_view arenaId, const std::set<std::string_view>& requiredIds);

    // The resolved grid (resolving first when needed)
    const Rows& rows() const { return resolve().rows; }
    // The distinct non-empty records of all rows, by id.
    const Formations& formations() const { return resolve().formations; }
    const Resolved& resolve() const;

private:
    mutable std::variant<Pending, Resolved> m_state;
    // The records the resolved grid refers to, kept past a reload of the table.
    mutable std::vector<std::shared_ptr<FormationInfo>> m_records;
};

// Checks a team's formation array (rows of ids and empty-slot objects) and returns the pending
// grid; the arena id is used in messages only.
FormationLayout::Pending toLazyFormationData(const JsonArray& formation, std::string_view arenaId,
                                             const std::set<std::string_view>& requiredIds);

}  // namespace Vrn::Combat
