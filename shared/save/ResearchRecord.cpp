#include "save/ResearchRecord.h"

#include <utility>

#include "save/PairFields.h"
#include "save/SaveChain.h"

namespace Vrn {

void ResearchRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::buildingKind(entity, KestrinMessages::research_building);
    for (const auto& id : collectible) out.add_collectible_recipe_ids(id);
    for (const auto& id : fastFinished) out.add_fast_finished_recipe_ids(id);
    PairFields::write(inProgress, *out.mutable_in_progress_research());
}

ResearchRecord ResearchRecord::read(const KestrinMessages::Entity& entity)
{
    const auto& in = SaveChain::buildingKind(std::as_const(entity), KestrinMessages::research_building);
    ResearchRecord record;
    record.collectible.assign(in.collectible_recipe_ids().begin(), in.collectible_recipe_ids().end());
    record.fastFinished.insert(in.fast_finished_recipe_ids().begin(), in.fast_finished_recipe_ids().end());
    PairFields::readLastWins(in.in_progress_research(), record.inProgress);
    return record;
}

}  // namespace Vrn
