// The building's side of the characters' sequences: building-wide and slot animations, building
// sequences taken by a character's sequence, and the places of the characters inside.

#include <string>
#include <vector>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingNotes.h"
#include "BuildingSequenceInfo.h"
#include "Character.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"

namespace Vrn {
namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace


void Building::playBuildingAnimation(const std::string& name, const std::string& actorId)
{
    m_playingAnimations.insert(name);
    if (!actorId.empty()) m_actorAnimations[actorId].insert(name);
    nc().post(PlayBuildingAnimNote{this, name, ""});
}

void Building::stopBuildingAnimation(const std::string& name, int value)
{
    std::vector<std::string> names{name};
    if (const auto it = m_actorAnimations.find(name); it != m_actorAnimations.end()) {
        names.insert(names.end(), it->second.begin(), it->second.end());
        m_actorAnimations.erase(it);
    }
    for (const std::string& stopped : names) {
        m_playingAnimations.erase(stopped);
        nc().post(StopBuildingAnimNote{this, stopped, value != 0});
    }
}

namespace {

// The character's place among the occupants; fatal (through slotOfCharacter) when it has none.
Building::SlotOccupancy& occupancyOf(Building& building, std::map<Character*, Building::SlotOccupancy>& slots,
                                     std::map<Character*, Building::SlotOccupancy>& doors, Character& character)
{
    if (const auto it = slots.find(&character); it != slots.end()) return it->second;
    if (const auto it = doors.find(&character); it != doors.end()) return it->second;
    building.slotOfCharacter(character);
    VRN_FAIL("Character '%s' is not in building '%s'", character.getId().c_str(), building.getId().c_str());
}

}  // namespace

void Building::playSlotAnimation(Character* character, const std::string& name)
{
    if (!character) return;
    SlotOccupancy& slot = occupancyOf(*this, m_slotOccupants, m_doorOccupants, *character);
    if (slot.m_animation == name) return;
    slot.m_animation = name;
    nc().post(PlayBuildingAnimNote{this, character->getId(), slotJoint(slot)});
}

void Building::stopSlotAnimation(Character* character)
{
    if (!character) return;
    SlotOccupancy& slot = occupancyOf(*this, m_slotOccupants, m_doorOccupants, *character);
    if (slot.m_animation.empty()) return;
    nc().post(StopBuildingAnimNote{this, character->getId(), true});
    slot.m_animation.clear();
}

const Building::SlotOccupancy& Building::slotOfCharacter(const Character& character) const
{
    for (const auto* occupants : {&m_slotOccupants, &m_doorOccupants})
        for (const auto& [occupant, slot] : *occupants)
            if (occupant == &character) return slot;
    VRN_FAIL("Trying to get info for Character '%s' running Action '%s' in unassociated Building '%s'",
             character.getId().c_str(), "", getId().c_str());
}

}  // namespace Vrn
