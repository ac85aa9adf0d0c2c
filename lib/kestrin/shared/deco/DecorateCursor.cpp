#include "deco/DecorateCursor.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "common/Scene/IsoMath.h"
#include "deco/DecoPlayArea.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/DecorateCursorNotes.h"
#include "deco/FloorPlan.h"
#include "deco/Placeable.h"
#include "deco/PlaySprite.h"
#include "deco/Space.h"
#include "model/Player.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {
namespace {

const char* const kMarkerImage = "buildings_selectionsquid.png";
const char* const kPlaceholderImage = "placeholder.png";
// A preview nearer than this many tiles (times the zoom) to the finger is dragged.
constexpr float kDragRadius = 2.1f;
// Placements closer than this count as unchanged.
constexpr float kSameTolerance = 0.0001f;

Notif::NC<Notif::Generic>& notes()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Touch points snap to whole tiles, halves away from zero.
sg::Vec2 roundedTile(const sg::Vec2& p)
{
    return sg::Vec2(std::round(p.x), std::round(p.y));
}

float distanceOf(const sg::Vec2& a, const sg::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The current player's listed-tutorial query: while it answers true a new placeable starts at the
// centre.
bool tutorialRunning()
{
    std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return player && player->gameQuerySecond();
}

}  // namespace

// --- Construction ------------------------------------------------------------------------------

DecorateCursor::DecorateCursor(DecoPlayArea* playArea) : m_playArea(playArea)
{
    sg::Node* footprint = sg::Node::make();
    footprint->setAnchor(sg::Vec2(0.0f, 0.0f));
    footprint->setRotation3D(sg::Vec3(0.0f, -45.0f, 0.0f));
    m_footprintNode = footprint;

    m_root = sg::Node::make();
    m_root->setAnchor(sg::Vec2(0.0f, 0.0f));
    m_root->attachChildWithOrder(m_footprintNode, 0);

    notes().subscribe<EntityBoughtNote>(
        LifetimeCallback<void(const EntityBoughtNote&)>(&DecorateCursor::onEntityBought, *this));
}

DecorateCursor::~DecorateCursor()
{
    m_lifetime.release();
    notes().unsubscribe(this);
    // A new placeable not yet handed on is the cursor's.
    if (m_placingNew) deleteUnlessInSpace(m_placeable);
    clearExtraNodes();
    if (m_root) m_root->stopAllNodeActions();
    if (m_marker) m_marker->stopAllNodeActions();
}

void DecorateCursor::makeMarker()
{
    if (m_markerMade) return;
    m_markerMade = true;
    m_marker = Sprite::create(kMarkerImage, SpriteNewSize, {}, 0, kPlaceholderImage);
    if (!m_marker) return;
    m_marker->setAnchor(sg::Vec2(0.52f, 0.5f));
    m_marker->runNodeAction(sg::RepeatForever::make(sg::RotateBy::make(1.0f, 360.0f)));
    m_root->attachChildWithOrder(m_marker, -1);
}

// --- Visibility --------------------------------------------------------------------------------

void DecorateCursor::setVisible(bool visible)
{
    if (!visible) cancel(false);
    if (m_ui) m_ui->setVisible(visible);
    updateButtons();
}

// --- Beginning an edit -------------------------------------------------------------------------

void DecorateCursor::beginDecorating(Placeable* placeable, int64_t count, sg::Node* spriteToHide)
{
    if (!placeable) return;
    m_placingNew = true;
    m_placeable = placeable;
    m_preview = placeable->cloneShared();
    if (spriteToHide) {
        m_placeableSprite = spriteToHide;
        spriteToHide->setVisible(false);
    }
    if (!m_preview) {
        // Nothing to show: the placing ends as abandoned.
        finishPlacing(false);
        return;
    }

    if (m_liveMove) {
        m_preview->setFarCorner(roundedTile(DecoPlayArea::centreTileOf(m_playArea)));
        createPreviewSprite();
    } else if (m_placementMode == 2 || (m_placementMode == 1 && !tutorialRunning())) {
        previewFollowsPlaceable();
        m_positionValid = previewIsValid();
        createPreviewSprite();
        notes().post(PanToPosNote{IsoMath::tileToWorld(m_preview->getPosition())});
    } else {
        createPreviewSprite();
        placeAt(DecoPlayArea::centreTileOf(m_playArea));
    }
    m_repeatPlacement = placeable->getCanMultiPlace();
    m_remainingCount = count;
    updateButtons();
}

void DecorateCursor::beginMoving(Placeable* placeable, sg::Node* sprite)
{
    if (!placeable) return;
    if (!placeable->isMovable() && !placeable->canRotate() && !placeable->canSell()) return;
    m_positionValid = true;
    m_moving = true;
    m_placeable = placeable;
    m_savedPosition = placeable->getPosition();
    m_savedAngle = placeable->getAngle();
    m_savedFootprint = placeable->getFootprint();
    m_placeableSprite = sprite;
    if (sprite) sprite->setVisible(false);
    m_preview = placeable->cloneShared();
    if (!m_preview) {
        endEditing();
        return;
    }
    createPreviewSprite();
    updateButtons();
    rebuildFootprint();
    refresh();
}

// --- Following the finger ----------------------------------------------------------------------

void DecorateCursor::placeAt(const sg::Vec2& tile)
{
    if (!m_placeable || !m_preview || !m_placeable->isMovable()) return;
    m_preview->setFarCorner(roundedTile(tile));
    m_positionValid = previewIsValid();
    if (m_positionValid && m_liveMove) placeableFollowsPreview();
    updatePreviewSprite();
    refresh();
}

void DecorateCursor::moveTo(const sg::Vec2& tile)
{
    if (!m_placeable || !m_preview || !m_placeable->isMovable()) return;
    const sg::Vec2 rounded = roundedTile(tile);
    m_preview->setFarCorner(rounded);
    Space* space = spaceOf(m_placeable);
    const FloorPlan* plan = space ? space->getFloorPlan() : nullptr;
    const bool offPlan = plan && !plan->hasSquareAt(rounded) && !plan->hasSquareAt(m_preview->getPosition());
    m_positionValid = previewIsValid();
    if (m_liveMove) {
        if (m_positionValid)
            placeableFollowsPreview();
        else
            previewFollowsPlaceable();
        m_positionValid = true;
    } else if (offPlan && m_snapBackOffPlan) {
        previewFollowsPlaceable();
        m_positionValid = previewIsValid();
    }
    updatePreviewSprite();
    refresh();
    m_editEnded = false;
    updateButtons();
}

bool DecorateCursor::hitTest(const sg::Vec2& tile, float zoom)
{
    if (!m_preview) return false;
    return distanceOf(tile, m_preview->getCenter()) * zoom < kDragRadius;
}

// --- OK ----------------------------------------------------------------------------------------

void DecorateCursor::finishDecorating()
{
    if (m_hasClearableTile) {
        std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
        notes().post(ConfirmClearableNote{m_preview, [this, alive] {
                                              if (alive.lock()) applyPlacement();
                                          }});
        return;
    }
    applyPlacement();
}

void DecorateCursor::applyPlacement()
{
    if (!m_placeable || !m_preview) return;
    if (m_hasClearableTile && previewIsValid()) m_positionValid = true;
    if (!m_liveMove) {
        if (!m_positionValid) {
            notes().post(DecoInvalidPlaceConfirmNote{});
            return;
        }
        placeableFollowsPreview();
        m_placeable->setTempIgnoreTileCheck(false);
    }
    if (m_placingNew && (m_liveMove || m_positionValid)) {
        finishPlacing(true);
    } else {
        notes().post(PlayEffect{"confirmTapped"});
        endEditing();
    }
    if (m_closeAfterEdit && !m_repeatPlacement) exitDecorateMode();
}

void DecorateCursor::close()
{
    finishDecorating();
    exitDecorateMode();
}

void DecorateCursor::finishPlacing(bool placed)
{
    m_placingNew = false;
    Placeable* placeable = m_placeable;
    if (placed) {
        if (m_onPlaced) {
            PlacedCallback callback = std::move(m_onPlaced);
            m_onPlaced = nullptr;
            callback(placeable);
        } else if (Space* space = spaceOf(placeable)) {
            // Set first: a purchase may end inside the call.
            m_purchasePending = placeable;
            space->confirmNewPlaceable(placeable);
        }
        return;
    }
    m_placeable = nullptr;
    if (m_purchasePending == placeable) m_purchasePending = nullptr;
    deleteUnlessInSpace(placeable);
    exitDecorateMode();
    notes().post(DecoPlayAreaDoneNote{});
}

// --- The purchase's outcome --------------------------------------------------------------------

Placeable* DecorateCursor::takePurchaseOutcome(const EntityBoughtNote& note)
{
    // Another sender's purchase, or one whose edit has gone: not this cursor's business.
    if (!m_purchasePending) return nullptr;
    Placeable* bought = m_purchasePending;
    m_purchasePending = nullptr;
    if (m_placeable != bought) {
        if (!note.bought) deleteUnlessInSpace(bought);
        return nullptr;
    }
    m_boughtNoteSeen = true;
    return bought;
}

void DecorateCursor::onEntityBought(const EntityBoughtNote& note)
{
    Placeable* bought = takePurchaseOutcome(note);
    if (!bought) return;
    if (note.bought) {
        if (m_repeatPlacement) {
            if (m_remainingCount >= 1) --m_remainingCount;
            if (m_remainingCount != 0) {
                if (Placeable* next = m_placeable->clone()) {
                    m_placeable = next;
                    m_placingNew = true;
                    moveTo(next->getPosition());
                    return;
                }
            }
        }
        notes().post(ViewChangedNote{});
        ViewControllerManager::getInstance().setQueuePaused(false);
        if (m_placeable->getSelectWhenPlaced()) m_placeable->select();
    } else {
        deleteUnlessInSpace(m_placeable);
        m_placeable = nullptr;
        endEditing();
    }
    exitDecorateMode();
}

// --- Ending an edit ----------------------------------------------------------------------------

void DecorateCursor::endEditing()
{
    if (m_placeable) {
        // Only a move commits: a new placeable reaches its space through the purchase.
        const bool commit = m_moving && (m_liveMove ? previewIsValid() : m_positionValid);
        if (commit && m_preview) {
            const bool samePlace = distanceOf(m_preview->getPosition(), m_savedPosition) < kSameTolerance &&
                                   m_preview->getAngle() == m_savedAngle &&
                                   std::hypot(m_preview->getFootprint().width - m_savedFootprint.width,
                                              m_preview->getFootprint().height - m_savedFootprint.height) <
                                       kSameTolerance;
            if (!samePlace) {
                placeableFollowsPreview();
                if (Space* space = spaceOf(m_placeable))
                    space->movePlaceable(m_placeable, m_savedPosition, m_savedFootprint, m_savedAngle);
            }
        }
        m_placeable = nullptr;
        m_editEnded = true;
    } else {
        m_editEnded = false;
    }

    if (m_placeableSprite) {
        m_placeableSprite->setVisible(true);
        if (auto* sprite = dynamic_cast<PlaySprite*>(m_placeableSprite.get())) sprite->updatePosition();
        m_placeableSprite = nullptr;
    }
    m_moving = false;
    if (m_previewSprite) {
        m_playArea->removeChildNode(m_previewSprite, true);
        m_previewSprite = nullptr;
    }
    if (m_root->getParentNode()) m_root->getParentNode()->removeChildNode(m_root.get(), false);
    for (sg::Node* node : m_extraNodes) m_playArea->removeChildNode(node, false);
    clearExtraNodes();

    m_preview.reset();
    if (m_flatTilesBuilt || !m_flatTiles.empty()) {
        for (Sprite* tile : m_flatTiles) m_root->removeChildNode(tile, true);
        m_flatTiles.clear();
        m_footprintNode->setVisible(true);
        if (m_marker) m_marker->setVisible(true);
    }
    m_flatTilesBuilt = false;
    updateButtons();
}

bool DecorateCursor::tryEndEditing()
{
    if (m_placingNew || m_closeAfterEdit) return false;
    endEditing();
    return true;
}

void DecorateCursor::clearExtraNodes()
{
    for (sg::Node* container : m_extraContainers) {
        container->removeAllChildNodesWithCleanup(true);
        container->cleanupNode();
    }
    m_extraContainers.clear();
    std::vector<sg::Node*> nodes = std::move(m_extraNodes);
    m_extraNodes.clear();
    for (sg::Node* node : nodes) node->release();
}

// --- The other buttons -------------------------------------------------------------------------

void DecorateCursor::cancel(bool fromButton)
{
    m_repeatPlacement = false;
    m_positionValid = false;
    if (m_placingNew) finishPlacing(false);
    endEditing();
    m_boughtNoteSeen = false;
    notes().post(PlayEffect{"cancelTapped"});
    if ((m_closeAfterEdit && fromButton) || !m_closeDecorateButton) exitDecorateMode();
}

void DecorateCursor::sellEntity()
{
    if (m_placingNew) VRN_FAIL("Can't sell unowned item");
    if (m_placeable)
        if (Space* space = spaceOf(m_placeable)) space->confirmSell(m_placeable);
    endEditing();
    if (m_closeAfterSell) exitDecorateMode();
}

void DecorateCursor::storeEntity()
{
    if (m_placingNew) VRN_FAIL("Can't store unowned item");
    Space* space = m_placeable ? spaceOf(m_placeable) : nullptr;
    if (space && space->storePlaceable(m_placeable)) {
        m_placeable = nullptr;
        m_placeableSprite = nullptr;
        endEditing();
    }
    m_editEnded = true;
    updateButtons();
}

void DecorateCursor::rotateEntity()
{
    if (!m_placeable) VRN_FAIL("Tried to rotate a NULL entity");
    if (!m_preview) return;
    if (auto* preview = dynamic_cast<Placeable*>(m_preview.get())) preview->rotateToNextAngle();
    m_positionValid = previewIsValid();
    updatePreviewSprite();
    m_flatTilesBuilt = false;
    rebuildFootprint();
    refresh();
}

void DecorateCursor::exitDecorateMode()
{
    if (m_playArea) m_playArea->setDecorateMode(false, nullptr, false, -1);
}

// --- Context -----------------------------------------------------------------------------------

std::string DecorateCursor::getContextName() const
{
    if (m_boughtNoteSeen) return "decorateFinished";
    if (m_placeable) return "decorateSelect";
    return "decorate";
}

void DecorateCursor::setLiveMove(bool liveMove)
{
    m_liveMove = liveMove;
    m_positionValid = false;
}

// --- Helpers -----------------------------------------------------------------------------------

Space* DecorateCursor::spaceOf(Placeable* placeable)
{
    return placeable ? dynamic_cast<Space*>(placeable->getSpace()) : nullptr;
}

void DecorateCursor::deleteUnlessInSpace(Placeable* placeable)
{
    if (!placeable) return;
    if (Space* space = spaceOf(placeable)) {
        const Space::PlaceableList& held = space->getPlaceables();
        if (std::find(held.begin(), held.end(), placeable) != held.end()) return;
    }
    delete placeable;
}

void DecorateCursor::placeableFollowsPreview()
{
    m_placeable->setAngle(m_preview->getAngle());
    m_placeable->setPosition(m_preview->getPosition());
}

void DecorateCursor::previewFollowsPlaceable()
{
    m_preview->setPosition(m_placeable->getPosition());
    m_preview->setAngle(m_placeable->getAngle());
}

bool DecorateCursor::previewIsValid()
{
    return m_placeable && m_preview && m_placeable->isValidPlacement(m_preview.get());
}

void DecorateCursor::updatePreviewSprite()
{
    if (m_previewSprite) m_previewSprite->updatePosition();
}

}  // namespace Vrn
