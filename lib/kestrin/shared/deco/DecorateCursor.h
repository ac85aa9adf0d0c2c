#pragma once
// The play area's placement editor. While the play area is in decorate mode it edits one
// placeable at a time through a preview (a clone, never the placeable itself): a translucent
// sprite of the clone, footprint tiles on the ground coloured by whether their squares are free,
// and a spinning marker under it. It follows drags square by square, moves an existing placeable
// once, when the edit is committed, and hands a new one to its space's purchase, whose outcome
// comes back as an EntityBoughtNote; "canMultiPlace" placeables are placed again until a count
// runs out. Its buttons come from "ui_hud_decorate.json".
//
// Owns the preview, the holder of footprint and marker, the hidden sprite of the edited
// placeable (retained) and a new placeable until it is bought; a placeable of a space belongs to
// the space. One per play area, made by DecoGameInterface::createDecorateCursor; the game's HUD
// calls createUI once before the first edit.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "deco/IDecorateCursor.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace Vrn {

class Button;
class DecoPlayArea;
class FloorPlan;
class Space;

class DecorateCursor : public IDecorateCursor {
public:
    using FootprintTiles = std::map<std::pair<float, float>, Sprite*>;

    // Builds the footprint holder and listens for purchase outcomes.
    explicit DecorateCursor(DecoPlayArea* playArea);
    ~DecorateCursor() override;
    DecorateCursor(const DecorateCursor&) = delete;
    DecorateCursor& operator=(const DecorateCursor&) = delete;

    void setVisible(bool visible) override;

    // The edit.
    void beginDecorating(Placeable* placeable, int64_t count, sg::Node* spriteToHide) override;
    void beginMoving(Placeable* placeable, sg::Node* sprite) override;
    void placeAt(const sg::Vec2& tile) override;
    void moveTo(const sg::Vec2& tile) override;
    void endEditing() override;
    bool tryEndEditing() override;
    // Below 2.1 tiles from the preview's centre, times the zoom.
    bool hitTest(const sg::Vec2& tile, float zoom) override;

    // Buttons.
    // OK: asks the game to clear the way first when clearable squares are in the way.
    void finishDecorating() override;
    void close() override;
    // Fatal while placing new ("Can't sell unowned item").
    void sellEntity() override;
    // Fatal without an edited placeable ("Tried to rotate a NULL entity").
    void rotateEntity() override;
    void cancel(bool fromButton) override;
    // Fatal while placing new ("Can't store unowned item").
    void storeEntity() override;
    void exitDecorateMode() override;

    // Presentation.
    void setMenuSignVisible(bool visible) override;
    void setCloseButtonVisible(bool visible) override;
    void setMarkerVisible(bool visible) override;
    void setLiveMove(bool liveMove) override;
    // Fatal when the layout has neither "okButton" nor "okAndCloseButton" ("no valid OK Button").
    void createUI(View* parent) override;
    // Acts only on the outcome of the purchase this cursor started and still awaits.
    void onEntityBought(const EntityBoughtNote& note) override;
    std::shared_ptr<TiledEntity> getPreviewEntity() override { return m_preview; }
    PlaySprite* getPreviewSprite() override { return m_previewSprite; }

    // Options.
    void setCloseAfterEdit(bool close) override { m_closeAfterEdit = close; }
    void setCloseAfterSell(bool close) override { m_closeAfterSell = close; }
    void setFlatFootprint(bool flat) override { m_flatFootprint = flat; }
    void setPlacementMode(int32_t mode) override { m_placementMode = mode; }
    std::string getContextName() const override;
    void setOnPlaced(PlacedCallback callback) override { m_onPlaced = std::move(callback); }
    void setSnapBackOffPlan(bool snapBack) override { m_snapBackOffPlan = snapBack; }

    // Preview, footprint and controls.
    void updateButtons() override;
    void createPreviewSprite() override;
    // Validity, tile colours, marker and the OK button's state.
    void refresh() override;
    void applyPlacement() override;

    // More options and parts.
    void setNotifyPlayArea(bool notify) override { m_notifyPlayArea = notify; }
    float getOptionValue() const override { return m_optionValue; }
    void setOptionValue(float value) override { m_optionValue = value; }
    void setPreviewOpacity(uint8_t opacity) override { m_previewOpacity = opacity; }
    void setPerTileCheck(bool perTile) override { m_perTileCheck = perTile; }
    float footprintGap(const TiledEntity& a, const TiledEntity& b) override;
    Sprite* makeFootprintTile(int column, int row, const sg::Size& footprint) override;
    std::vector<sg::Node*>& getExtraContainers() override { return m_extraContainers; }
    std::vector<sg::Node*>& getExtraNodes() override { return m_extraNodes; }
    void setMarkerVisibleIfPresent(bool visible) override;
    Colours* getColours() override { return &m_colours; }

    // The end of placing a new placeable: handed on when placed, deleted when not.
    void finishPlacing(bool placed);
    // Drops the children of the extra containers and releases the extra nodes.
    void clearExtraNodes();
    // Footprint tiles laid out backwards from the preview's far corner.
    void rebuildFootprint();
    void recolourFootprint();
    void refreshFlatFootprint();

    // State.
    Placeable* getPlaceable() const { return m_placeable; }
    bool isPlacingNew() const { return m_placingNew; }
    bool isPositionValid() const { return m_positionValid; }
    bool isEditEnded() const { return m_editEnded; }
    bool hasBlockedTile() const { return m_hasBlockedTile; }
    bool hasClearableTile() const { return m_hasClearableTile; }
    int64_t getRemainingCount() const { return m_remainingCount; }
    const FootprintTiles& getFootprintTiles() const { return m_footprintTiles; }
    sg::Node* getRoot() const { return m_root.get(); }
    Sprite* getMarker() const { return m_marker; }
    const sg::Color3B& getMarkerColour() const { return m_markerColour; }
    View* getUI() const { return m_ui; }
    DecoPlayArea* getPlayArea() const { return m_playArea; }
    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    // The spinning marker, made with the first preview (images need the renderer).
    void makeMarker();
    // Wires the buttons of the loaded layout.
    void wireButtons();
    // The space holding the placeable (null when it has none).
    static Space* spaceOf(Placeable* placeable);
    // Deletes a placeable that no space lists; one that a space holds stays.
    static void deleteUnlessInSpace(Placeable* placeable);
    // The placeable of the current edit whose purchase the note answers, the note marked seen;
    // null for another sender's purchase or one whose edit has gone (a refused one is deleted).
    Placeable* takePurchaseOutcome(const EntityBoughtNote& note);
    // The placeable takes the preview's angle, then its position.
    void placeableFollowsPreview();
    // The preview takes the placeable's position, then its angle.
    void previewFollowsPlaceable();
    bool previewIsValid();
    void updatePreviewSprite();

    Lifetime m_lifetime;
    DecoPlayArea* m_playArea = nullptr;
    bool m_placingNew = false;
    bool m_boughtNoteSeen = false;
    bool m_repeatPlacement = false;
    int32_t m_placementMode = 0;
    int64_t m_remainingCount = 0;
    Placeable* m_placeable = nullptr;
    scene_ptr<sg::Node> m_placeableSprite;
    sg::Vec2 m_savedPosition;
    float m_savedAngle = 0.0f;
    sg::Size m_savedFootprint;
    std::shared_ptr<TiledEntity> m_preview;
    PlaySprite* m_previewSprite = nullptr;
    FootprintTiles m_footprintTiles;
    scene_ptr<sg::Node> m_root;
    sg::Node* m_footprintNode = nullptr;
    Sprite* m_marker = nullptr;
    bool m_perTileCheck = true;
    bool m_notifyPlayArea = false;
    float m_optionValue = 3.0f;
    std::vector<sg::Node*> m_extraNodes;
    std::vector<sg::Node*> m_extraContainers;
    Colours m_colours;
    uint8_t m_previewOpacity = 200;
    sg::Color3B m_markerColour;
    View* m_ui = nullptr;
    Button* m_inventoryButton = nullptr;
    Button* m_sellButton = nullptr;
    Button* m_cancelButton = nullptr;
    Button* m_rotateButton = nullptr;
    Button* m_okButton = nullptr;
    Button* m_okAndCloseButton = nullptr;
    Button* m_closeDecorateButton = nullptr;
    Button* m_doneButton = nullptr;
    bool m_closeAfterEdit = false;
    bool m_closeAfterSell = false;
    bool m_liveMove = false;
    bool m_positionValid = false;
    bool m_editEnded = false;
    bool m_flatFootprint = false;
    bool m_flatTilesBuilt = false;
    bool m_snapBackOffPlan = true;
    bool m_hasBlockedTile = false;
    bool m_hasClearableTile = false;
    PlacedCallback m_onPlaced;
    // The edit began with beginMoving: only such an edit commits a move.
    bool m_moving = false;
    bool m_markerMade = false;
    // The placeable handed to the space's purchase whose outcome has not come back yet.
    Placeable* m_purchasePending = nullptr;
    // The flat tiles of the current edit (children of m_root).
    std::vector<Sprite*> m_flatTiles;
};

}  // namespace Vrn
