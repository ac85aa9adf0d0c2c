// The campus play area's taps, hit tests, drags and press-and-hold.

#include "ZOPlayArea.h"

namespace Vrn {

void ZOPlayArea::tapBegan(sg::Vec2 point, const sg::Ray& ray)
{
    DecoPlayArea::tapBegan(point, ray);
}

void ZOPlayArea::tapEnded(sg::Vec2 point, const sg::Ray& ray)
{
    DecoPlayArea::tapEnded(point, ray);
}

TiledEntity* ZOPlayArea::findEntityAt(const sg::Vec2& tile)
{
    return DecoPlayArea::findEntityAt(tile);
}

TiledEntity* ZOPlayArea::findEntityAt(const sg::Vec2& tile, TiledEntity*)
{
    return DecoPlayArea::findEntityAt(tile);
}

void ZOPlayArea::dropTapAwayPan() {}

void ZOPlayArea::stopCameraFollow() {}

bool ZOPlayArea::dragBegan(sg::Vec2 point)
{
    return DecoPlayArea::dragBegan(point);
}

void ZOPlayArea::dragMoved(sg::Vec2 point, const sg::Ray& ray)
{
    DecoPlayArea::dragMoved(point, ray);
}

void ZOPlayArea::dragEnded(sg::Vec2 point, const sg::Ray& ray)
{
    DecoPlayArea::dragEnded(point, ray);
}

void ZOPlayArea::showHoldIndicator(Building*, const sg::Vec2&) {}

void ZOPlayArea::cancelHoldIndicator() {}

void ZOPlayArea::removeHoldIndicator() {}

void ZOPlayArea::onHoldCompleted(Placeable*) {}

}  // namespace Vrn
