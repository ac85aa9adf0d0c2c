#include "save/PlaceableRecord.h"

#include "save/SaveChain.h"

#include <utility>

namespace Vrn {

void PlaceableRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::placeable(entity);
    out.set_remove_episode_id(removeEpisodeId);
    out.set_movable(movable);
    out.set_placed_by_event_district(placedByEventDistrict);
}

void PlaceableRecord::read(const KestrinMessages::Entity& entity)
{
    const auto& in = SaveChain::placeable(std::as_const(entity));
    if (in.has_movable()) movable = in.movable();
    if (in.has_placed_by_event_district()) placedByEventDistrict = in.placed_by_event_district();
}

}  // namespace Vrn
