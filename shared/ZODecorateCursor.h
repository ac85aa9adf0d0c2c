#pragma once
// The campus's move mode: the game's decorate cursor over the engine's. The engine cursor owns
// the edit (the working copy under the finger, its preview sprite and footprint tiles, commit or
// abandon); this cursor adds the move-mode view "tvk_movemode_v2.json" with its button bar, road
// mode and the clearing of roads and decorations, the footprints of the other movable
// placeables, the move-mode sounds, stored-item tracking, the grab offset that keeps the working
// copy under the finger, facade cycling, and repeated placement beside the last piece.
//
// Owns the footprint manager, the bar and the red marker of a refused road piece (view and
// holder). Not owned: the play area (which holds the cursor) and the HUD's inventory drawer. One
// per campus play area, made by the game object's cursor hook.
//
// The play area's calls map onto this interface: recording the grab is setDragOffset, moving
// the target dragMoveTo, the drag's end moveTo, committing the current edit putDown, the
// camera's moves refreshPosition (the bar follows the working copy), entering with an entity
// pickUp or beginDecorating through the mode switch.
//
// Sources: ZODecorateCursor.cpp (the edit), ZODecorateCursorModes.cpp (move mode, view, road
// mode and clearing).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "deco/DecorateCursor.h"
#include "math/Vec2.h"

namespace sg {
class Node;
}

namespace Vrn {

class Building;
class InventoryDrawerController;
class MoveModeBar;
class ZOFootprintManager;
class ZOPlayArea;
struct BuildingCullingVisibilityChangedNote;
struct CameraChangedNote;
struct InvalidRoadPlaced;

class ZODecorateCursor : public DecorateCursor {
public:
    // The placeable class names the cursor tells apart.
    static constexpr const char* kRoadClass = "Road";
    static constexpr const char* kDecorationClass = "Decoration";
    static constexpr const char* kBuildingClass = "Building";
    // The move-mode view.
    static constexpr const char* kLayoutFile = "tvk_movemode_v2.json";

    explicit ZODecorateCursor(DecoPlayArea* playArea);
    ~ZODecorateCursor() override;

    // Move mode shown or hidden; a repeated value does nothing.
    void setVisible(bool shown) override;

    // The edit.
    void beginDecorating(Placeable* placeable, int64_t count, sg::Node* sprite) override;
    // Roads are ignored: they are edited in road mode.
    virtual void pickUp(Placeable* placeable, sg::Node* sprite);
    virtual void dragMoveTo(float x, float y);
    virtual void moveTo(float x, float y);
    virtual void putDown();
    // Inclusive of the working copy's far corner, tile units.
    virtual bool hitTest(float x, float y);
    void sellEntity() override;
    void rotateEntity() override;
    virtual void reset(bool fromButton);
    void storeEntity() override;
    // Fatal "Tried to cycleFacade a NULL entity" without an edited placeable.
    virtual void cycleFacade();

    // The engine's entry points, routed to the operations above.
    void beginMoving(Placeable* placeable, sg::Node* sprite) override { pickUp(placeable, sprite); }
    void placeAt(const sg::Vec2& tile) override { dragMoveTo(tile.x, tile.y); }
    void moveTo(const sg::Vec2& tile) override { moveTo(tile.x, tile.y); }
    void endEditing() override { putDown(); }
    bool hitTest(const sg::Vec2& tile, float /*zoom*/) override { return hitTest(tile.x, tile.y); }
    void cancel(bool fromButton) override { reset(fromButton); }
    void createUI(View* parent) override { addDecorateView(parent); }
    void updateButtons() override { refreshButtons(); }
    Sprite* makeFootprintTile(int column, int row, const sg::Size& size) override
    {
        return buildFootprint(column, row, size);
    }

    // View, bar and footprint tiles.
    // Builds "tvk_movemode_v2.json" under the parent instead of the engine's panel.
    virtual void addDecorateView(View* parent);
    virtual void refreshButtons();
    // The engine's tile at uniform scale 4.
    virtual Sprite* buildFootprint(int column, int row, const sg::Size& size);
    // The purchase's outcome: the next piece of a repeated placement, or the end of placing.
    void onEntityBought(const EntityBoughtNote& note) override;

    // Calls of the play area and the HUD.
    // The tile offset between the finger and the working copy's far corner.
    void setDragOffset(float x, float y);
    int32_t placementMode() const { return m_placementMode; }
    void hideFootprintFor(Placeable* placeable);
    void hideSelectedFootprint();
    // The edited placeable's footprint marker: at the working copy when it fits, else its own.
    void refreshSelectedFootprint();
    bool isEditingPlacedEntity() const;
    // The exit and cancel path of move mode.
    void exitMoveMode();
    // After a camera move: the bar follows the working copy.
    void refreshPosition() { updateBar(); }
    // The HUD's drawer, held weakly: the HUD may rebuild or drop it while the cursor lives.
    void setInventoryDrawer(std::weak_ptr<InventoryDrawerController> drawer) { m_inventoryDrawer = std::move(drawer); }

    // Road mode and clearing.
    void enterRoadMode();
    void exitRoadMode();
    void nukeButtonTapped();
    void clearRoads();
    void clearDecorations();

    // Note handlers.
    void onInvalidRoadPlaced(const InvalidRoadPlaced& note);
    void onCameraChanged(const CameraChangedNote& note);
    void onBuildingCullingVisibilityChanged(const BuildingCullingVisibilityChangedNote& note);

    // State, for the play area and tests.
    bool isVisible() const { return m_visible; }
    bool isFromInventory() const { return m_fromInventory; }
    bool hasDragOffset() const { return m_dragOffsetSet; }
    sg::Vec2 dragOffset() const { return m_dragOffset; }
    bool hasLastPiece() const { return m_hasLastPiece; }
    sg::Vec2 lastPiece() const { return m_lastPiece; }
    MoveModeBar& bar() { return *m_bar; }
    ZOFootprintManager& footprints() { return *m_footprints; }
    InventoryDrawerController* inventoryDrawer() const { return m_inventoryDrawer.lock().get(); }
    Button* roadModeOnButton() const { return m_roadModeOn; }
    Button* roadModeOffButton() const { return m_roadModeOff; }
    View* invalidRoadView() const { return m_invalidRoadView.get(); }
    sg::Node* invalidRoadHolder() const { return m_invalidRoadHolder.get(); }
    ZOPlayArea* zoPlayArea() const;

private:
    // Bar and buttons of the loaded move-mode view; a missing required node is fatal.
    void wireMoveModeView();
    // Places the bar at the working copy's left corner and enables Confirm by the placement test.
    void updateBar();
    void setBarMode(int mode);
    void clearInvalidRoadEffect();
    void openDrawer();
    void closeDrawer();
    bool inRoadMode() const;
    static void playSound(const std::string& event, const std::string& objectId);
    static std::string classOf(const Placeable* placeable);

    Lifetime m_noteLifetime;
    // Key of the culling subscription, which lasts while move mode is shown.
    Lifetime m_cullingLifetime;
    Button* m_roadModeOn = nullptr;
    Button* m_roadModeOff = nullptr;
    std::unique_ptr<ZOFootprintManager> m_footprints;
    scene_ptr<View> m_invalidRoadView;
    scene_ptr<sg::Node> m_invalidRoadHolder;
    sg::Vec2 m_dragOffset;
    bool m_dragOffsetSet = false;
    sg::Vec2 m_lastPiece;
    bool m_hasLastPiece = false;
    bool m_fromInventory = false;
    bool m_visible = false;
    std::weak_ptr<InventoryDrawerController> m_inventoryDrawer;
    std::unique_ptr<MoveModeBar> m_bar;
};

}  // namespace Vrn
