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

void Building::playSlotAnimation(Character* character, const std::string& name)
{
    if (!character) return;
    SlotOccupancy& slot = slotOccupancyOf(*character);
    if (slot.m_animation == name) return;
    slot.m_animation = name;
    nc().post(PlayBuildingAnimNote{this, character->getId(), slotJoint(slot)});
}

void Building::stopSlotAnimation(Character* character)
{
    if (!character) return;
    SlotOccupancy& slot = slotOccupancyOf(*character);
    if (slot.m_animation.empty()) return;
    nc().post(StopBuildingAnimNote{this, character->getId(), true});
    slot.m_animation.clear();
}

}  // namespace Vrn
