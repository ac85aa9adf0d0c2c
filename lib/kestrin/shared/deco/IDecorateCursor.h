#pragma once
// What the play area, its buttons and the game's HUD call on the placement cursor of a play area:
// the edit (begin, follow the finger, OK, end), the other buttons, the cursor's options and its
// presentation. Holds no data; DecorateCursor is the engine's implementation and the game's
// cursor derives from that.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/Color.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace sg {
class Node;
}

namespace Vrn {

class Placeable;
class PlaySprite;
class Sprite;
class TiledEntity;
class View;
struct EntityBoughtNote;

class IDecorateCursor {
public:
    // The five colours of footprint tiles and marker, in this order.
    struct Colours {
        sg::Color4B valid{0, 255, 0, 255};
        sg::Color4B invalid{255, 0, 0, 255};
        sg::Color4B blue{0, 0, 255, 255};
        sg::Color4B neutral{255, 255, 255, 255};
        sg::Color4B clearable{255, 255, 0, 255};
    };
    using PlacedCallback = std::function<void(Placeable*)>;

    virtual ~IDecorateCursor() = default;

    // Shown with decorate mode; hiding cancels what is left of the edit first.
    virtual void setVisible(bool visible) = 0;

    // The edit.
    // Placing a new placeable (owned by the cursor until bought); the sprite is hidden meanwhile.
    virtual void beginDecorating(Placeable* placeable, int64_t count, sg::Node* spriteToHide) = 0;
    // Editing a placeable of the space; ignored when it may not move, rotate or be sold.
    virtual void beginMoving(Placeable* placeable, sg::Node* sprite) = 0;
    // A drag step: the preview's far corner goes to the tile point.
    virtual void placeAt(const sg::Vec2& tile) = 0;
    // The end of a drag: as placeAt, with drops off the plan pulled back.
    virtual void moveTo(const sg::Vec2& tile) = 0;
    // Commits an allowed move and tears the preview down.
    virtual void endEditing() = 0;
    // A tap in decorate mode: ends a move and answers true; false (nothing done) while placing
    // new or closing after the edit.
    virtual bool tryEndEditing() = 0;
    // Whether the tile point lies near enough the preview to drag it at the zoom.
    virtual bool hitTest(const sg::Vec2& tile, float zoom) = 0;

    // Buttons.
    virtual void finishDecorating() = 0;
    virtual void close() = 0;
    virtual void sellEntity() = 0;
    virtual void rotateEntity() = 0;
    virtual void cancel(bool fromButton) = 0;
    virtual void storeEntity() = 0;
    virtual void exitDecorateMode() = 0;

    // Presentation.
    virtual void setMenuSignVisible(bool visible) = 0;
    virtual void setCloseButtonVisible(bool visible) = 0;
    virtual void setMarkerVisible(bool visible) = 0;
    virtual void setLiveMove(bool liveMove) = 0;
    // Builds the layout under the HUD view and wires its buttons.
    virtual void createUI(View* parent) = 0;
    // The outcome of the purchase the cursor started.
    virtual void onEntityBought(const EntityBoughtNote& note) = 0;
    virtual std::shared_ptr<TiledEntity> getPreviewEntity() = 0;
    virtual PlaySprite* getPreviewSprite() = 0;

    // Options.
    virtual void setCloseAfterEdit(bool close) = 0;
    virtual void setCloseAfterSell(bool close) = 0;
    virtual void setFlatFootprint(bool flat) = 0;
    virtual void setPlacementMode(int32_t mode) = 0;
    // "decorateFinished", "decorateSelect" or "decorate".
    virtual std::string getContextName() const = 0;
    // One-shot receiver of the next placed placeable instead of the space's purchase.
    virtual void setOnPlaced(PlacedCallback callback) = 0;
    virtual void setSnapBackOffPlan(bool snapBack) = 0;

    // Preview, footprint and controls.
    virtual void updateButtons() = 0;
    virtual void createPreviewSprite() = 0;
    virtual void refresh() = 0;
    virtual void applyPlacement() = 0;

    // More options and parts.
    virtual void setNotifyPlayArea(bool notify) = 0;
    virtual float getOptionValue() const = 0;
    virtual void setOptionValue(float value) = 0;
    virtual void setPreviewOpacity(uint8_t opacity) = 0;
    virtual void setPerTileCheck(bool perTile) = 0;
    // The distance between the two entities' footprint rectangles (0 when they touch).
    virtual float footprintGap(const TiledEntity& a, const TiledEntity& b) = 0;
    virtual Sprite* makeFootprintTile(int column, int row, const sg::Size& footprint) = 0;
    // Nodes whose children go when an edit ends.
    virtual std::vector<sg::Node*>& getExtraContainers() = 0;
    // Nodes a subclass added to the play area for one edit; it retains each one it lists, the
    // edit's end removes and releases them.
    virtual std::vector<sg::Node*>& getExtraNodes() = 0;
    virtual void setMarkerVisibleIfPresent(bool visible) = 0;
    virtual Colours* getColours() = 0;
};

}  // namespace Vrn
