// The decorate cursor's preview sprite, footprint tiles, marker and buttons.

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "core/GameGlobals.h"
#include "deco/CursorLayout.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/DecorateCursor.h"
#include "deco/FloorPlan.h"
#include "deco/Placeable.h"
#include "deco/PlaySprite.h"
#include "deco/Space.h"
#include "deco/SpriteFactory.h"
#include "math/Rect.h"
#include "view/Button.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {
namespace {

const char* const kLayout = "ui_hud_decorate.json";
const char* const kPlaceholderImage = "placeholder.png";
const char* const kFlatTileImage = "footbox_rotated.png";
// Height of the footprint holder above the ground, world units.
constexpr float kFootprintHeight = 0.5f;

// World units per tile, read from the game's globals once.
int tileSize()
{
    static const int size = DecoGameInterface::getInstance().getGlobals().getTileSize();
    return size;
}

sg::Color3B rgbOf(const sg::Color4B& colour)
{
    return sg::Color3B(colour.r, colour.g, colour.b);
}

void tint(sg::Node* node, const sg::Color4B& colour)
{
    node->setColor(rgbOf(colour));
    node->setOpacity(colour.a);
}

Button* findButton(sg::Node* root, const char* name)
{
    return AugmentedNode::findChild<Button>(root, name);
}

}  // namespace

// --- Preview sprite and footprint tiles --------------------------------------------------------

void DecorateCursor::createPreviewSprite()
{
    if (!m_preview) return;
    makeMarker();
    if (m_previewSprite) {
        m_playArea->removeChildNode(m_previewSprite, true);
        m_previewSprite = nullptr;
    }
    m_previewSprite = DecoGameInterface::getInstance().getSpriteFactory()->createSprite(m_preview.get(), m_playArea,
                                                                                        true);
    rebuildFootprint();
    refresh();
    if (m_root->getParentNode() != m_playArea) {
        if (m_root->getParentNode()) m_root->getParentNode()->removeChildNode(m_root.get(), false);
        m_playArea->attachChildWithOrder(m_root.get(), 0);
    }
    if (m_previewSprite) {
        m_previewSprite->setOpacity(m_previewOpacity);
        m_previewSprite->setVisibleRect(sg::Rect(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    }
    m_playArea->reorderChildNode(m_root.get(), INT_MAX);
    if (m_previewSprite) m_playArea->reorderChildNode(m_previewSprite, INT_MAX);
}

void DecorateCursor::rebuildFootprint()
{
    if (!m_preview) return;
    const int t = tileSize();
    const sg::Size size = m_preview->getRotatedFootprint();
    m_root->setPosition3D(playSpaceTo3D(m_preview->getFarCorner(), 0.0f));
    m_footprintNode->removeAllChildNodesWithCleanup(true);
    m_footprintTiles.clear();
    for (int i = 0; static_cast<float>(i) < size.width; ++i) {
        for (int j = 0; static_cast<float>(j) < size.height; ++j) {
            Sprite* tile = makeFootprintTile(i, j, size);
            if (!tile) continue;
            tile->setPosition3D(sg::Vec3(-static_cast<float>(i * t + t / 2), 0.0f,
                                         -static_cast<float>(j * t + t / 2)));
            m_footprintNode->attachChild(tile);
            m_footprintTiles[{size.width - 1.0f - static_cast<float>(i), size.height - 1.0f - static_cast<float>(j)}] =
                tile;
        }
    }
}

Sprite* DecorateCursor::makeFootprintTile(int column, int row, const sg::Size& footprint)
{
    const float i = static_cast<float>(column);
    const float j = static_cast<float>(row);
    const float lastColumn = footprint.width - 1.0f;
    const float lastRow = footprint.height - 1.0f;
    const char* image = "footbox_middle.png";
    float angle = 0.0f;
    if (footprint.width == 1.0f && footprint.height == 1.0f) {
        image = "footbox.png";
    } else if (i == 0.0f && j == 0.0f) {
        image = "footbox_corner.png";
    } else if (i == lastColumn && j == 0.0f) {
        image = "footbox_corner.png";
        angle = 90.0f;
    } else if (i == 0.0f && j == lastRow) {
        image = "footbox_corner.png";
        angle = -90.0f;
    } else if (i == lastColumn && j == lastRow) {
        image = "footbox_corner.png";
        angle = 180.0f;
    } else if (i == 0.0f) {
        image = "footbox_edge.png";
        angle = -90.0f;
    } else if (i == lastColumn) {
        image = "footbox_edge.png";
        angle = 90.0f;
    } else if (j == 0.0f) {
        image = "footbox_edge.png";
    } else if (j == lastRow) {
        image = "footbox_edge.png";
        angle = 180.0f;
    }
    Sprite* tile = Sprite::create(image, SpriteNewSize, {}, 0, kPlaceholderImage);
    if (tile) tile->setRotation3D(sg::Vec3(90.0f, angle, 0.0f));
    return tile;
}

// --- Validity and colours ----------------------------------------------------------------------

void DecorateCursor::recolourFootprint()
{
    sg::Vec3 position = playSpaceTo3D(m_preview->getFarCorner(), 0.0f);
    position.y = kFootprintHeight;
    m_root->setPosition3D(position);
    const sg::Size size = m_preview->getRotatedFootprint();
    const sg::Color4B& colour = previewIsValid() ? m_colours.valid : m_colours.invalid;
    for (auto& [offset, tile] : m_footprintTiles)
        if (offset.first < size.width && offset.second < size.height) tint(tile, colour);
}

void DecorateCursor::refresh()
{
    if (!m_preview) return;
    if (m_flatFootprint) {
        refreshFlatFootprint();
        return;
    }
    recolourFootprint();
    const sg::Size size = m_preview->getRotatedFootprint();
    m_hasBlockedTile = false;
    m_hasClearableTile = false;

    bool valid = true;
    Space* space = spaceOf(m_placeable);
    const FloorPlan* plan = space ? space->getFloorPlan() : nullptr;
    if (m_perTileCheck && plan && m_placeable) {
        const sg::Vec2 position = m_preview->getPosition();
        const int px = static_cast<int>(std::round(position.x));
        const int py = static_cast<int>(std::round(position.y));
        const Placeable* asking = m_placeable->getLinkedPlaceable() ? m_placeable->getLinkedPlaceable() : m_placeable;
        const std::vector<std::vector<bool>> grid = asking->footprintTiles(*plan, *m_preview);
        for (int i = 0; static_cast<float>(i) < size.width; ++i) {
            for (int j = 0; static_cast<float>(j) < size.height; ++j) {
                const bool free = i < static_cast<int>(grid.size()) && j < static_cast<int>(grid[i].size()) &&
                                  grid[i][j];
                const sg::Color4B* colour = &m_colours.valid;
                if (!free) {
                    valid = false;
                    Placeable* occupant = plan->getOccupant(px + i, py + j);
                    if (occupant && occupant->isClearable()) {
                        colour = &m_colours.clearable;
                        m_hasClearableTile = true;
                    } else {
                        colour = &m_colours.invalid;
                        m_hasBlockedTile = true;
                    }
                }
                auto tile = m_footprintTiles.find({static_cast<float>(i), static_cast<float>(j)});
                if (tile != m_footprintTiles.end()) tint(tile->second, *colour);
            }
        }
    } else {
        valid = previewIsValid();
    }

    const float side = std::max(size.width, size.height);
    if (m_marker) {
        m_marker->setColor(rgbOf(valid ? m_colours.neutral : m_colours.invalid));
        m_marker->setUniformScale(std::max(side * 0.25f, 1.0f));
    }
    if (Button* ok = m_okButton ? m_okButton : m_okAndCloseButton) {
        const bool enabled = valid || m_hasClearableTile;
        ok->setEnabled(enabled);
        ok->setGreyedOut(!enabled);
    }
    m_markerColour = rgbOf(m_colours.neutral);
    if (m_hasBlockedTile) {
        m_hasClearableTile = false;
        m_markerColour = rgbOf(m_colours.invalid);
    }
    if (m_marker) {
        const sg::Vec2 corner = IsoMath::tileToWorld(size.width, size.height);
        m_marker->setPositionFromVec2(sg::Vec2(-corner.x, -corner.y));
        m_marker->setColor(m_markerColour);
    }
    if (m_notifyPlayArea) m_playArea->onDecorateCursorRefresh(m_preview, m_placeable);
}

void DecorateCursor::refreshFlatFootprint()
{
    const sg::Size size = m_preview->getRotatedFootprint();
    const sg::Color4B& colour = previewIsValid() ? m_colours.valid : m_colours.invalid;
    m_root->setVerticalScale(1.0f);
    if (m_previewSprite) m_root->setPosition3D(m_previewSprite->getPosition3D());
    if (m_flatTilesBuilt) {
        for (Sprite* tile : m_flatTiles) tint(tile, colour);
        return;
    }
    // The flat tiles stand in for the footprint and the marker for the rest of the edit.
    for (Sprite* tile : m_flatTiles) m_root->removeChildNode(tile, true);
    m_flatTiles.clear();
    m_footprintNode->setVisible(false);
    if (m_marker) m_marker->setVisible(false);
    for (int i = 0; static_cast<float>(i) < size.width; ++i) {
        for (int j = 0; static_cast<float>(j) < size.height; ++j) {
            Sprite* tile = Sprite::create(kFlatTileImage, SpriteNewSize, {}, 0, kPlaceholderImage);
            if (!tile) continue;
            tile->setAnchor(sg::Vec2(0.5f, 0.0f));
            tile->setPositionFromVec2(IsoMath::tileToWorld(-static_cast<float>(i), -static_cast<float>(j)));
            tint(tile, colour);
            m_root->attachChild(tile);
            m_flatTiles.push_back(tile);
        }
    }
    m_flatTilesBuilt = true;
}

// --- Buttons -----------------------------------------------------------------------------------

void DecorateCursor::createUI(View* parent)
{
    if (!parent) return;
    m_ui = CursorLayout::load(parent, kLayout, m_lifetime.token(), [this](View* ui) {
        m_ui = ui;
        wireButtons();
    });
}

void DecorateCursor::wireButtons()
{
    struct Wiring {
        const char* name;
        Button* DecorateCursor::*member;
        void (*tap)(DecorateCursor&);
        bool hide;
    };
    static const Wiring wiring[] = {
        {"closeDecorateButton", &DecorateCursor::m_closeDecorateButton, [](DecorateCursor& c) { c.exitDecorateMode(); },
         false},
        {"sellButton", &DecorateCursor::m_sellButton, [](DecorateCursor& c) { c.sellEntity(); }, false},
        {"cancelButton", &DecorateCursor::m_cancelButton, [](DecorateCursor& c) { c.cancel(true); }, false},
        {"doneButton", &DecorateCursor::m_doneButton, [](DecorateCursor& c) { c.cancel(true); }, false},
        {"rotateButton", &DecorateCursor::m_rotateButton, [](DecorateCursor& c) { c.rotateEntity(); }, true},
        {"okButton", &DecorateCursor::m_okButton, [](DecorateCursor& c) { c.finishDecorating(); }, true},
        {"okAndCloseButton", &DecorateCursor::m_okAndCloseButton, [](DecorateCursor& c) { c.close(); }, true},
        {"inventoryButton", &DecorateCursor::m_inventoryButton, [](DecorateCursor& c) { c.storeEntity(); }, true},
    };
    std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    for (const Wiring& entry : wiring) {
        if (entry.member == &DecorateCursor::m_inventoryButton && !m_okButton && !m_okAndCloseButton)
            VRN_FAIL("no valid OK Button");
        Button* button = findButton(m_ui, entry.name);
        this->*entry.member = button;
        if (!button) continue;
        auto tap = entry.tap;
        button->setTapAction([this, alive, tap] {
            if (alive.lock()) tap(*this);
        });
        if (entry.hide) button->setVisible(false);
    }
}

void DecorateCursor::updateButtons()
{
    const bool editing = m_placeable != nullptr;
    if (m_sellButton) m_sellButton->setVisible(editing && m_placeable->canSell() && !m_placingNew);
    const bool offerCancel = (editing && m_placingNew) || m_closeAfterEdit || !m_closeDecorateButton;
    if (m_cancelButton) m_cancelButton->setVisible(offerCancel && !m_editEnded);
    if (m_doneButton) m_doneButton->setVisible(offerCancel && m_editEnded);
    if (m_rotateButton) m_rotateButton->setVisible(editing && m_placeable->canRotate());
    if (m_inventoryButton)
        m_inventoryButton->setVisible(editing && m_placeable->canMoveToInventory() && !m_placingNew);
    if (Button* ok = m_okButton ? m_okButton : m_okAndCloseButton) ok->setVisible(editing);
    Notif::NC<Notif::Generic>::instance().post(ViewChangedNote{});
}

void DecorateCursor::setMenuSignVisible(bool visible)
{
    if (Sprite* sign = AugmentedNode::findChild<Sprite>(m_ui, "menu sign")) sign->setVisible(visible);
}

void DecorateCursor::setCloseButtonVisible(bool visible)
{
    if (Button* button = findButton(m_ui, "closeDecorateButton")) button->setVisible(visible);
}

void DecorateCursor::setMarkerVisible(bool visible)
{
    if (m_marker) m_marker->setVisible(visible);
}

void DecorateCursor::setMarkerVisibleIfPresent(bool visible)
{
    if (m_marker) m_marker->setVisible(visible);
}

// --- Measures ----------------------------------------------------------------------------------

float DecorateCursor::footprintGap(const TiledEntity& a, const TiledEntity& b)
{
    const sg::Vec2 pa = a.getPosition();
    const sg::Vec2 pb = b.getPosition();
    const sg::Size sa = a.getFootprint();
    const sg::Size sb = b.getFootprint();
    // The gap along one axis: 0 when the spans overlap or touch.
    auto gap = [](float startA, float lengthA, float startB, float lengthB) {
        return std::max({0.0f, startB - (startA + lengthA), startA - (startB + lengthB)});
    };
    const float dx = gap(pa.x, sa.width, pb.x, sb.width);
    const float dy = gap(pa.y, sa.height, pb.y, sb.height);
    return std::hypot(dx, dy);
}

}  // namespace Vrn
