#include "Road.h"

#include <algorithm>
#include <cstdint>

#include "PlaceableInfo.h"
#include "ZOPlaceableManager.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"

namespace Vrn {

const std::array<Road::NeighbourOffset, Road::kNeighbourCount> Road::kNeighbourOffsets = {{
    {0, -1, Below},
    {0, 1, Above},
    {-1, 0, Right},
    {1, 0, Left},
    {1, -1, BelowLeft},
    {-1, -1, BelowRight},
    {1, 1, AboveLeft},
    {-1, 1, AboveRight},
}};

namespace {

// Mask bit i holds the flag kMaskOrder[i]: once round the tile, starting at (x - 1, y - 1).
constexpr int kMaskOrder[Road::kNeighbourCount] = {
    Road::AboveLeft, Road::Left, Road::BelowLeft, Road::Below,
    Road::BelowRight, Road::Right, Road::AboveRight, Road::Above,
};

}  // namespace

Road::Road() { m_isFloorDecal = true; }

Road::~Road() = default;

void Road::setNeighbour(int index, bool value)
{
    if (index < 0 || index >= kNeighbourCount) return;
    m_neighbours[static_cast<std::size_t>(index)] = value;
    notifyImageChanged();
}

void Road::setNeighbours(const Neighbours& neighbours)
{
    m_neighbours = neighbours;
    notifyImageChanged();
}

int8_t Road::neighbourMask() const
{
    uint8_t mask = 0;
    for (int bit = 0; bit < kNeighbourCount; ++bit)
        if (m_neighbours[static_cast<std::size_t>(kMaskOrder[bit])]) mask |= static_cast<uint8_t>(1u << bit);
    return static_cast<int8_t>(mask);
}

std::string Road::getModelName() const
{
    if (!m_info || !m_info->useTileMapping) return ZOPlaceable::getModelName();
    return ZOPlaceableManager::instance().roadTileModelId(neighbourMask());
}

sg::Size Road::getFootprint() const
{
    const sg::Size footprint = ZOPlaceable::getFootprint();
    return sg::Size(std::max(1.0f, footprint.width), std::max(1.0f, footprint.height));
}

void Road::placeFarCornerAt(float x, float y)
{
    const sg::Size footprint = getFootprint();
    const int w = std::max(1, static_cast<int>(footprint.width));
    const int h = std::max(1, static_cast<int>(footprint.height));
    const int cornerX = (static_cast<int>(x / static_cast<float>(w)) + 1) * w;
    const int cornerY = (static_cast<int>(y / static_cast<float>(h)) + 1) * h;
    ZOPlaceable::setFarCorner(sg::Vec2(static_cast<float>(cornerX), static_cast<float>(cornerY)));
}

void Road::setFarCorner(const sg::Vec2& corner) { placeFarCornerAt(corner.x, corner.y); }

void Road::enterDecorateMode()
{
    DecoGameInterface::getInstance().getPlayArea()->setDecorateMode(true, this, false, 1);
}

}  // namespace Vrn
