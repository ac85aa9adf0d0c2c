#include "DistrictPlacement.h"

#include "BuildingInfo.h"
#include "PlaceableInfoFactory.h"
#include "common/JsonMap.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {
namespace {

bool flag(const JsonMap& entry, const char* key, bool fallback) { return entry.getIntOr(key, fallback ? 1 : 0) != 0; }

}  // namespace

DistrictPlacement DistrictPlacement::fromJson(const JsonMap& entry)
{
    DistrictPlacement placement;
    placement.id = entry.getString("id");
    placement.className = entry.getString("class");
    placement.addEpisodeId = entry.getString("addEpisodeId");
    placement.removeEpisodeId = entry.getString("removeEpisodeId");
    placement.pos = entry.getOr<sg::Vec2>("pos", sg::Vec2(0.0f, 0.0f));
    placement.rotated = flag(entry, "rotated", false);
    placement.landmark = flag(entry, "landmark", false);
    placement.districtLandmark = flag(entry, "districtLandmark", false);
    placement.canMove = flag(entry, "canMove", true);
    placement.ignoreTileCheck = flag(entry, "ignoreTileCheck", true);
    placement.status = entry.getIntOr("status", 2);
    PlaceableInfoFactory& infos = PlaceableInfoFactory::instance();
    if (!placement.id.empty() && infos.hasConfig(placement.id)) {
        const auto* building = dynamic_cast<const BuildingInfo*>(infos.getConfig(placement.id));
        placement.hiddenInFog = building && !building->m_showInFog;
    }
    return placement;
}

}  // namespace Vrn
