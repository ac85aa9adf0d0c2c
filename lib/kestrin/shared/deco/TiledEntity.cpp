#include "deco/TiledEntity.h"

#include <climits>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <utility>

#include "Entity.pb.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "common/Scene/VRNPolygon.h"
#include "deco/Animator.h"
#include "deco/TooltipDetails.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {
namespace {

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

// The world point above a tile point: x stays x, the height in tiles becomes the vertical
// coordinate and y becomes minus z.
sg::Vec3 tileTo3D(const sg::Vec2& tile, float height)
{
    const sg::Vec2 world = IsoMath::tileToWorld(tile);
    static const float tileSize = IsoMath::distance(IsoMath::tileToWorld(0.0f, 0.0f), IsoMath::tileToWorld(1.0f, 0.0f));
    return sg::Vec3(world.x, height * tileSize, -world.y);
}

}  // namespace

TiledEntity::TiledEntity() = default;

TiledEntity::TiledEntity(const std::string& name) : Entity(name) {}

TiledEntity::~TiledEntity() = default;

// --- JSON and the save document ------------------------------------------------------------

JsonMap TiledEntity::toJson() const
{
    JsonMap json = Entity::toJson();
    const sg::Vec2 position = getPosition();
    JsonArray point;
    point.pushBack(position.x);
    point.pushBack(position.y);
    json.setValue("position", point);
    json.setBool("ignoreTileCheck", m_ignoreTileCheck);
    json.setBool("tempIgnoreTileCheck", m_tempIgnoreTileCheck);
    json.setFloat("scale", m_scale);
    json.setFloat("angle", m_angle);
    json.setFloat("elevation", m_elevation);
    return json;
}

void TiledEntity::describe(std::ostream& out) const
{
    const sg::Vec2 position = getPosition();
    out << std::fixed << std::setprecision(2) << getImageName() << " at " << position.x << "," << position.y
        << " angle:" << m_angle;
}

void TiledEntity::readJson(const JsonMap& json)
{
    Entity::readJson(json);
    m_isFloorDecal = json.getBoolOr("isFloorDecal", false);
    m_respondsToTouches = json.getBoolOr("respondsToTouches", m_respondsToTouches);
    m_useBoundingBoxTouchLogic = json.getBoolOr("useBoundingBoxTouchLogic", m_useBoundingBoxTouchLogic);
    m_tooltipHeight = json.getIntOr("tooltipHeight", m_tooltipHeight);

    const sg::Vec2 position = json.getOr<sg::Vec2>("position", getPosition());
    const sg::Size current = getFootprint();
    const sg::Vec2 footprint = json.getOr<sg::Vec2>("footprint", sg::Vec2(current.width, current.height));
    const float angle = json.getFloatOr("angle", m_angle);
    setPlacement(position, sg::Size(footprint), angle);

    m_scale = json.getFloatOr("scale", 1.0f);
    m_ignoreTileCheck = json.getBoolOr("ignoreTileCheck", false);
    m_tempIgnoreTileCheck = json.getBoolOr("tempIgnoreTileCheck", false);
}

void TiledEntity::saveValues(KestrinMessages::Entity* msg) const
{
    Entity::saveValues(msg);
    KestrinMessages::TiledEntity* tiled = msg->MutableExtension(KestrinMessages::tiled_entity);
    const sg::Vec2 position = getPosition();
    tiled->mutable_position()->set_x(position.x);
    tiled->mutable_position()->set_y(position.y);
    tiled->set_ignore_tile_check(m_ignoreTileCheck);
    tiled->set_scale(m_scale);
    tiled->set_angle(m_angle);
    tiled->set_temp_ignore_tile_check(m_tempIgnoreTileCheck);
    if (m_elevation != 0.0f) tiled->set_elevation(m_elevation);
}

void TiledEntity::loadValues(const KestrinMessages::Entity& msg)
{
    Entity::loadValues(msg);
    const KestrinMessages::TiledEntity& tiled = msg.GetExtension(KestrinMessages::tiled_entity);
    m_ignoreTileCheck = tiled.ignore_tile_check();
    m_tempIgnoreTileCheck = tiled.temp_ignore_tile_check();
    m_scale = tiled.scale();
    m_angle = tiled.angle();
    m_elevation = tiled.elevation();
    if (tiled.has_footprint()) m_footprint = sg::Size(tiled.footprint().x(), tiled.footprint().y());
    setPlacement(sg::Vec2(tiled.position().x(), tiled.position().y()), m_footprint, m_angle);
}

void TiledEntity::onSelected(bool) {}

void TiledEntity::tooltipInfo(TooltipDetails& details, bool) { details.height = float(m_tooltipHeight); }

// --- Placement -----------------------------------------------------------------------------

void TiledEntity::setFootprint(const sg::Size& footprint) { m_footprint = footprint; }

void TiledEntity::setPositionAndFootprint(const sg::Vec2& position, const sg::Size& footprint)
{
    setPosition(position);
    setFootprint(footprint);
}

void TiledEntity::setPlacement(const sg::Vec2& position, const sg::Size& footprint, float angle)
{
    setPosition(position);
    setFootprint(footprint);
    setAngle(angle);
}

void TiledEntity::setPositionAndAngle(const sg::Vec2& position, float angle)
{
    setPosition(position);
    setAngle(angle);
}

void TiledEntity::setAngle(float angle)
{
    while (angle < 0.0f) angle += 360.0f;
    while (angle >= 360.0f) angle -= 360.0f;
    const float change = std::fabs(m_angle - angle);
    if (change > 0.1f && change < 359.9f) m_angle = angle;
    notifyImageChanged();
}

bool TiledEntity::onPartTapped(const std::string&) { return false; }

void TiledEntity::setFarCorner(const sg::Vec2& corner)
{
    const sg::Size size = getRotatedFootprint();
    setPosition(corner - sg::Vec2(size.width, size.height));
}

// --- Geometry ------------------------------------------------------------------------------

int TiledEntity::getRotationIndex() const { return int(std::lround(m_angle / 90.0f)) & 3; }

sg::Size TiledEntity::getRotatedFootprint() const
{
    const sg::Size footprint = getFootprint();
    if (getRotationIndex() & 1) return sg::Size(footprint.height, footprint.width);
    return footprint;
}

sg::Vec2 TiledEntity::getFarCorner() const
{
    const sg::Size size = getRotatedFootprint();
    return getPosition() + sg::Vec2(size.width, size.height);
}

sg::Vec2 TiledEntity::getRightCorner() const
{
    return getPosition() + sg::Vec2(getRotatedFootprint().width, 0.0f);
}

sg::Vec2 TiledEntity::getLeftCorner() const
{
    return getPosition() + sg::Vec2(0.0f, getRotatedFootprint().height);
}

sg::Vec2 TiledEntity::getCenter() const
{
    const sg::Size size = getRotatedFootprint();
    return getPosition() + sg::Vec2(size.width / 2.0f, size.height / 2.0f);
}

bool TiledEntity::isPlaceableNow() const { return true; }

float TiledEntity::getHeight() const { return m_height; }

bool TiledEntity::containsPoint(const sg::Vec2& point) const
{
    const sg::Vec2 p = getPosition();
    const sg::Size s = getRotatedFootprint();
    const float x = p.x, y = p.y, w = s.width, h = s.height, e = getHeight();
    const VRNPolygon polygon({{x - e, y - e + h},
                              {x - e, y - e},
                              {x - e + w, y - e},
                              {x + w, y},
                              {x + w, y + h},
                              {x, y + h},
                              {x - e, y - e + h}});
    return polygon.containsPoint(point, true);
}

sg::Vec3 TiledEntity::getFocusPoint() const { return tileTo3D(getPosition(), getFocusHeight()); }

float TiledEntity::getFocusDistance() const { return 22.0f; }

float TiledEntity::getFocusHeight() const { return 0.5f; }

sg::Size TiledEntity::getFootprint() const { return m_footprint; }

bool TiledEntity::ignoresTouches() const { return m_ignoresTouches; }

float TiledEntity::labelHeight() const { return 22.0f; }

// --- Animator answers ----------------------------------------------------------------------

const std::string& TiledEntity::getAnimationState(Animator* animator)
{
    static const std::string none;
    if (!animator) return none;
    const auto found = m_props.find(animator->getName());
    return found == m_props.end() ? none : found->second.animation;
}

void TiledEntity::onAnimationFinished(Animator*) {}

int TiledEntity::getAnimationLoopCount(Animator*) { return INT_MAX; }

bool TiledEntity::usesRootMotion(Animator*) { return false; }

// --- Direct setters ------------------------------------------------------------------------

void TiledEntity::setRotationIndex(int r) { m_angle = float(r * 90); }

void TiledEntity::setTileX(int x) { setPosition(sg::Vec2(float(x), getPosition().y)); }

void TiledEntity::setTileY(int y) { setPosition(sg::Vec2(getPosition().x, float(y))); }

// --- Props ---------------------------------------------------------------------------------

void TiledEntity::attachProp(const std::string& name, const std::string& modelName, const std::string& jointName)
{
    PropRecord record{name, modelName, jointName, {}};
    post(AttachPropNote{this, &record});
    m_props[name] = std::move(record);
}

void TiledEntity::removeProp(const std::string& name)
{
    const auto found = m_props.find(name);
    if (found == m_props.end()) return;
    post(RemovePropNote{this, &found->second});
    m_props.erase(name);  // a subscriber may have changed the map
}

void TiledEntity::playPropAnimation(const std::string& name, const std::string& animation)
{
    const auto found = m_props.find(name);
    if (found == m_props.end()) return;
    found->second.animation = animation;
    post(PlayPropAnimNote{this, &found->second});
}

void TiledEntity::stopPropAnimation(const std::string& name)
{
    const auto found = m_props.find(name);
    if (found == m_props.end()) return;
    found->second.animation.clear();
    post(StopPropAnimNote{this, &found->second});
}

const TiledEntity::PropRecord* TiledEntity::findProp(const std::string& name) const
{
    const auto found = m_props.find(name);
    return found == m_props.end() ? nullptr : &found->second;
}

std::vector<std::string> TiledEntity::propNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, record] : m_props) names.push_back(name);
    return names;
}

void TiledEntity::removeAllProps()
{
    std::vector<PropRecord> records;
    for (const auto& [name, record] : m_props) records.push_back(record);
    for (const PropRecord& record : records) post(RemovePropNote{this, &record});
    m_props.clear();
}

}  // namespace Vrn
