#pragma once
// The saved current state of a quest building (its QuestBuilding kind).

#include <optional>
#include <string>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

// The quest building's current state id, written only when it has one.
namespace QuestBuildingRecord {
void write(const std::optional<std::string>& stateId, KestrinMessages::Entity& entity);
std::optional<std::string> read(const KestrinMessages::Entity& entity);
}  // namespace QuestBuildingRecord

}  // namespace Vrn
