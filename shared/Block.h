#pragma once
// A block: an expansion area that subdivides a district's land. Its map data names its district
// and neighbours and lists the placeables and squatters that belong to it; its own "Block" record
// gives its unlocking time, price, experience and the placeables allowed on it. It computes the
// points workers visit when they explore it. Blocks stay locked: selecting one shows a hint.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZOExpansion.h"
#include "math/Vec2.h"

namespace Vrn {

class Price;

// One placeable entry of a block's map data.
struct BlockPlaceableData {
    std::string id;
    std::string className;  // "class"
    sg::Vec2 pos;
    bool rotated = false;
    bool landmark = false;
    bool isDebris = false;
    bool districtLandmark = false;
    bool canMove = true;
    bool ignoreTileCheck = true;
    int32_t status = 2;
};

// One squatter entry of a block's map data.
struct BlockSquatterData {
    std::string squatterId;
    std::string blockId;
    sg::Vec2 pos;
};

class Block : public ZOExpansion, public std::enable_shared_from_this<Block> {
public:
    Block();
    ~Block() override;

    // Configuration: the area's keys, then the block's own and its map data's.
    void initFromJson(const JsonMap& config) override;
    // The midpoints between the centroid and each corner that lie in the polygon; all of them,
    // with a content error, when none does.
    void computeWorkerPoints();

    // Selection and time
    // Asks the tutorial gate (kind 4) before selecting.
    void select() override;
    // Posts the changed note, then the localised "BLOCK_LOCKED_MESSAGE" hint.
    void onSelected(bool selected) override;
    void passTime(double seconds) override {}
    void tooltipInfo(TooltipDetails&, bool) override {}
    virtual void showFloatEvent(const std::string& text, const std::string& icon, int64_t count, int32_t kind,
                                float x, float y);

    // Unlocking
    bool startsUnlocked() const override { return m_id == "block1"; }
    bool canUnlock() const override { return false; }

    // Configuration values
    const std::string& districtId() const { return m_districtId; }
    int32_t unlockingTime() const { return m_unlockingTime; }
    const Price* price() const { return m_price; }
    const std::vector<std::string>& adjacentBlocks() const { return m_adjacentBlocks; }
    const std::vector<BlockPlaceableData>& placeables() const { return m_placeables; }
    const std::vector<BlockSquatterData>& squatters() const { return m_squatters; }
    const std::vector<sg::Vec2>& workerPoints() const { return m_workerPoints; }
    int32_t xp() const { return m_xp; }
    const std::vector<std::string>& allowedPlaceables() const { return m_allowedPlaceables; }

private:
    std::string m_districtId;
    int32_t m_unlockingTime = 0;
    const Price* m_price = nullptr;
    std::vector<std::string> m_adjacentBlocks;
    std::vector<BlockPlaceableData> m_placeables;
    std::vector<BlockSquatterData> m_squatters;
    std::vector<sg::Vec2> m_workerPoints;
    int32_t m_xp = 0;
    std::vector<std::string> m_allowedPlaceables;
};

}  // namespace Vrn
