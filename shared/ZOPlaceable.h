#pragma once
// The game's base of everything that stands on the campus floor plan: roads, decorations, debris
// and every building derive from it. It links the placeable to its configuration record
// (PlaceableInfo, shared with the record table) and to the campus that holds it, decides whether
// it may move or rotate, saves its own extension of the saved entity, clones itself for the
// decorate cursor, and answers selection, camera centring, tooltips and floating events. The
// fast-finish operations are for derived classes; here they raise. Main thread only.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "common/Lifetime.h"
#include "deco/Placeable.h"
#include "model/WalletPrice.h"

namespace Vrn {

class Campus;
class PlaceableInfo;
class RewardInfo;
class ZOPlayer;

class ZOPlaceable : public Placeable {
public:
    ZOPlaceable();
    ~ZOPlaceable() override;

    // Configuration and JSON.
    // Configures the placeable from its "Placeable" record: placement values, id, height, the
    // shared record, footprint, movable, road and sellable flags, "removeEpisodeId".
    void initFromJson(const JsonMap& json) override;
    // Placement data over a configured placeable: "cannotBeMoved" can only clear the movable flag.
    void applyJson(const JsonMap& json) override;
    JsonMap toJson() const override;
    // Writes "buildingID" = the entity id.
    virtual void writeBuildingId(JsonMap& json) const;

    // The save document: the tiled entity's record, then the placeable's extension (200).
    void saveValues(KestrinMessages::Entity* msg) const override;
    void loadValues(const KestrinMessages::Entity& msg) override;

    // Time and selection.
    // Advances the animators of the placeable's sprite in the current play area.
    void passTime(double seconds) override;
    // Closes the shop, reports "placeableSelected" and selects the placeable (the flag is ignored).
    void onSelected(bool selected) override;
    // Post-creation hook of the creator; buildings subscribe to their notes here.
    virtual void onCreated();
    // Subscriptions to the notes the placeable reacts to; made once, right after creation.
    virtual void registerNotes() {}
    // The handle that callbacks and subscriptions of the placeable are bound to.
    const Lifetime& lifetime() const { return m_lifetime; }

    // Campus links.
    SpaceInterface* getSpace() override;
    virtual void setCampus(Campus* campus) { m_campus = campus; }
    Campus* campus() const { return m_campus; }
    // The campus's player; fatal "Can't get player; no campus." without a campus.
    ZOPlayer* player() const;
    // False without a campus.
    virtual bool isInUnlockedDistrict() const;
    // These two need the campus.
    bool isInCampusDistrict() const;
    bool isInLiveEventArea() const;
    // Where a walking path to the placeable ends.
    sg::Vec2 pathCorner() const;

    // The record.
    PlaceableInfo* info() const { return m_info.get(); }
    const std::shared_ptr<PlaceableInfo>& sharedInfo() const { return m_info; }

    // Movement and rotation.
    // Movable flag, the record's canMove, centre in an unlocked district, centre outside the
    // live-event area; in that order.
    virtual bool canMove() const;
    bool isMovable() const override { return canMove(); }
    bool canRotate() const override;
    // Angle - 90, back to 0 past (rotation count - 1) x 90: 0, 270, 180, 90 for four turns.
    void rotateToNextAngle() override;
    virtual bool isQuarterTurned() const { return getRotationIndex() % 2 != 0; }
    // Class "Road", or the record's "isLikeRoad".
    bool isLikeRoad() const override;
    virtual bool isRoadLike() const { return false; }
    virtual bool isWalkable() const;
    // Whether the entity fits on the campus with this placeable left out of the test.
    bool isValidPlacement(TiledEntity* candidate) override;
    std::vector<std::vector<bool>> footprintTiles(const FloorPlan& plan, const TiledEntity& entity) const override;

    // Copies.
    // A new placeable of the same id on the same campus at the same position and angle, with
    // the pending-purchase and placed-by-district-map flags; owned by the caller.
    ZOPlaceable* clone() const override;
    // The clone without its temporary tile check and with its tooltip hidden.
    std::shared_ptr<Placeable> cloneShared() const override;

    // Display.
    // Nothing for a placeable whose tooltip is hidden; else anchored at tooltipAnchor.
    void tooltipInfo(TooltipDetails& details, bool flag) override;
    std::string getImageName() const override;
    virtual sg::Vec2 tooltipAnchor() const;
    virtual std::string shopImage() const;
    virtual std::string fastFinishIcon() const { return "alert_instant_finish_icon.png"; }
    virtual std::string className() const { return getClassName(); }
    // "cantDeleteText" of "GameLogicParameters" with every "%(name)" replaced by the name.
    virtual std::string cantDeleteText() const;
    virtual std::list<std::shared_ptr<RewardInfo>> extraRewards() const { return {}; }
    // Posts a ZOFloatEventNote at the placeable's position.
    virtual void showFloatEvent(const std::string& text, const std::string& icon, int64_t count, int32_t kind, float x,
                                float y);
    // Posts a ShowModalNote naming the placeable and the modal.
    void showModal(const std::string& modalName);
    // The entity-changed note (TooltipChangedNote with the campus and the placeable).
    virtual void markChanged() { notifyTooltipChanged(); }

    // Camera.
    // Pans to the placeable's position (zoom 0.5, at once); selects it when the pan is done.
    virtual void centerCamera(bool zoomIn);
    // The same pan with a completion that does nothing.
    virtual void centerCameraWithCallback(bool zoomIn);

    // What derived classes answer.
    virtual ZOPlaceable* asPlaceable() { return this; }
    virtual bool isPlaceable() const { return true; }
    // 2: built (buildings answer their state).
    virtual int placementKind() const { return 2; }
    virtual bool hasCustomAction() const { return false; }
    virtual bool hasPendingWork() const { return false; }
    virtual bool isQuestTarget() const { return false; }
    virtual bool canCollect() const { return false; }
    virtual int64_t requiredAmountOf(const std::string& id) const { return 0; }
    virtual int64_t lineageRequiredAmountOf(const std::string& id) const { return 0; }
    virtual int64_t lineageCurrencyTotal() const { return 0; }

    // Fast finish: derived classes that can be finished with premium currency override these;
    // here each raises.
    virtual std::string getFastFinishDescription();
    virtual void doFastFinish();
    virtual void rejectFastFinish();
    virtual WalletPrice getFastFinishPrice();

    // Flags of the campus and the shop.
    bool isPendingPurchase() const { return m_pendingPurchase; }
    void setPendingPurchase(bool pending) { m_pendingPurchase = pending; }
    bool isPlacedByDistrictMap() const { return m_placedByDistrictMap; }
    void setPlacedByDistrictMap(bool placed) { m_placedByDistrictMap = placed; }
    // Set by the shop's placement flow for an item taken from the inventory (copied by clone).
    bool isFromInventory() const { return m_fromInventory; }
    void setFromInventory(bool fromInventory) { m_fromInventory = fromInventory; }
    bool isTooltipHidden() const { return m_hideTooltip; }
    void setTooltipHidden(bool hidden) { m_hideTooltip = hidden; }
    const std::string& removeEpisodeId() const { return m_removeEpisodeId; }
    // The raw movable flag (canMove adds the record and the campus).
    bool movableFlag() const { return m_isMovable; }

protected:

    Lifetime m_lifetime;
    std::shared_ptr<PlaceableInfo> m_info;
    Campus* m_campus = nullptr;
    bool m_pendingPurchase = false;
    bool m_placedByDistrictMap = false;
    bool m_hideTooltip = false;
    bool m_fromInventory = false;
    std::string m_removeEpisodeId;
};

}  // namespace Vrn
