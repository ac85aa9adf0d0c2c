#include "ZODecorateCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Building.h"
#include "BuildingNotes.h"
#include "Campus.h"
#include "CampusNotes.h"
#include "DialogNotes.h"
#include "InventoryDrawerController.h"
#include "MoveModeBar.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfo.h"
#include "Road.h"
#include "ZODecorateCursorNotes.h"
#include "ZOFootprintManager.h"
#include "ZOPlaceable.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "2d/ActionInstant.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "core/AppConfig.h"
#include "core/DeviceConfig.h"
#include "deco/DecoPlayArea.h"
#include "deco/PlaySprite.h"
#include "deco/Space.h"
#include "view/Button.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {
namespace {

// Scale of every footprint tile the cursor makes.
constexpr float kFootprintTileScale = 4.0f;
// Alpha of the green and red footprint colours.
constexpr uint8_t kFootprintAlpha = 127;
// Steps of repeated placement equal to a footprint side within this many units in the last place.
constexpr float kStepUlps = 6.0f;

Notif::NC<Notif::Generic>& notes()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Halves away from zero.
float nearestTile(float v)
{
    return std::round(v);
}

bool nearlyEqual(float a, float b)
{
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= kStepUlps * std::numeric_limits<float>::epsilon() * std::max(scale, 1.0f);
}

}  // namespace

// --- Construction ------------------------------------------------------------------------------

ZODecorateCursor::ZODecorateCursor(DecoPlayArea* playArea)
    : DecorateCursor(playArea),
      m_footprints(std::make_unique<ZOFootprintManager>(playArea)),
      m_bar(std::make_unique<MoveModeBar>())
{

    View* view = View::create();
    view->setAnchor(sg::Vec2(0.0f, 0.0f));
    view->setRotation3D(sg::Vec3(0.0f, -45.0f, 0.0f));
    m_invalidRoadView = view;
    sg::Node* holder = sg::Node::make();
    holder->setAnchor(sg::Vec2(0.0f, 0.0f));
    holder->attachChildWithOrder(view, 0);
    m_invalidRoadHolder = holder;

    notes().subscribe<InvalidRoadPlaced>(LifetimeCallback<void(const InvalidRoadPlaced&)>(
        [this](Lifetime&, const InvalidRoadPlaced& note) { onInvalidRoadPlaced(note); }, m_noteLifetime));
    notes().subscribe<CameraChangedNote>(LifetimeCallback<void(const CameraChangedNote&)>(
        [this](Lifetime&, const CameraChangedNote& note) { onCameraChanged(note); }, m_noteLifetime));

    m_colours.valid.a = kFootprintAlpha;
    m_colours.invalid.a = kFootprintAlpha;
    const JsonMap& appConfig = AppConfig::get();
    const JsonValueType type = appConfig.getType("decoSelectedOpacity");
    if (type == JsonValueType::Integer || type == JsonValueType::Float)
        m_previewOpacity = static_cast<uint8_t>(static_cast<int64_t>(appConfig.getDoubleOr("decoSelectedOpacity", 200.0)) & 0xff);
    setPerTileCheck(!DeviceConfig::getInstance().isLowCPUDevice);
}

ZODecorateCursor::~ZODecorateCursor()
{
    m_noteLifetime.release();
    m_cullingLifetime.release();
    notes().unsubscribe(&m_noteLifetime);
    notes().unsubscribe(&m_cullingLifetime);
    if (m_invalidRoadView) m_invalidRoadView->stopAllNodeActions();
    if (m_invalidRoadHolder) {
        m_invalidRoadHolder->stopAllNodeActions();
        m_invalidRoadHolder->detachFromParentWithCleanup(true);
    }
}

ZOPlayArea* ZODecorateCursor::zoPlayArea() const
{
    return dynamic_cast<ZOPlayArea*>(m_playArea);
}

std::string ZODecorateCursor::classOf(const Placeable* placeable)
{
    return placeable ? placeable->getClassName() : std::string();
}

void ZODecorateCursor::playSound(const std::string& event, const std::string& objectId)
{
    ZOSoundManager::instance().onEvent(event, objectId, std::string());
}

// --- Beginning an edit -------------------------------------------------------------------------

void ZODecorateCursor::pickUp(Placeable* placeable, sg::Node* sprite)
{
    if (!placeable || classOf(placeable) == PlaceableClass::kRoad) return;
    putDown();
    DecorateCursor::beginMoving(placeable, sprite);
    if (m_placeable) playSound("DecoMode", "Selected" + classOf(m_placeable));
    setBarMode(MoveModeBar::ModeMoving);
    updateBar();
}

void ZODecorateCursor::beginDecorating(Placeable* placeable, int64_t count, sg::Node* sprite)
{
    if (m_placeable) {
        // Putting it down where the working copy already is commits no move.
        if (m_preview) {
            m_savedPosition = m_preview->getPosition();
            m_savedAngle = m_preview->getAngle();
        }
        putDown();
    }
    DecorateCursor::beginDecorating(placeable, count, sprite);
    setBarMode(MoveModeBar::ModePlacing);
    closeDrawer();
    updateBar();
    auto* zoPlaceable = dynamic_cast<ZOPlaceable*>(placeable);
    m_fromInventory = zoPlaceable && zoPlaceable->isFromInventory();
    if (m_placeable && zoPlaceable && zoPlaceable->info() && zoPlaceable->info()->startRotated) rotateEntity();
    if (m_placementMode == 2 && m_preview) {
        if (ZOPlayArea* area = zoPlayArea()) {
            if (auto* building = dynamic_cast<Building*>(m_preview.get())) {
                std::weak_ptr<Lifetime::tag> alive = m_noteLifetime.token();
                area->centerOnBuilding(building, "shopAutoplace", sg::CallFunc::make([this, alive] {
                                           if (!alive.lock()) return;
                                           if (m_previewSprite) m_previewSprite->updatePosition();
                                           updateBar();
                                       }),
                                       true, sg::Vec3(), 0.25f, 0.0f, -1.5f, 0.5f, 100.0f, 0.0f);
            }
        }
    }
    // While placing new the far corner follows the finger.
    m_dragOffsetSet = true;
}

// --- Following the finger ----------------------------------------------------------------------

void ZODecorateCursor::setDragOffset(float x, float y)
{
    if (!m_placeable || !m_placeable->isMovable() || !m_preview) return;
    const sg::Vec2 far = m_preview->getFarCorner();
    m_dragOffset = sg::Vec2(nearestTile(x) - far.x, nearestTile(y) - far.y);
    m_dragOffsetSet = true;
}

void ZODecorateCursor::dragMoveTo(float x, float y)
{
    if (!m_placeable || !m_preview || !m_placeable->isMovable()) return;
    m_preview->setFarCorner(sg::Vec2(nearestTile(x) - m_dragOffset.x, nearestTile(y) - m_dragOffset.y));
    m_positionValid = previewIsValid();
    if (m_positionValid && m_liveMove) {
        placeableFollowsPreview();
        auto* building = dynamic_cast<Building*>(m_placeable);
        auto* copy = dynamic_cast<Building*>(m_preview.get());
        if (building && copy && building->facade() != copy->facade()) building->setFacade(copy->facade());
    }
    updatePreviewSprite();
    refresh();
    updateBar();
}

void ZODecorateCursor::moveTo(float x, float y)
{
    DecorateCursor::moveTo(sg::Vec2(x - m_dragOffset.x, y - m_dragOffset.y));
    m_dragOffset = sg::Vec2();
    m_dragOffsetSet = false;
}

bool ZODecorateCursor::hitTest(float x, float y)
{
    if (!m_preview) return false;
    const sg::Vec2 position = m_preview->getPosition();
    const sg::Vec2 far = m_preview->getFarCorner();
    return position.x <= x && x <= far.x && position.y <= y && y <= far.y;
}

// --- Ending an edit ----------------------------------------------------------------------------

void ZODecorateCursor::putDown()
{
    if (m_placeable) {
        playSound("DecoMode", "Moved" + classOf(m_placeable));
        const bool acceptable = m_liveMove ? previewIsValid() : m_positionValid;
        auto* building = dynamic_cast<Building*>(m_placeable);
        auto* copy = dynamic_cast<Building*>(m_preview.get());
        if (acceptable && building && copy && building->facade() != copy->facade()) building->setFacade(copy->facade());
    }
    notes().post(HideHUDDialogueNote{});
    refreshSelectedFootprint();
    DecorateCursor::endEditing();
}

void ZODecorateCursor::reset(bool fromButton)
{
    DecorateCursor::cancel(fromButton);
    m_onPlaced = nullptr;
}

// --- Buttons -----------------------------------------------------------------------------------

void ZODecorateCursor::rotateEntity()
{
    DecorateCursor::rotateEntity();
    updateBar();
}

void ZODecorateCursor::cycleFacade()
{
    if (!m_placeable) VRN_FAIL("Tried to cycleFacade a NULL entity");
    auto* copy = dynamic_cast<Building*>(m_preview.get());
    if (!copy) return;
    copy->switchToNextFacade();
    m_positionValid = previewIsValid();
    updatePreviewSprite();
    rebuildFootprint();
    refresh();
    updateBar();
}

void ZODecorateCursor::storeEntity()
{
    if (m_placingNew) return;
    Placeable* placeable = m_placeable;
    if (placeable) {
        playSound("ButtonTapped", "StoreItem");
        auto* campus = dynamic_cast<Campus*>(spaceOf(placeable));
        // The campus refuses unfinished and occupied buildings and shows why.
        if (campus && campus->storePlaceable(placeable)) {
            ZOTrackingInfo tracking;
            tracking.m_name = "storeItem";
            tracking.m_object = placeable->getId();
            tracking.m_taxonomy[1] = classOf(placeable) == PlaceableClass::kBuilding ? "buildings" : "decorations";
            ZOTracking::instance().trackEvent(tracking);
            playSound("ItemStored", placeable->getId());
            hideSelectedFootprint();
            if (placeable == m_placeable) {
                // Its sprite goes with it.
                m_placeableSprite = nullptr;
                m_placeable = nullptr;
                putDown();
            }
            const std::string id = placeable->getId();
            campus->removeStoredPlaceable(placeable);
            if (InventoryDrawerController* drawer = inventoryDrawer(); drawer && drawer->isOpen()) drawer->showItem(id);
            notes().post(ZOItemStoredInventoryNote{id});
        }
    }
    m_editEnded = true;
    refreshButtons();
}

void ZODecorateCursor::sellEntity()
{
    if (m_placingNew || !m_placeable) return;
    if (Space* space = spaceOf(m_placeable)) space->confirmSell(m_placeable);
}

// --- The purchase's outcome --------------------------------------------------------------------

void ZODecorateCursor::onEntityBought(const EntityBoughtNote& note)
{
    Placeable* bought = takePurchaseOutcome(note);
    if (!bought) return;
    const std::string className = classOf(bought);
    const bool fromInventory = m_fromInventory;

    if (!note.bought) {
        hideFootprintFor(bought);
        m_placeable = nullptr;
        deleteUnlessInSpace(bought);
    } else {
        if (m_repeatPlacement) {
            if (m_remainingCount >= 1) --m_remainingCount;
            if (m_remainingCount > 0) {
                if (Placeable* next = bought->clone()) {
                    m_placeable = next;
                    m_placingNew = true;
                    const sg::Size size = next->getRotatedFootprint();
                    const sg::Vec2 p = next->getPosition();
                    const sg::Vec2 far(p.x + size.width, p.y + size.height);
                    sg::Vec2 step(size.width, 0.0f);
                    if (m_hasLastPiece) {
                        const sg::Vec2 d(far.x - m_lastPiece.x, far.y - m_lastPiece.y);
                        if (std::fabs(d.x) > std::fabs(d.y) && nearlyEqual(std::fabs(d.x), size.width))
                            step = sg::Vec2(std::copysign(size.width, d.x), 0.0f);
                        else if (std::fabs(d.x) <= std::fabs(d.y) && nearlyEqual(std::fabs(d.y), size.height))
                            step = sg::Vec2(0.0f, std::copysign(size.height, d.y));
                    }
                    m_lastPiece = far;
                    m_hasLastPiece = true;
                    moveTo(far.x + step.x, far.y + step.y);
                    return;
                }
            }
        }
        notes().post(ViewChangedNote{});
        if (className == PlaceableClass::kDecoration) playSound("DecoMode", "Placed" + className);
        if (bought->getSelectWhenPlaced()) bought->select();
    }

    m_placingNew = false;
    m_placeable = nullptr;
    putDown();
    if (!fromInventory) {
        exitDecorateMode();
    } else {
        if (m_roadModeOff) m_roadModeOff->setVisible(true);
        openDrawer();
    }
}

// --- Move mode's exit --------------------------------------------------------------------------

void ZODecorateCursor::exitMoveMode()
{
    m_hasLastPiece = false;
    exitRoadMode();
    if (!m_placingNew && m_placeable && m_preview) {
        close();
        return;
    }
    if (m_placingNew && m_fromInventory) {
        reset(true);
        if (m_playArea) m_playArea->setDecorateMode(true, nullptr, false, -1);
        notes().post(ShowInventoryNote{});
        return;
    }
    if (m_placingNew) notes().post(ShowShopNote{});
    exitDecorateMode();
}

bool ZODecorateCursor::isEditingPlacedEntity() const
{
    return !m_placingNew && !m_closeAfterEdit;
}

// --- Footprints --------------------------------------------------------------------------------

Sprite* ZODecorateCursor::buildFootprint(int column, int row, const sg::Size& size)
{
    Sprite* tile = DecorateCursor::makeFootprintTile(column, row, size);
    if (tile) tile->setUniformScale(kFootprintTileScale);
    return tile;
}

}  // namespace Vrn
