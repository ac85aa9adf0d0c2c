#include "CharacterActionInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

namespace {

// A name of the list (its index) or a number; anything else gives 0.
int32_t enumValue(const JsonMap& record, std::string_view key, std::initializer_list<const char*> names)
{
    const JsonValueType type = record.getType(key);
    if (type == JsonValueType::String) {
        const std::string& text = record.getString(key);
        int32_t index = 0;
        for (const char* name : names) {
            if (text == name) return index;
            ++index;
        }
        return 0;
    }
    return record.getIntOr(key, 0);
}

// Pairs given as [x, y] or {"x": .., "y": ..}.
sg::Vec2 pairAt(const JsonArray& list, std::size_t i)
{
    if (list.getType(i) == JsonValueType::Array) {
        const JsonArray pair = list.getArray(i);
        return sg::Vec2(pair.getFloatOr(0, 0.0f), pair.getFloatOr(1, 0.0f));
    }
    if (list.getType(i) == JsonValueType::Object) {
        const JsonMap pair = list.getMap(i);
        return sg::Vec2(pair.getFloatOr("x", 0.0f), pair.getFloatOr("y", 0.0f));
    }
    return sg::Vec2(0.0f, 0.0f);
}

std::vector<sg::Vec2> pairList(const JsonMap& record, std::string_view key)
{
    std::vector<sg::Vec2> out;
    if (record.getType(key) != JsonValueType::Array) return out;
    const JsonArray list = record.getArray(key);
    for (std::size_t i = 0; i < list.getSize(); ++i) out.push_back(pairAt(list, i));
    return out;
}

sg::Vec2 pair(const JsonMap& record, std::string_view key)
{
    if (record.getType(key) == JsonValueType::Object)
        return sg::Vec2(record.getMap(key).getFloatOr("x", 0.0f), record.getMap(key).getFloatOr("y", 0.0f));
    if (record.getType(key) != JsonValueType::Array) return sg::Vec2(0.0f, 0.0f);
    const JsonArray list = record.getArray(key);
    return sg::Vec2(list.getFloatOr(0, 0.0f), list.getFloatOr(1, 0.0f));
}

}  // namespace

void CharacterActionInfo::initFromJson(const JsonMap& record)
{
    m_actionId = record.getString("actionId");
    m_useDoors = record.getBoolOr("useDoors", false);
    m_actionType = enumValue(record, "actionType", {"Playspace", "Building", "Hidden"});
    m_type = record.getIntOr("type", 0);
    m_requiredBuilding = record.getStringOr("requiredBuilding", "");
    m_duration = record.getFloatOr("duration", 0.0f);
    m_leadAnimSequenceId = record.getStringOr("leadAnimSequenceId", "");
    m_supportAnimSequenceId = record.getStringOr("supportAnimSequenceId", "");
    m_hiddenBuildingSequenceId = record.getStringOr("hiddenBuildingSequenceId", "");
    if (record.getType("activeBuildingSequences") == JsonValueType::Array)
        m_activeBuildingSequences = record.getStringList("activeBuildingSequences");
    m_delayCompletionAnimation = record.getBoolOr("delayCompletionAnimation", false);
    m_startingPlaceable = record.getStringOr("startingPlaceable", "");
    m_animationDirection = pair(record, "animationDirection");
    m_supportMode = enumValue(record, "playspaceActionSupportMode",
                              {"WanderIndependently", "MeetAndWanderIndependently", "MeetAndWanderTogether",
                               "MeetAndFollowTogether"});
    m_supportOffsets = pairList(record, "playspaceActionSupportOffsets");
    m_supportDirections = pairList(record, "playspaceActionSupportDirections");
    m_useElevator = record.getBoolOr("useElevator", false);
    m_useExitDoors = record.getBoolOr("useExitDoors", false);
    m_allowPathfinding = record.getBoolOr("allowPathfinding", false);
    if (record.getType("perimeterIds") == JsonValueType::Array) m_perimeterIds = record.getStringList("perimeterIds");
    if (record.getType("upperPerimeterIds") == JsonValueType::Array)
        m_upperPerimeterIds = record.getStringList("upperPerimeterIds");
    m_explicitSlotIdAssignment = record.getBoolOr("explicitSlotIdAssignment", false);
    if (record.getType("updateProgressTimes") == JsonValueType::Array) {
        const JsonArray marks = record.getArray("updateProgressTimes");
        for (std::size_t i = 0; i < marks.getSize(); ++i)
            if (marks.getType(i) == JsonValueType::Integer || marks.getType(i) == JsonValueType::Float)
                m_updateProgressTimes.insert(static_cast<int32_t>(marks.getNumberOr(i, 0)));
    }
    // "local:name" holds the token; records without it name the token under "name".
    m_name = LocalizedText(record, "name");
    if (m_name.isEmpty()) m_name = LocalizedText(record.getString("name").c_str());
    m_icon = record.getStringOr("icon", "");
    m_eventId = record.getStringOr("eventId", "");
    m_requiredLevel = record.getIntOr("requiredLevel", 0);
    m_supportNeeded = record.getIntOr("supportNeeded", 0);
    if (record.getType("actionGroup") == JsonValueType::Array) m_actionGroups = record.getStringList("actionGroup");
    m_hidePredicate = jsonGetStringOr(record, "hidePredicate", Predicate::alwaysFalse);
    m_isLockstep = record.getBoolOr("isLockstep", false);
    for (const auto& [key, list] : {std::pair{"validLeadSlots", &m_validLeadSlots},
                                    std::pair{"validSupportSlots", &m_validSupportSlots},
                                    std::pair{"shadowBuildingSlots", &m_shadowBuildingSlots}})
        if (record.getType(key) == JsonValueType::Array) *list = record.getStringList(key);
}

}  // namespace Vrn
