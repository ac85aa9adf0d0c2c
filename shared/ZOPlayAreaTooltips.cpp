// The campus play area's tooltip functions: fades by zoom and by distance, and the scale.

#include <cmath>

#include "GameLogicParameters.h"
#include "ZOPlayArea.h"
#include "common/Scene/IsoMath.h"
#include "deco/Entity.h"
#include "deco/Tooltip.h"
#include "deco/TooltipLayer.h"
#include "view/ArcBallCamera.h"
#include "view/ScreenScale.h"

namespace Vrn {

namespace {

sg::Vec3 worldPositionOf(const sg::Node& node)
{
    return node.nodePointToWorldSpace3D(sg::Vec3(0.0f, 0.0f, 0.0f));
}

float distanceBetween(const sg::Vec3& a, const sg::Vec3& b)
{
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    const float z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

// ---- the fades with their bounds

float ZOPlayArea::zoomFade(float zoom, float hideZoom, float startZoom)
{
    if (zoom < hideZoom) return 0.0f;
    if (zoom >= startZoom) return 1.0f;
    return (zoom - hideZoom) / (startZoom - hideZoom);
}

float ZOPlayArea::distanceFade(float distance, float layerValue, float startDistance, float hideDistance)
{
    float visible = 0.0f;
    if (distance > hideDistance)
        visible = 0.0f;
    else if (distance <= startDistance)
        visible = 1.0f;
    else
        visible = (distance - hideDistance) / (startDistance - hideDistance);
    return std::max(visible, layerValue);
}

// ---- the functions the layer calls

float ZOPlayArea::tooltipZoomFade(float zoom)
{
    static const float hideZoom = GameLogicParameters::instance().hideTooltipsZoom;
    static const float startZoom = GameLogicParameters::instance().startFadeTooltipsZoom;
    return zoomFade(zoom, hideZoom, startZoom);
}

float ZOPlayArea::tooltipDistanceFade(const Entity* entity, float layerValue, const sg::Vec3& cameraPosition)
{
    if (layerValue == 1.0f) return 1.0f;
    static const float startDistance = GameLogicParameters::instance().startFadeTooltipsDist;
    static const float hideDistance = GameLogicParameters::instance().hideTooltipsDist;
    if (!entity) return layerValue;
    const sg::Vec3 position = playSpaceTo3D(entity->getPosition(), 0.0f);
    return distanceFade(distanceBetween(position, cameraPosition), layerValue, startDistance, hideDistance);
}

float ZOPlayArea::tooltipScaleFor(const Tooltip* tooltip, float scale, const ArcBallCamera& camera)
{
    static const float virtualHeight = ScreenScale::getVirtualSize().height;
    if (!tooltip || virtualHeight <= 0.0f) return scale;
    const float distance = distanceBetween(worldPositionOf(*tooltip), worldPositionOf(camera));
    return camera.visibleHeightAt(distance) / virtualHeight;
}

// ---- installing them

void ZOPlayArea::initTooltipLayer()
{
    TooltipLayer* layer = getTooltipLayer();
    if (!layer) return;
    // Each function answers only while the play area lives and its camera is the orbiting one.
    const std::weak_ptr<Lifetime::tag> alive = lifetime().token();
    auto cameraOf = [this, alive]() -> ArcBallCamera* {
        return alive.expired() ? nullptr : dynamic_cast<ArcBallCamera*>(getCamera());
    };
    layer->_opacityFactorFunction = [cameraOf]() {
        const ArcBallCamera* camera = cameraOf();
        return camera ? tooltipZoomFade(camera->getZoom()) : 1.0f;
    };
    layer->_tooltipOpacityFunction = [cameraOf](Entity* entity, float layerValue) {
        if (layerValue == 1.0f) return 1.0f;
        const ArcBallCamera* camera = cameraOf();
        return camera ? tooltipDistanceFade(entity, layerValue, worldPositionOf(*camera)) : 1.0f;
    };
    layer->_tooltipScaleFunction = [cameraOf, layer](const Tooltip* tooltip, float scale) {
        const ArcBallCamera* camera = cameraOf();
        return camera ? tooltipScaleFor(tooltip, scale, *camera) : layer->defaultTooltipScale(tooltip, scale);
    };
}

}  // namespace Vrn
