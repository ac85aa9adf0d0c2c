#pragma once
// The occupancy grid of a play space: the unit squares on which placeables may stand, the level
// at which each unlocks, and the placeable that holds each one. Square (i, j) covers
// [i, i+1) x [j, j+1). A contiguous plan is the rectangle of its bounds; a non-contiguous plan
// holds exactly the rectangles added to it. It also gives the path finder its walk graph and
// its straight-segment obstacle test. It owns its squares, not their occupants.

#include <cstdint>
#include <map>
#include <vector>

#include "math/Size.h"
#include "math/Vec2.h"
#include "model/ModelObject.h"

namespace KestrinMessages {
class FloorPlan;
}

namespace Vrn {

class Placeable;

// One square: usable when its unlock level is 0 or more and at most the current level.
struct FloorPlanGridSquare {
    int32_t unlockLevel = 0;
    Placeable* occupant = nullptr;

    bool isLocked(int32_t currentLevel) const { return unlockLevel < 0 || unlockLevel > currentLevel; }
    // Locked, or held by another placeable; warn logs why.
    bool isBlocked(int32_t currentLevel, const Placeable* placeable, bool warn) const;
};

class FloorPlan : public ModelObject {
public:
    // A square's lower corner; ordered by x (equal within 1e-4), then by y.
    struct SquareKey {
        float x = 0.0f;
        float y = 0.0f;
    };
    struct KeyOrder {
        bool operator()(const SquareKey& a, const SquareKey& b) const;
    };
    using Squares = std::map<SquareKey, FloorPlanGridSquare, KeyOrder>;

    explicit FloorPlan(bool contiguous = true);
    ~FloorPlan() override;

    // JSON and the save document.
    // "min_x", "min_y", "x", "y" and "contiguous".
    JsonMap toJson() const override;
    void describe(std::ostream& out) const override;
    // Clears the occupants; a contiguous plan (or one the map makes contiguous) takes the bounds.
    virtual void readJson(const JsonMap& json, int32_t unlockLevel);
    // Adds a rectangle of squares to a non-contiguous plan.
    virtual void addSquares(int32_t x, int32_t y, int32_t w, int32_t h, int32_t unlockLevel);
    virtual void saveValues(KestrinMessages::FloorPlan* msg) const;
    virtual void loadValues(const KestrinMessages::FloorPlan& msg, int32_t unlockLevel);
    // Appends the grid points reachable in one step from vertex (x, y).
    virtual void getWalkableNeighbours(std::vector<sg::Vec2>& out, float x, float y) const;

    // Bounds.
    // Widens a contiguous plan's bounds and gives every square inside them the level.
    void extendBounds(const sg::Vec2& minCorner, const sg::Vec2& maxCorner, int32_t unlockLevel);
    const sg::Vec2& getMinCorner() const { return m_min; }
    const sg::Vec2& getMaxCorner() const { return m_max; }
    bool isContiguous() const { return m_contiguous; }
    const Squares& getSquares() const { return m_squares; }
    // The current player's level floored; 0 without a current player.
    static int32_t currentUnlockLevel();

    // Occupation.
    // Takes the squares under the placeable's position and rotated footprint.
    bool occupy(Placeable* placeable);
    bool canPlaceAt(const sg::Vec2& position, const sg::Size& size, const Placeable* placeable, bool warn) const;
    // Frees every square held by the placeable, wherever it lies (the position, footprint and
    // angle are where it took its squares); true when any was freed.
    bool release(const Placeable* placeable, const sg::Vec2& position, const sg::Size& footprint, float angle);
    // Rows per column offset: true where the square exists, is unlocked and is free or the placeable's.
    std::vector<std::vector<bool>> freeSquaresGrid(const sg::Vec2& position, const sg::Size& size,
                                                   const Placeable* placeable) const;
    bool isFullyOccupiedBy(const Placeable* placeable) const;
    void clearOccupants();

    // Squares.
    bool hasSquareAt(const sg::Vec2& point) const;
    bool hasSquare(int32_t i, int32_t j) const;
    Placeable* getOccupantAt(const sg::Vec2& point) const;
    Placeable* getOccupant(int32_t i, int32_t j) const;
    const FloorPlanGridSquare* findSquare(int32_t i, int32_t j) const;

    // Obstacles for the path finder.
    bool isVertexInsideObstacle(const sg::Vec2& point) const;
    sg::Vec2 randomOpenPoint() const;
    // The obstacle under a, when b lies on the same one (or on one of its group).
    Placeable* sameObstacleAt(const sg::Vec2& a, const sg::Vec2& b) const;
    // The first placeable costlier than 1 to cross on the segment, or null.
    Placeable* firstObstacleOnSegment(const sg::Vec2& from, const sg::Vec2& to) const;
    // Where the ray from p along d next meets a grid line.
    static sg::Vec2 nextGridCrossing(const sg::Vec2& p, const sg::Vec2& d);

protected:
    FloorPlanGridSquare& squareAt(int32_t i, int32_t j);

    sg::Vec2 m_max{-2147483648.0f, -2147483648.0f};
    sg::Vec2 m_min{2147483648.0f, 2147483648.0f};
    Squares m_squares;
    bool m_contiguous = true;
};

}  // namespace Vrn
