#include "deco/Placeable.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "deco/FloorPlan.h"

namespace Vrn {

bool Placeable::s_useFootprintImages = false;

Placeable::Placeable() : m_traversalCost(std::numeric_limits<float>::infinity()) {}

Placeable::Placeable(const std::string& name)
    : TiledEntity(name), m_traversalCost(std::numeric_limits<float>::infinity())
{
}

Placeable::~Placeable() = default;

// --- Overrides of the tiled entity ---------------------------------------------------------

void Placeable::readJson(const JsonMap& json)
{
    TiledEntity::readJson(json);
    m_traversalCost = json.getFloatOr("traversalCost", m_traversalCost);
    m_canMultiPlace = json.getBoolOr("canMultiPlace", m_canMultiPlace);
    m_sacrificeFloorPlan = json.getBoolOr("sacrificeFloorPlan", m_sacrificeFloorPlan);
    m_obstacleGroup = json.getIntOr("obstacleGroup", m_obstacleGroup);
    updateFootprintImageName();
}

void Placeable::onSelected(bool) { Notif::NC<Notif::Generic>::instance().post(PlaceableSelectedNote{this}); }

SpaceInterface* Placeable::getSpace() { return nullptr; }

sg::Vec2 Placeable::getPosition() const { return m_position; }

void Placeable::setPosition(const sg::Vec2& position) { m_position = position; }

std::string Placeable::getImageName() const
{
    if (!s_useFootprintImages) return TiledEntity::getImageName();
    if (m_footprintImageName.empty()) m_footprintImageName = footprintImageNameOf(m_footprint);
    return m_footprintImageName;
}

void Placeable::setFootprint(const sg::Size& footprint) { TiledEntity::setFootprint(footprint); }

void Placeable::setPositionAndFootprint(const sg::Vec2& position, const sg::Size& footprint)
{
    m_position = position;
    TiledEntity::setFootprint(footprint);
}

void Placeable::setPlacement(const sg::Vec2& position, const sg::Size& footprint, float angle)
{
    m_position = position;
    TiledEntity::setFootprint(footprint);
    TiledEntity::setAngle(angle);
}

void Placeable::setPositionAndAngle(const sg::Vec2& position, float angle)
{
    m_position = position;
    TiledEntity::setAngle(angle);
}

void Placeable::setAngle(float angle) { TiledEntity::setAngle(angle); }

// --- Turning -------------------------------------------------------------------------------

void Placeable::rotateIfAllowed()
{
    if (canRotate()) rotateToNextAngle();
}

void Placeable::rotateToNextAngle()
{
    float angle = m_angle + 90.0f;
    if (angle > float(m_rotationCount * 90 - 90)) angle = 0.0f;
    setAngle(angle);
}

void Placeable::extraHook() {}

// --- Hooks of the space --------------------------------------------------------------------

void Placeable::onRemovedFromSpace() {}
void Placeable::refresh() {}
void Placeable::onAddingToSpace(Space*) {}
void Placeable::onRemovingFromSpace(Space*) {}
void Placeable::onAddedToSpace(Space*) {}
void Placeable::onMovingInSpace(Space*) {}
void Placeable::onMovedInSpace(Space*) {}

// --- Copies --------------------------------------------------------------------------------

Placeable* Placeable::clone() const { return nullptr; }

std::shared_ptr<Placeable> Placeable::cloneShared() const
{
    std::shared_ptr<Placeable> copy(clone());
    if (copy) copy->setTempIgnoreTileCheck(false);
    return copy;
}

// --- Permissions and placement tests -------------------------------------------------------

bool Placeable::canRotate() const { return m_rotationCount > 1; }

bool Placeable::isValidPlacement(TiledEntity*) { return true; }

std::vector<std::vector<bool>> Placeable::footprintTiles(const FloorPlan& plan, const TiledEntity& entity) const
{
    const sg::Vec2 position = entity.getPosition();
    const sg::Vec2 rounded(std::round(position.x), std::round(position.y));
    const sg::Size size = entity.getRotatedFootprint();
    return plan.freeSquaresGrid(rounded, size, this);
}

bool Placeable::canSell() const { return m_canSell; }

bool Placeable::canMoveToInventory() const { return canSell(); }

bool Placeable::isClearable() const { return false; }

bool Placeable::isMovable() const { return m_isMovable; }

bool Placeable::isLikeRoad() const { return m_isLikeRoad; }

// --- Floor-plan values and names -----------------------------------------------------------

bool Placeable::isTraversable() const { return m_traversalCost < 1000000.0f; }

void Placeable::updateFootprintImageName() { m_footprintImageName = footprintImageNameOf(m_footprint); }

std::string Placeable::footprintImageNameOf(const sg::Size& footprint)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "footprint%.0fx%.0f.png", double(std::round(footprint.width)),
                  double(std::round(footprint.height)));
    return buffer;
}

}  // namespace Vrn
