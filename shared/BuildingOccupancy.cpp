// The building's occupants: which action slots an action may take, who holds which slot or
// shadows it, who is inside without a slot, and where on the campus a character works.

#include <algorithm>
#include <optional>

#include "Building.h"
#include "BuildingActionSlot.h"
#include "BuildingInfo.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "SequenceCoordinator.h"
#include "common/CLog.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"

namespace Vrn {
namespace {

bool holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the character runs an action on its campus.
bool runsAction(const Character& character)
{
    Campus* campus = const_cast<Character&>(character).getCampus();
    return campus && campus->sequenceCoordinator().currentAction(character);
}

}  // namespace

// --- Slots ---------------------------------------------------------------------------------

std::pair<Building::SlotAssignments, Building::SlotAssignments> Building::findSlotsForAction(
    const CharacterActionInfo& action, const std::vector<Character*>& characters) const
{
    if (!m_buildingInfo) return {};
    const std::vector<BuildingActionSlot>& slots = m_buildingInfo->m_actionSlots;
    std::vector<bool> free(slots.size(), true);
    for (const auto& [character, occupancy] : m_slotOccupants)
        if (occupancy.m_slotIndex >= 0 && static_cast<std::size_t>(occupancy.m_slotIndex) < free.size())
            free[static_cast<std::size_t>(occupancy.m_slotIndex)] = false;
    for (const auto& [character, index] : m_shadowedSlots)
        if (index >= 0 && static_cast<std::size_t>(index) < free.size()) free[static_cast<std::size_t>(index)] = false;

    // Explicit assignment: each character may only take the slot group named after it.
    const bool explicitIds = action.explicitSlotIdAssignment() && !characters.empty();
    std::string leadId;
    std::vector<std::string> supportIds;
    if (explicitIds) {
        const int32_t expected = action.supportNeeded() + 1;
        if (characters.size() != static_cast<std::size_t>(std::max(expected, 0)))
            VRN_FAIL("Size mismatch with character list on action '%s'. Expected %d, got %zu.",
                     action.actionId().c_str(), expected, characters.size());
        leadId = characters.front()->getId();
        for (std::size_t i = 1; i < characters.size(); ++i) supportIds.push_back(characters[i]->getId());
    }

    // The first free slot, in ascending order, of one of the groups (and named id, when given).
    auto take = [&](const std::vector<std::string>& groups, const std::string& id) -> std::optional<SlotAssignment> {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!free[i] || !holds(groups, slots[i].m_name)) continue;
            if (!id.empty() && slots[i].m_name != id) continue;
            free[i] = false;
            return SlotAssignment{static_cast<int32_t>(i), slots[i].m_name};
        }
        return std::nullopt;
    };

    SlotAssignments assignments;
    const std::optional<SlotAssignment> lead = take(action.m_validLeadSlots, leadId);
    if (!lead) return {};
    assignments.push_back(*lead);
    for (int32_t k = 0; k < action.supportNeeded(); ++k) {
        const std::size_t charNum = static_cast<std::size_t>(k);
        const std::string& supportId = supportIds.empty() ? std::string() : VRN_CHECKED_AT(supportIds, charNum);
        const std::optional<SlotAssignment> support = take(action.m_validSupportSlots, supportId);
        if (!support) return {assignments, {}};
        assignments.push_back(*support);
    }

    SlotAssignments shadowed;
    const std::vector<std::string>& shadowGroups = action.m_shadowBuildingSlots;
    if (!shadowGroups.empty()) {
        std::size_t count = static_cast<std::size_t>(std::count_if(
            assignments.begin(), assignments.end(), [&](const SlotAssignment& a) { return holds(shadowGroups, a.group); }));
        while (const std::optional<SlotAssignment> slot = take(shadowGroups, std::string())) {
            shadowed.push_back(*slot);
            ++count;
        }
        if (count != shadowGroups.size()) return {};
    }
    return {assignments, shadowed};
}

bool Building::canCharacterEnter(const CharacterActionInfo& action, const std::vector<Character*>& characters) const
{
    if (!campus() || !isInCampusDistrict() || placementKind() != Built) return false;
    if (action.actionType() == CharacterActionType::Hidden) return true;
    const std::size_t needed = static_cast<std::size_t>(std::max(0, action.supportNeeded())) + 1;
    return findSlotsForAction(action, characters).first.size() >= needed;
}

void Building::assignCharactersToSlots(const SlotAssignments& slots, const std::vector<Character*>& characters,
                                       const CharacterActionInfo& action)
{
    if (slots.size() != characters.size())
        VRN_FAIL("Mismatch claiming %zu / %zu slots on building '%s'", characters.size(), slots.size(), getId().c_str());
    updateActionShaders(0);
    if (action.explicitSlotIdAssignment()) {
        // Each character takes the remaining slot of the group named after it.
        SlotAssignments remaining = slots;
        for (Character* character : characters) {
            const char* actionId = action.actionId().c_str();
            if (remaining.empty())
                VRN_FAIL("No more slots to find for action '%s' and character '%s'.", actionId,
                         character->getId().c_str());
            const auto it = std::find_if(remaining.begin(), remaining.end(),
                                         [&](const SlotAssignment& slot) { return slot.group == character->getId(); });
            if (it == remaining.end())
                VRN_FAIL("Could not find an explicit slot for action '%s' and character '%s'", actionId,
                         character->getId().c_str());
            m_slotOccupants[character].m_slotIndex = it->slotIndex;
            remaining.erase(it);
        }
        return;
    }
    for (std::size_t i = 0; i < characters.size(); ++i)
        m_slotOccupants[VRN_CHECKED_AT(characters, i)].m_slotIndex = VRN_CHECKED_AT(slots, i).slotIndex;
}

void Building::recordShadowedSlots(const SlotAssignments& slots, Character& character)
{
    for (const SlotAssignment& slot : slots) m_shadowedSlots.emplace(&character, slot.slotIndex);
}

std::size_t Building::eraseShadowedSlots(Character& character)
{
    return m_shadowedSlots.erase(&character);
}

void Building::addDoorOccupants(const std::vector<Character*>& characters, bool viaElevator)
{
    updateActionShaders(0);
    for (Character* character : characters) m_doorOccupants[character].m_slotIndex = viaElevator ? -2 : -1;
}

void Building::removeCharacter(Character& character)
{
    if (!m_slotOccupants.erase(&character)) m_doorOccupants.erase(&character);
    eraseShadowedSlots(character);
    updateActionShaders(1);
    if (m_slotOccupants.empty()) playIdleSequences();
    notifyImageChanged();
}

// --- Locators ------------------------------------------------------------------------------

sg::Vec3 Building::placeLocator(const Locator& locator) const
{
    // Model space runs from minus the footprint to 0; a quarter turn turns the point with the
    // building about its far corner.
    const sg::Size footprint = getFootprint();
    const sg::Vec3& at = locator.m_position;
    float u = at.x + footprint.width;
    float v = at.z + footprint.height;
    if (isQuarterTurned()) {
        const float turnedU = footprint.height - v;
        v = u;
        u = turnedU;
    }
    const sg::Vec2 tile = getPosition();
    return sg::Vec3(u + tile.x, at.y, v + tile.y);
}

namespace {

// The named locator, then the slot locator of that name; fatal when the level has neither.
const Locator& findLocator(const BuildingInfo* info, const std::string& name, const std::string& buildingId)
{
    if (info) {
        if (const auto it = info->m_locators.find(name); it != info->m_locators.end()) return it->second;
        if (const auto it = info->m_slotLocators.find(name); it != info->m_slotLocators.end()) return it->second;
    }
    VRN_FAIL("Trying to grab non-existent locator '%s' in building '%s'", name.c_str(), buildingId.c_str());
}

}  // namespace

sg::Vec3 Building::locatorPosition(const std::string& name) const
{
    return placeLocator(findLocator(m_buildingInfo, name, getId()));
}

sg::Vec2 Building::rotateDirection(const sg::Vec2& direction) const
{
    return isQuarterTurned() ? sg::Vec2(-direction.y, direction.x) : direction;
}

sg::Vec2 Building::locatorDirection(const std::string& name) const
{
    const sg::Vec3& d = findLocator(m_buildingInfo, name, getId()).m_direction;
    return rotateDirection(sg::Vec2(d.x, d.z));
}

bool Building::hasEnterLocator() const
{
    return m_buildingInfo && m_buildingInfo->m_hasEnter;
}

bool Building::hasElevator() const
{
    return m_buildingInfo && m_buildingInfo->m_hasElevator;
}

// The slot index the character works at; a null character or one without action is reported
// (naming what was asked for) and sent to the door.
static int32_t workSlotIndex(const Building& building, const Character* character, const char* what)
{
    if (!character) {
        VRN_CLOG("Building = '%s'. Can't get action %s for a NULL character.", building.getId().c_str(), what);
        return -1;
    }
    if (!runsAction(*character)) {
        VRN_CLOG("Building = '%s'. Can't get action %s for '%s' when they have no action.", building.getId().c_str(),
                 what, character->getId().c_str());
        return -1;
    }
    return building.slotOfCharacter(*character).m_slotIndex;
}

std::string Building::actionLocatorName(const Character* character) const
{
    const int32_t index = workSlotIndex(*this, character, "locator");
    if (index == -1) return "enter";
    if (index == -2) return "elevator";
    const BuildingActionSlot& slot =
        VRN_CHECKED_AT(m_buildingInfo->m_actionSlots, static_cast<std::size_t>(index));
    return slot.getLocator(character->getId()).m_name;
}

sg::Vec3 Building::actionPosition(const Character* character) const
{
    const int32_t index = workSlotIndex(*this, character, "position");
    if (index == -1) {
        if (!hasEnterLocator())
            VRN_CLOG("Building '%s' is missing the 'enter' locator, using dummy values.", getId().c_str());
        return locatorPosition("enter");
    }
    if (index == -2) return locatorPosition("elevator");
    const BuildingActionSlot& slot =
        VRN_CHECKED_AT(m_buildingInfo->m_actionSlots, static_cast<std::size_t>(index));
    return placeLocator(slot.getLocator(character->getId()));
}

sg::Vec2 Building::actionDirection(const Character* character) const
{
    const int32_t index = workSlotIndex(*this, character, "direction");
    if (index == -1) return hasEnterLocator() ? locatorDirection("enter") : sg::Vec2(0.0f, 1.0f);
    if (index == -2) return locatorDirection("elevator");
    const BuildingActionSlot& slot =
        VRN_CHECKED_AT(m_buildingInfo->m_actionSlots, static_cast<std::size_t>(index));
    const sg::Vec3& d = slot.getLocator(character->getId()).m_direction;
    return rotateDirection(sg::Vec2(d.x, d.z));
}

}  // namespace Vrn
