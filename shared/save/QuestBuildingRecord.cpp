#include "save/QuestBuildingRecord.h"

#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

namespace QuestBuildingRecord {

void write(const std::optional<std::string>& stateId, KestrinMessages::Entity& entity)
{
    auto& out = SaveChain::buildingKind(entity, KestrinMessages::quest_building);
    if (stateId) out.set_state_id(*stateId);
}

std::optional<std::string> read(const KestrinMessages::Entity& entity)
{
    const auto& in = SaveChain::buildingKind(std::as_const(entity), KestrinMessages::quest_building);
    if (!in.has_state_id()) return std::nullopt;
    return in.state_id();
}

}  // namespace QuestBuildingRecord

}  // namespace Vrn
