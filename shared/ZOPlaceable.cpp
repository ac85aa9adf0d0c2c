#include "ZOPlaceable.h"

#include <cmath>
#include <memory>

#include "Campus.h"
#include "DialogNotes.h"
#include "HudNotes.h"
#include "PanInfoStruct.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfoFactory.h"
#include "UpdateProgressHelper.h"
#include "ZOPlaceableManager.h"
#include "2d/ActionInstant.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "deco/Animator.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/PlaySprite.h"
#include "deco/TooltipDetails.h"
#include "save/PlaceableRecord.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& notes()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Each coordinate to the nearest integer, halves away from zero.
sg::Vec2 snapped(const sg::Vec2& point)
{
    return sg::Vec2(std::round(point.x), std::round(point.y));
}

}  // namespace

ZOPlaceable::ZOPlaceable()
{
    setIconName("icon_lazy_loading.png");
    m_selectWhenPlaced = false;
}

ZOPlaceable::~ZOPlaceable() = default;

// --- Configuration and JSON ----------------------------------------------------------------

void ZOPlaceable::initFromJson(const JsonMap& json)
{
    Placeable::readJson(json);
    setId(json.getStringOr("id", getId()));
    setHeight(json.getFloatOr("height", 0.0f));
    m_info = PlaceableInfoFactory::instance().getShared(getId());
    setFootprint(sg::Size(m_info->footprint.x, m_info->footprint.y));
    m_isMovable = m_info->canMove && m_isMovable ? !json.getBoolOr("cannotBeMoved", false) : false;
    m_isLikeRoad = json.getBoolOr("isLikeRoad", false);
    m_canSell = json.getBoolOr("canSell", false);
    setIconName("empty.c3b");
    m_removeEpisodeId = json.getString("removeEpisodeId");
}

void ZOPlaceable::applyJson(const JsonMap& json)
{
    Placeable::readJson(json);
    m_isMovable = m_isMovable && !json.getBoolOr("cannotBeMoved", false);
}

JsonMap ZOPlaceable::toJson() const
{
    JsonMap json = Placeable::toJson();
    writeBuildingId(json);
    json.setString("name", m_info ? m_info->name.get() : std::string());
    json.setString("class", getClassName());
    return json;
}

void ZOPlaceable::writeBuildingId(JsonMap& json) const { json.setString("buildingID", getId()); }

void ZOPlaceable::saveValues(KestrinMessages::Entity* msg) const
{
    Placeable::saveValues(msg);
    PlaceableRecord{m_removeEpisodeId, m_isMovable, m_placedByDistrictMap}.write(*msg);
}

void ZOPlaceable::loadValues(const KestrinMessages::Entity& msg)
{
    Placeable::loadValues(msg);
    PlaceableRecord record{m_removeEpisodeId, m_isMovable, m_placedByDistrictMap};
    record.read(msg);
    m_isMovable = record.movable;
    m_placedByDistrictMap = record.placedByEventDistrict;
}

// --- Time and selection --------------------------------------------------------------------

void ZOPlaceable::passTime(double seconds)
{
    if (!GameInterface::hasInstance()) return;
    DecoGameInterface& game = DecoGameInterface::getInstance();
    if (!game.hasPlayArea()) return;
    auto* sprite = dynamic_cast<PlaySprite*>(game.getPlayArea()->findNodeForEntity(this, true));
    if (!sprite) return;
    for (const std::weak_ptr<Animator>& weak : sprite->getAnimators())
        if (const std::shared_ptr<Animator> animator = weak.lock()) animator->update(float(seconds));
}

void ZOPlaceable::onSelected(bool)
{
    notes().post(CloseShopNote{});
    updateObjectiveProgress("placeableSelected", getId(), 1, 0);
    Placeable::onSelected(true);
}

void ZOPlaceable::onCreated() {}

// --- Campus links --------------------------------------------------------------------------

SpaceInterface* ZOPlaceable::getSpace() { return m_campus; }

ZOPlayer* ZOPlaceable::player() const
{
    if (!m_campus) VRN_FAIL("Can't get player; no campus.");
    return m_campus->player();
}

bool ZOPlaceable::isInUnlockedDistrict() const { return m_campus && isInCampusDistrict(); }

bool ZOPlaceable::isInCampusDistrict() const
{
    if (!m_campus) VRN_FAIL("Placeable '%s' has no campus", getId().c_str());
    return m_campus->isInUnlockedDistrict(getCenter());
}

bool ZOPlaceable::isInLiveEventArea() const
{
    if (!m_campus) VRN_FAIL("Placeable '%s' has no campus", getId().c_str());
    return m_campus->isInEventArea(getCenter());
}

sg::Vec2 ZOPlaceable::pathCorner() const
{
    if (getRotationIndex() % 2 == 0) return getFarCorner();
    const sg::Vec2 position = getPosition();
    return sg::Vec2(position.x, position.y + getRotatedFootprint().height);
}

// --- Movement and rotation -----------------------------------------------------------------

bool ZOPlaceable::canMove() const
{
    return m_isMovable && m_info && m_info->canMove && isInCampusDistrict() && !isInLiveEventArea();
}

bool ZOPlaceable::canRotate() const
{
    return getRotationCount() > 1 && m_info && m_info->canRotatePredicate.evaluate() && canMove();
}

void ZOPlaceable::rotateToNextAngle()
{
    float angle = getAngle() - 90.0f;
    if (angle > float(getRotationCount() * 90 - 90)) angle = 0.0f;
    TiledEntity::setAngle(angle);
}

bool ZOPlaceable::isLikeRoad() const { return getClassName() == PlaceableClass::kRoad || m_isLikeRoad; }

bool ZOPlaceable::isWalkable() const { return m_info && m_info->walkable; }

bool ZOPlaceable::isValidPlacement(TiledEntity* candidate)
{
    if (!m_campus || !candidate) return Placeable::isValidPlacement(candidate);
    return m_campus->canPlaceAt(*candidate, this);
}

std::vector<std::vector<bool>> ZOPlaceable::footprintTiles(const FloorPlan& plan, const TiledEntity& entity) const
{
    std::vector<std::vector<bool>> mask = Placeable::footprintTiles(plan, entity);
    if (m_campus)
        m_campus->clearEventAreaTiles(this, mask, snapped(entity.getPosition()), entity.getRotatedFootprint());
    return mask;
}

// --- Copies --------------------------------------------------------------------------------

ZOPlaceable* ZOPlaceable::clone() const
{
    std::unique_ptr<ZOPlaceable> copy(ZOPlaceableManager::instance().newObjectForId(getId()));
    copy->onCreated();
    copy->setCampus(m_campus);
    copy->setPosition(getPosition());
    copy->TiledEntity::setAngle(getAngle());
    copy->m_pendingPurchase = m_pendingPurchase;
    copy->m_placedByDistrictMap = m_placedByDistrictMap;
    copy->m_fromInventory = m_fromInventory;
    return copy.release();
}

std::shared_ptr<Placeable> ZOPlaceable::cloneShared() const
{
    std::shared_ptr<ZOPlaceable> copy(clone());
    copy->setTempIgnoreTileCheck(false);
    copy->m_hideTooltip = true;
    return copy;
}

// --- Display -------------------------------------------------------------------------------

void ZOPlaceable::tooltipInfo(TooltipDetails& details, bool flag)
{
    if (m_hideTooltip) return;
    details.position = tooltipAnchor();
    Placeable::tooltipInfo(details, flag);
}

std::string ZOPlaceable::getImageName() const { return m_imageName; }

sg::Vec2 ZOPlaceable::tooltipAnchor() const
{
    const sg::Vec2 centre = getCenter();
    const sg::Vec2 offset = m_info ? m_info->tooltipOffset : sg::Vec2();
    if (getRotationIndex() % 2 == 0) return sg::Vec2(centre.x + offset.x, centre.y + offset.y);
    return sg::Vec2(centre.x + offset.y, centre.y + offset.x);
}

std::string ZOPlaceable::shopImage() const
{
    if (m_info && !m_info->thumbnailName.empty()) return m_info->thumbnailName;
    return m_imageName;
}

std::string ZOPlaceable::cantDeleteText() const
{
    std::string text = ConfigurationSet::getInstance().getMap("GameLogicParameters").getString("cantDeleteText");
    static const std::string placeholder = "%(name)";
    const std::string name = m_info ? m_info->name.get() : std::string();
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + name.size()))
        text.replace(at, placeholder.size(), name);
    return text;
}

void ZOPlaceable::showFloatEvent(const std::string& text, const std::string& icon, int64_t count, int32_t kind, float x,
                                 float y)
{
    notes().post(ZOFloatEventNote{m_campus, floatEventAt(getPosition(), text, icon, count, kind, x, y)});
}

void ZOPlaceable::showModal(const std::string& modalName) { notes().post(ShowModalNote{this, modalName}); }

// --- Camera --------------------------------------------------------------------------------

void ZOPlaceable::centerCamera(bool zoomIn)
{
    PanInfoStruct pan(getPosition(), 0.0f, 0.5f);
    pan.keepCurrentZoom = !zoomIn;
    // Selects the placeable when the pan ends, unless the placeable is gone by then.
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    pan.callback = sg::CallFunc::make([this, alive] {
        if (!alive.expired()) onSelected(false);
    });
    notes().post(pan);
}

void ZOPlaceable::centerCameraWithCallback(bool zoomIn)
{
    PanInfoStruct pan(getPosition(), 0.0f, 0.5f);
    pan.keepCurrentZoom = !zoomIn;
    pan.callback = sg::CallFunc::make([] {});
    notes().post(pan);
}

// --- Fast finish ---------------------------------------------------------------------------

std::string ZOPlaceable::getFastFinishDescription()
{
    VRN_FAIL("Cannot getFastFinishDescription for a ZOPlaceable, you probably meant to do this for a derived class.");
}

void ZOPlaceable::doFastFinish()
{
    VRN_FAIL("Cannot doFastFinish for a ZOPlaceable, you probably meant to do this for a derived class.");
}

void ZOPlaceable::rejectFastFinish()
{
    VRN_FAIL("Cannot rejectFastFinish for a ZOPlaceable, you probably meant to do this for a derived class.");
}

WalletPrice ZOPlaceable::getFastFinishPrice()
{
    VRN_FAIL("Cannot getFastFinishPrice for a ZOPlaceable, you probably meant to do this for a derived class.");
}

}  // namespace Vrn
