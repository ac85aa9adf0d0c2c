#pragma once
// A tiled entity that the player puts into a space and then moves, turns, sells or stores:
// buildings, decorations and roads derive from it. It stores its own tile position, its rotation
// rules, the values the floor plan and path finder read (traversal cost, obstacle group,
// sacrifice flag), the decorate cursor's permissions, and the hooks through which the space
// tells it that it is added, moved, refreshed or removed.

#include <memory>
#include <string>
#include <vector>

#include "deco/TiledEntity.h"

namespace Vrn {

class FloorPlan;
class Space;

class Placeable : public TiledEntity {
public:
    // Placeables show their footprint image instead of their own image while this is on.
    static bool s_useFootprintImages;

    Placeable();
    explicit Placeable(const std::string& name);
    ~Placeable() override;

    // Overrides of the tiled entity.
    void readJson(const JsonMap& json) override;
    // Posts PlaceableSelectedNote whatever the flag.
    void onSelected(bool selected) override;
    // Null here; the game returns the space holding the placeable.
    SpaceInterface* getSpace() override;
    sg::Vec2 getPosition() const override;
    void setPosition(const sg::Vec2& position) override;
    std::string getImageName() const override;
    void setFootprint(const sg::Size& footprint) override;
    // These store the position directly and apply the tiled entity's own footprint and angle.
    void setPositionAndFootprint(const sg::Vec2& position, const sg::Size& footprint) override;
    void setPlacement(const sg::Vec2& position, const sg::Size& footprint, float angle) override;
    void setPositionAndAngle(const sg::Vec2& position, float angle) override;
    void setAngle(float angle) override;

    // Turning.
    virtual void rotateIfAllowed();
    // Angle + 90, back to 0 past (rotation count - 1) x 90.
    virtual void rotateToNextAngle();
    virtual void extraHook();

    // Hooks of the space, in the order the space calls them.
    virtual void onRemovedFromSpace();
    virtual void refresh();
    virtual void onAddingToSpace(Space* space);
    virtual void onRemovingFromSpace(Space* space);
    virtual void onAddedToSpace(Space* space);
    virtual void onMovingInSpace(Space* space);
    virtual void onMovedInSpace(Space* space);

    // Copies: a new placeable of the same configuration and placement, owned by the caller.
    virtual Placeable* clone() const;
    // clone in a shared pointer with its temporary tile-check flag cleared; empty without one.
    virtual std::shared_ptr<Placeable> cloneShared() const;

    // Permissions and placement tests.
    virtual bool canRotate() const;
    virtual bool isValidPlacement(TiledEntity* candidate);
    // The floor plan's free squares under the entity's rounded position, as this placeable sees them.
    virtual std::vector<std::vector<bool>> footprintTiles(const FloorPlan& plan, const TiledEntity& entity) const;
    virtual bool canSell() const;
    virtual bool canMoveToInventory() const;
    virtual bool isClearable() const;
    virtual bool isMovable() const;
    virtual bool isLikeRoad() const;

    // Floor-plan and path values.
    // Cheaper than 1,000,000 to walk over.
    bool isTraversable() const;
    float getTraversalCost() const { return m_traversalCost; }
    void setTraversalCost(float cost) { m_traversalCost = cost; }
    int getObstacleGroup() const { return m_obstacleGroup; }
    void setObstacleGroup(int group) { m_obstacleGroup = group; }
    bool getSacrificeFloorPlan() const { return m_sacrificeFloorPlan; }
    void setSacrificeFloorPlan(bool sacrifice) { m_sacrificeFloorPlan = sacrifice; }

    // Other settings.
    bool getCanMultiPlace() const { return m_canMultiPlace; }
    bool getSelectWhenPlaced() const { return m_selectWhenPlaced; }
    void setCanSell(bool canSell) { m_canSell = canSell; }
    void setMovable(bool movable) { m_isMovable = movable; }
    void setLikeRoad(bool likeRoad) { m_isLikeRoad = likeRoad; }
    Placeable* getLinkedPlaceable() const { return m_linkedPlaceable; }
    void setLinkedPlaceable(Placeable* linked) { m_linkedPlaceable = linked; }
    // "footprint<w>x<h>.png" from the rounded unrotated footprint.
    void updateFootprintImageName();
    const std::string& getFootprintImageName() const { return m_footprintImageName; }

protected:
    bool m_canSell = true;
    bool m_isMovable = true;
    bool m_canMultiPlace = false;
    bool m_selectWhenPlaced = true;
    bool m_sacrificeFloorPlan = false;
    bool m_isLikeRoad = false;
    Placeable* m_linkedPlaceable = nullptr;
    mutable std::string m_footprintImageName;
    sg::Vec2 m_position;
    float m_traversalCost;
    int m_obstacleGroup = -1;

private:
    static std::string footprintImageNameOf(const sg::Size& footprint);
};

// A placeable was selected (or asked to be); no sender.
struct PlaceableSelectedNote {
    Placeable* placeable = nullptr;
};

}  // namespace Vrn
