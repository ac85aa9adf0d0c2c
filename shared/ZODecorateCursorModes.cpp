// The game decorate cursor's move-mode view, bar, visibility, road mode and clearing.

#include <memory>
#include <string>

#include "2d/ActionAppearance.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "Building.h"
#include "BuildingNotes.h"
#include "DialogNotes.h"
#include "Campus.h"
#include "GameLogicParameters.h"
#include "InventoryDrawerController.h"
#include "MoveModeBar.h"
#include "PlaceableClassNames.h"
#include "Road.h"
#include "ZODecorateCursor.h"
#include "ZOGenericModal.h"
#include "ZOFootprintManager.h"
#include "ZOPlaceable.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "core/GameGlobals.h"
#include "common/Localization/LocalDataManager.h"
#include "deco/CursorLayout.h"
#include "deco/DecoGameInterface.h"
#include "deco/PlaySprite.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {
namespace {

// Road pieces are laid one tile at a time.
constexpr int kRoadPieceWidth = 1;
constexpr int kRoadPieceDepth = 1;
// The refused-road marker: blink, hold, fade.
constexpr float kBlinkStep = 0.5f;
constexpr float kMarkerHold = 2.0f;
constexpr float kMarkerFade = 0.2f;

Notif::NC<Notif::Generic>& notes()
{
    return Notif::NC<Notif::Generic>::instance();
}

// World units per tile, read on first use and kept.
int tileSize()
{
    static const int size = DecoGameInterface::getInstance().getGlobals().getTileSize();
    return size;
}

Campus* localCampus()
{
    std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return player ? player->currentCampusOrNull() : nullptr;
}

}  // namespace

// --- The move-mode view ------------------------------------------------------------------------

void ZODecorateCursor::addDecorateView(View* parent)
{
    if (!parent) return;
    // Wired once the layout is read: at once from the bundle, else after its download.
    m_ui = CursorLayout::load(parent, kLayoutFile, m_noteLifetime.token(), [this](View* ui) {
        m_ui = ui;
        wireMoveModeView();
    });
}

void ZODecorateCursor::wireMoveModeView()
{
    m_bar->build(this, m_ui);
    m_bar->setMode(MoveModeBar::ModeMoving);
    updateBar();

    std::weak_ptr<Lifetime::tag> alive = m_noteLifetime.token();
    m_roadModeOn = AugmentedNode::getChild<Button>(m_ui, "button_roadmode_active");
    m_roadModeOn->setTapAction([this, alive] {
        if (!alive.lock()) return;
        playSound("ButtonTapped", "DecoExitRoadMode");
        exitRoadMode();
    });
    m_roadModeOn->setVisible(false);
    m_roadModeOff = AugmentedNode::getChild<Button>(m_ui, "button_roadmode_inactive");
    m_roadModeOff->setTapAction([this, alive] {
        if (!alive.lock()) return;
        playSound("ButtonTapped", "DecoEnterRoadMode");
        enterRoadMode();
    });
    m_roadModeOff->setVisible(true);
    if (Button* nuke = AugmentedNode::findChild<Button>(m_ui, "button_nuke")) {
        const bool shown = GameLogicParameters::instance().showNukeButtonPredicate.evaluate();
        nuke->setVisible(shown);
        if (shown)
            nuke->setTapAction([this, alive] {
                if (alive.lock()) nukeButtonTapped();
            });
    }
    Button* exit = AugmentedNode::getChild<Button>(m_ui, "button_exit_movemode");
    exit->setTapAction([this, alive] {
        if (!alive.lock()) return;
        playSound("ButtonTapped", "DecoExit");
        exitMoveMode();
    });
}

// --- The bar -----------------------------------------------------------------------------------

void ZODecorateCursor::setBarMode(int mode)
{
    m_bar->setMode(mode);
}

void ZODecorateCursor::updateBar()
{
    if (!m_preview || !m_playArea) return;
    const sg::Vec3 corner = playSpaceTo3D(m_preview->getLeftCorner(), 0.0f);
    const sg::Vec2 window = worldToScreen(m_playArea->nodePointToWorldSpace3D(corner), m_playArea->getCamera());
    m_bar->positionAt(window);
    m_bar->setButtonEnabled(MoveModeBar::Confirm, previewIsValid());
}

void ZODecorateCursor::refreshButtons()
{
    if (!m_preview) {
        m_bar->selectLayout(-1);
        return;
    }
    updateBar();
    if (m_placingNew) {
        if (m_roadModeOn) m_roadModeOn->setVisible(false);
        if (m_roadModeOff) m_roadModeOff->setVisible(false);
        m_bar->selectLayout(3);
        m_bar->showPlacingButtons(m_placeable && m_placeable->canRotate());
        std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
        const bool stepActive = player && player->isTutorialActive();
        if (m_ui)
            if (Button* exit = AugmentedNode::findChild<Button>(m_ui, "button_exit_movemode"))
                exit->setVisible(!stepActive);
        return;
    }
    auto* building = dynamic_cast<Building*>(m_placeable);
    if (!building) return;
    const bool canRotate = building->canRotate();
    const bool hasFacades = building->hasFacades();
    const bool canStore = building->canCollect();
    if (!canStore) building->explainStoreLock();
    m_bar->selectLayout(hasFacades ? 4 : 3);
    m_bar->showMovingButtons(canStore, canRotate, hasFacades);
}

// --- Visibility --------------------------------------------------------------------------------

void ZODecorateCursor::setVisible(bool shown)
{
    if (shown == m_visible) return;
    m_visible = shown;
    if (!shown) {
        notes().unsubscribe(&m_cullingLifetime);
        closeDrawer();
        DecorateCursor::setVisible(false);
        setBarMode(MoveModeBar::ModeMoving);
        updateBar();
        m_footprints->hideAllFootprints();
        if (m_roadModeOff) m_roadModeOff->setVisible(true);
        return;
    }
    notes().subscribe<BuildingCullingVisibilityChangedNote>(
        LifetimeCallback<void(const BuildingCullingVisibilityChangedNote&)>(
            [this](Lifetime&, const BuildingCullingVisibilityChangedNote& note) {
                onBuildingCullingVisibilityChanged(note);
            },
            m_cullingLifetime));
    if (m_bar->mode() == MoveModeBar::ModeMoving) openDrawer();
    DecorateCursor::setVisible(true);
    setBarMode(MoveModeBar::ModeMoving);
    updateBar();
    m_footprints->showAllFootprints();
}

void ZODecorateCursor::openDrawer()
{
    if (InventoryDrawerController* drawer = inventoryDrawer()) {
        std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
        if (!player || !player->isTutorialActive()) drawer->open();
    }
}

void ZODecorateCursor::closeDrawer()
{
    if (InventoryDrawerController* drawer = inventoryDrawer()) drawer->hide();
}

// --- Footprints of the other placeables ---------------------------------------------------------

void ZODecorateCursor::hideFootprintFor(Placeable* placeable)
{
    if (placeable) m_footprints->removeFootprint(placeable);
}

void ZODecorateCursor::hideSelectedFootprint()
{
    if (m_placeable) hideFootprintFor(m_placeable);
}

void ZODecorateCursor::refreshSelectedFootprint()
{
    if (!m_placeable) return;
    if (m_preview && m_placeable->isValidPlacement(m_preview.get()))
        m_footprints->showFootprint(m_placeable, m_preview.get());
    else
        m_footprints->showFootprint(m_placeable, nullptr);
}

void ZODecorateCursor::onCameraChanged(const CameraChangedNote&)
{
    if (m_visible && m_previewSprite) m_previewSprite->setVisibleRect(sg::Rect(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
}

void ZODecorateCursor::onBuildingCullingVisibilityChanged(const BuildingCullingVisibilityChangedNote& note)
{
    if (!m_visible || !note.building) return;
    Placeable* placeable = note.building;
    if (classOf(placeable) == PlaceableClass::kRoad || !placeable->isMovable()) return;
    if (placeable == m_placeable || placeable == m_preview.get()) return;
    if (note.visible)
        m_footprints->showFootprint(placeable, nullptr);
    else
        m_footprints->removeFootprint(placeable);
}

// --- Road mode ---------------------------------------------------------------------------------

bool ZODecorateCursor::inRoadMode() const
{
    ZOPlayArea* area = zoPlayArea();
    return area && area->isRoadMode();
}

void ZODecorateCursor::enterRoadMode()
{
    if (inRoadMode()) return;
    if (m_roadModeOff) m_roadModeOff->setVisible(false);
    if (m_roadModeOn) m_roadModeOn->setVisible(true);
    closeDrawer();
    refreshSelectedFootprint();
    putDown();
    if (ZOPlayArea* area = zoPlayArea()) area->setRoadMode(true);
}

void ZODecorateCursor::exitRoadMode()
{
    if (!inRoadMode()) return;
    clearInvalidRoadEffect();
    if (ZOPlayArea* area = zoPlayArea()) area->setRoadMode(false);
    if (m_roadModeOff) m_roadModeOff->setVisible(true);
    if (m_roadModeOn) m_roadModeOn->setVisible(false);
    openDrawer();
}

void ZODecorateCursor::clearInvalidRoadEffect()
{
    m_invalidRoadView->stopAllNodeActions();
    m_invalidRoadView->removeAllChildNodesWithCleanup(true);
    if (m_invalidRoadHolder->getParentNode()) m_invalidRoadHolder->detachFromParentWithCleanup(true);
}

void ZODecorateCursor::onInvalidRoadPlaced(const InvalidRoadPlaced& note)
{
    clearInvalidRoadEffect();
    if (!m_playArea) return;
    const int w = kRoadPieceWidth;
    const int h = kRoadPieceDepth;
    const float t = static_cast<float>(tileSize());
    const sg::Vec2 point(note.position.x - static_cast<float>(w) * 0.5f,
                         note.position.y + static_cast<float>(h) * 3.0f * 0.5f);
    m_invalidRoadHolder->setPosition3D(playSpaceTo3D(point, 0.0f));
    m_playArea->attachChildWithOrder(m_invalidRoadHolder.get(), 0);
    const sg::Size size(static_cast<float>(w), static_cast<float>(h));
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            Sprite* tile = buildFootprint(j, i, size);
            if (!tile) continue;
            tile->setPosition3D(sg::Vec3(t * static_cast<float>(w - i), 0.0f, -static_cast<float>(h - j) * t));
            m_invalidRoadView->attachChild(tile);
            tile->setColor(sg::Color3B(180, 0, 0));
            tile->runNodeAction(sg::Sequence::make({sg::TintTo::make(kBlinkStep, 180, 100, 100),
                                                    sg::TintTo::make(kBlinkStep, 180, 0, 0),
                                                    sg::TintTo::make(kBlinkStep, 180, 100, 100),
                                                    sg::TintTo::make(kBlinkStep, 180, 0, 0)}));
        }
    }
    m_invalidRoadView->setOpacity(255);
    std::weak_ptr<Lifetime::tag> alive = m_noteLifetime.token();
    m_invalidRoadView->runNodeAction(sg::Sequence::make({sg::DelayTime::make(kMarkerHold),
                                                         sg::FadeTo::make(kMarkerFade, 0),
                                                         sg::CallFunc::make([this, alive] {
                                                             if (alive.lock()) clearInvalidRoadEffect();
                                                         })}));
}

// --- Clearing ----------------------------------------------------------------------------------

void ZODecorateCursor::nukeButtonTapped()
{
    LocalDataManager& texts = LocalDataManager::getInstance();
    const bool roads = inRoadMode();
    const std::string title = texts.localize(roads ? "GAME_CONFIRM_NUKE_ROADS_TITLE" : "GAME_CONFIRM_NUKE_DECOS_TITLE");
    const std::string text = texts.localize(roads ? "GAME_CONFIRM_NUKE_ROADS" : "GAME_CONFIRM_NUKE_DECOS");
    auto modal = std::make_shared<ZOGenericModal>(title, text, ZOGenericModal::kStyleConfirmCancel, "ConfigConfirm");
    std::weak_ptr<Lifetime::tag> alive = m_noteLifetime.token();
    modal->setButtonCallbacks(
        [this, alive, roads] {
            if (!alive.lock()) return;
            if (roads)
                clearRoads();
            else
                clearDecorations();
        },
        nullptr);
    ViewControllerManager::getInstance().pushViewController(modal);
}

void ZODecorateCursor::clearRoads()
{
    if (Campus* campus = localCampus()) campus->removeMovableRoads();
}

void ZODecorateCursor::clearDecorations()
{
    putDown();
    m_footprints->hideAllFootprints();
    if (Campus* campus = localCampus()) campus->storeAllStorable();
    m_footprints->showAllFootprints();
}

}  // namespace Vrn
