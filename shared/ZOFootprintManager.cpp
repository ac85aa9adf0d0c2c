#include "ZOFootprintManager.h"

#include <algorithm>

#include "Campus.h"
#include "Footprint.h"
#include "PlaceableClassNames.h"
#include "ZOGlobals.h"
#include "ZOPlayer.h"
#include "common/CheckedAt.h"
#include "common/Notif/NC.h"
#include "core/EngineNotes.h"
#include "deco/DecoPlayArea.h"
#include "deco/Placeable.h"
#include "deco/PlaySprite.h"

namespace Vrn {

namespace {

Space::PlaceableList localCampusPlaceables()
{
    return ZOPlayer::getLocal()->currentCampus().getPlaceables();
}

}  // namespace

ZOFootprintManager::ZOFootprintManager(DecoPlayArea* playArea) : m_playArea(playArea), m_tileSize(ZOGlobals().tileSize())
{
    Notif::NC<Notif::Generic>::instance().subscribe<MemoryWarning>(
        LifetimeCallback<void()>(&ZOFootprintManager::onMemoryWarning, *this));
}

ZOFootprintManager::~ZOFootprintManager()
{
    m_shown.clear();
    m_lifetime.release();
    m_idle.clear();
    m_inUse.clear();
    Footprint::drainTilePool();
}

std::shared_ptr<Footprint> ZOFootprintManager::footprintOf(const Placeable* placeable) const
{
    const auto found = m_shown.find(placeable);
    return found == m_shown.end() ? nullptr : found->second;
}

std::shared_ptr<Footprint> ZOFootprintManager::acquireFootprint()
{
    std::shared_ptr<Footprint> footprint;
    if (m_idle.empty()) {
        footprint = std::make_shared<Footprint>(m_tileSize);
    } else {
        footprint = m_idle.back();
        m_idle.pop_back();
    }
    m_inUse.push_back(footprint);
    return footprint;
}

void ZOFootprintManager::releaseFootprint(const std::shared_ptr<Footprint>& footprint)
{
    footprint->hide();
    const auto found = std::find(m_inUse.begin(), m_inUse.end(), footprint);
    if (found != m_inUse.end()) m_inUse.erase(found);
    m_idle.push_back(footprint);
}

void ZOFootprintManager::showFootprint(Placeable* placeable, const TiledEntity* source)
{
    if (!placeable) return;
    const TiledEntity& entity = source ? *source : static_cast<const TiledEntity&>(*placeable);
    auto found = m_shown.find(placeable);
    if (found == m_shown.end()) {
        std::shared_ptr<Footprint> footprint = acquireFootprint();
        found = m_shown.emplace(placeable, footprint).first;
        footprint->layOut(entity);
    }
    found->second->setPosition(entity.getFarCorner());
}

void ZOFootprintManager::removeFootprint(Placeable* placeable)
{
    const auto found = m_shown.find(placeable);
    if (found == m_shown.end()) return;
    const std::shared_ptr<Footprint> footprint = found->second;
    m_shown.erase(found);
    releaseFootprint(footprint);
}

void ZOFootprintManager::showAllFootprints()
{
    const Space::PlaceableList placeables = localCampusPlaceables();
    const DecoPlayArea::PlaceableSprites& sprites = m_playArea->getPlaceableSprites();
    for (Placeable* placeable : placeables) {
        const auto sprite = sprites.find(placeable);
        if (sprite == sprites.end() || !sprite->second)
            VRN_INVALID_KEY("placeablesToSprite", "zoPlaceable", placeable->getClassName() + " '" + placeable->getId() + "'");
        if (!sprite->second->isInView()) continue;
        if (placeable->getClassName() == PlaceableClass::kRoad) continue;
        if (!placeable->isMovable()) continue;
        showFootprint(placeable);
    }
}

void ZOFootprintManager::hideAllFootprints()
{
    for (Placeable* placeable : localCampusPlaceables()) removeFootprint(placeable);
}

void ZOFootprintManager::onMemoryWarning()
{
    m_idle.clear();
    Footprint::drainTilePool();
}

}  // namespace Vrn
