#include "Block.h"

#include "District.h"
#include "DistrictPlacement.h"
#include "DistrictManager.h"
#include "HintNotes.h"
#include "HudNotes.h"
#include "PriceFactory.h"
#include "ZOExpansionMapDataManager.h"
#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "math/JsonTraitsMath.h"
#include "model/Player.h"

namespace Vrn {
namespace {

Notif::NC<Notif::Generic>& notes() { return Notif::NC<Notif::Generic>::instance(); }

// The entry's common keys as a district reads them, with the block's debris flag.
BlockPlaceableData readPlaceable(const JsonMap& entry)
{
    const DistrictPlacement p = DistrictPlacement::fromJson(entry);
    return BlockPlaceableData{p.id,       p.className,        p.pos,     p.rotated,         p.landmark,
                              entry.getIntOr("isDebris", 0) != 0, p.districtLandmark, p.canMove, p.ignoreTileCheck, p.status};
}

}  // namespace

Block::Block() = default;

Block::~Block() = default;

void Block::initFromJson(const JsonMap& config)
{
    ZOExpansion::initFromJson(config);
    const ZOExpansionMapData* data = ZOExpansionMapDataManager::instance().getConfig(m_id);
    m_districtId = data->districtId();
    m_adjacentBlocks = data->adjacentBlocks();
    m_unlockingTime = config.getIntOr("unlockingTime", 0);
    m_xp = config.getIntOr("xp", 0);
    m_price = PriceFactory::instance().getConfig(config.getString("priceId"));
    const JsonArray& placeables = data->placeableData();
    for (std::size_t i = 0; i < placeables.getSize(); ++i)
        if (placeables.getType(i) == JsonValueType::Object) m_placeables.push_back(readPlaceable(placeables.getMap(i)));
    const JsonArray& squatters = data->squatterData();
    for (std::size_t i = 0; i < squatters.getSize(); ++i) {
        if (squatters.getType(i) != JsonValueType::Object) continue;
        const JsonMap entry = squatters.getMap(i);
        m_squatters.push_back(BlockSquatterData{entry.getString("squatterId"), entry.getString("blockId"),
                                                entry.getOr<sg::Vec2>("pos", sg::Vec2(0.0f, 0.0f))});
    }
    if (!DistrictManager::instance().getConfig(m_districtId)->isWalkable()) m_isWalkable = false;
    m_allowedPlaceables = config.getStringList("allowedPlaceables");
    computeWorkerPoints();
}

void Block::computeWorkerPoints()
{
    const std::vector<sg::Vec2>& corners = m_polygon.points();
    m_workerPoints.clear();
    if (corners.empty()) return;
    sg::Vec2 centroid(0.0f, 0.0f);
    for (const sg::Vec2& p : corners) centroid = centroid + p;
    const float count = float(corners.size());
    centroid = sg::Vec2(centroid.x / count, centroid.y / count);
    std::vector<sg::Vec2> midpoints;
    for (const sg::Vec2& p : corners) midpoints.push_back((centroid + p) * 0.5f);
    for (const sg::Vec2& p : midpoints)
        if (m_polygon.containsPoint(p, true)) m_workerPoints.push_back(p);
    if (m_workerPoints.empty()) {
        VRN_CLOG_NAMED(m_id.c_str(), "%s has no valid points for workers to explore", m_id.c_str());
        m_workerPoints = midpoints;
    }
}

void Block::select()
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (player && !player->isInteractionAllowed(4, m_id)) return;
    onSelected(true);
}

void Block::onSelected(bool)
{
    notifyImageChanged();
    notes().post(ShowHintContextNote{LocalDataManager::getInstance().localize("BLOCK_LOCKED_MESSAGE"), {}});
}

void Block::showFloatEvent(const std::string& text, const std::string& icon, int64_t count, int32_t kind, float x,
                           float y)
{
    notes().post(ZOFloatEventNote{getSpace(), floatEventAt(getPosition(), text, icon, count, kind, x, y)});
}

}  // namespace Vrn
