// The campus play area's gestures: pan, pinch, fling and force press.

#include "ZOPlayArea.h"

namespace Vrn {

void ZOPlayArea::panAndZoom(const sg::Vec3& translation, const sg::Vec2& screenPoint,
                            const sg::Vec2& previousScreenPoint, float factor, float rotation)
{
    DecoPlayArea::panAndZoom(translation, screenPoint, previousScreenPoint, factor, rotation);
}

void ZOPlayArea::panAndZoomEnded()
{
    DecoPlayArea::panAndZoomEnded();
}

int32_t ZOPlayArea::on3dTouchBegan(sg::Vec2 point, const sg::Ray& ray)
{
    return DecoPlayArea::on3dTouchBegan(point, ray);
}

void ZOPlayArea::on3dTouchPanAndZoom(sg::Vec2, bool) {}

void ZOPlayArea::on3dTouchEnded() {}

float ZOPlayArea::get3dTouchThresholdMin()
{
    return 0.0f;
}

float ZOPlayArea::get3dTouchThresholdMax()
{
    return 0.0f;
}

float ZOPlayArea::get3dTouchThresholdTap()
{
    return 0.0f;
}

void ZOPlayArea::focusOnEntity(float, float, float, float, float, float) {}

void ZOPlayArea::panTo(const sg::Vec2& tile, float anchorX, float anchorY, float duration, float zoom)
{
    DecoPlayArea::panTo(tile, anchorX, anchorY, duration, zoom);
}

}  // namespace Vrn
