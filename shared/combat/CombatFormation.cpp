#include "combat/CombatFormation.h"

#include <sstream>

#include "combat/CombatJson.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn::Combat {

namespace {

// The type code of an element as configuration messages print it: numbers are 2.
int typeCode(JsonValueType type)
{
    return type == JsonValueType::Float ? static_cast<int>(JsonValueType::Integer) : static_cast<int>(type);
}

}  // namespace

void FormationInfo::initFromJson(const JsonMap& json)
{
    using Json::stringAt;
    m_id = stringAt(json, "id");
    VRN_ASSERT(!m_id.empty(), "FormationInfo is missing an id.");
    m_activeLoc = stringAt(json, "activeLoc");
    VRN_ASSERT(!m_activeLoc.empty(), "FormationInfo '%s' is missing an 'activeLoc'", m_id.c_str());
    m_introLoc = stringAt(json, "introLoc", m_activeLoc);
    m_gridLoc = stringAt(json, "gridLoc", m_activeLoc);
    m_occupiedGridModel = stringAt(json, "occupiedGridModel");
    m_vacantGridModel = stringAt(json, "vacantGridModel");
    m_activeGridModel = stringAt(json, "activeGridModel");
    m_targetedGridModel = stringAt(json, "targetedGridModel");
    m_healingGridModel = stringAt(json, "healingGridModel");
}

const FormationInfo& FormationInfo::empty()
{
    static const FormationInfo none;
    return none;
}

FormationInfoFactory& FormationInfoFactory::instance()
{
    static FormationInfoFactory factory;
    return factory;
}

FormationLayout::Pending toLazyFormationData(const JsonArray& formation, std::string_view arenaId,
                                             const std::set<std::string_view>& requiredIds)
{
    const std::string arena(arenaId);
    FormationLayout::Pending pending;
    pending.ids.reserve(formation.getSize());
    std::set<std::string> seen;
    for (std::size_t i = 0; i < formation.getSize(); ++i) {
        if (formation.getType(i) != JsonValueType::Array) continue;
        const JsonArray entries = formation.getArray(i);
        std::vector<std::string> row;
        row.reserve(entries.getSize());
        for (std::size_t j = 0; j < entries.getSize(); ++j) {
            const JsonValueType type = entries.getType(j);
            if (type == JsonValueType::String) {
                const std::string& id = entries.getString(j);
                VRN_ASSERT(seen.insert(id).second, "Arena '%s' is using a duplicate formation id = '%s'", arena.c_str(),
                           id.c_str());
                row.push_back(id);
            } else if (type == JsonValueType::Object) {
                row.emplace_back();
            } else {
                VRN_FAIL("Arena '%s' has a malformed formation. Invalid type = %d", arena.c_str(), typeCode(type));
            }
        }
        VRN_ASSERT(!row.empty(), "Arena '%s' has an empty row found in sub formation", arena.c_str());
        pending.ids.push_back(std::move(row));
    }
    std::set<std::string> missing;
    for (std::string_view id : requiredIds)
        if (!seen.count(std::string(id))) missing.emplace(id);
    if (!missing.empty()) {
        std::ostringstream list;
        for (const std::string& id : missing) list << (list.tellp() > 0 ? "," : "") << id;
        VRN_FAIL("Arena '%s' formation does not contain the following ids = [%s]", arena.c_str(), list.str().c_str());
    }
    return pending;
}

FormationLayout::FormationLayout() : m_state(Pending{}) {}

FormationLayout::FormationLayout(const JsonArray& formation, std::string_view arenaId,
                                 const std::set<std::string_view>& requiredIds)
    : m_state(toLazyFormationData(formation, arenaId, requiredIds))
{
}

const FormationLayout::Resolved& FormationLayout::resolve() const
{
    if (const Resolved* done = std::get_if<Resolved>(&m_state)) return *done;
    const Pending& pending = std::get<Pending>(m_state);
    Resolved resolved;
    std::vector<std::shared_ptr<FormationInfo>> records;
    resolved.rows.reserve(pending.ids.size());
    for (const std::vector<std::string>& ids : pending.ids) {
        std::vector<const FormationInfo*>& row = resolved.rows.emplace_back();
        row.reserve(ids.size());
        for (const std::string& id : ids) {
            if (id.empty()) {
                row.push_back(&FormationInfo::empty());
                continue;
            }
            std::shared_ptr<FormationInfo> record = FormationInfoFactory::instance().getShared(id);
            row.push_back(record.get());
            resolved.formations.insert(record.get());
            records.push_back(std::move(record));
        }
    }
    m_records = std::move(records);
    m_state = std::move(resolved);
    return std::get<Resolved>(m_state);
}

}  // namespace Vrn::Combat
