#pragma once
// The campus play area: the play area the game builds for a campus. Screens ask whether the
// current play area is one (the loading screen announces its dismissal only over the campus).
// It keeps the named pan times of the "PanConfig" section (one table for the process) and the
// zoom value it recorded when the last touch ended.

#include <string>

#include "deco/DecoPlayArea.h"

namespace Vrn {

class ArcBallCamera;
class Tooltip;

class ZOPlayArea : public DecoPlayArea {
public:
    // An autoreleased campus play area over the space.
    static ZOPlayArea* create(Space* space);

    // Named pan times: "PanConfig" entries by name, each its "panTime" (0.5 when absent).
    // The section is required; the configuration load reads it once.
    static void loadPanConfig();
    // The pan time of the name, or the fallback when the name has no entry.
    static float panTimeFor(const std::string& name, float fallback);

    // The zoom value recorded when a touch ended.
    float currentZoomValue() const { return m_currentZoomValue; }
    void setCurrentZoomValue(float zoom) { m_currentZoomValue = zoom; }

    // Tooltip fade and scale. The layer fades by the camera's zoom between "hideTooltipsZoom"
    // and "startFadeTooltipsZoom"; a tooltip fades by its entity's distance from the camera
    // between "startFadeTooltipsDist" and "hideTooltipsDist", never below the layer's value;
    // tooltips keep their size on screen. The four keys are read once per process.
    static float tooltipZoomFade(float zoom);
    static float tooltipDistanceFade(const Entity* entity, float layerValue, const sg::Vec3& cameraPosition);
    static float tooltipScaleFor(const Tooltip* tooltip, float scale, const ArcBallCamera& camera);
    // The fades with their bounds given.
    static float zoomFade(float zoom, float hideZoom, float startZoom);
    static float distanceFade(float distance, float layerValue, float startDistance, float hideDistance);
    // Installs the three on the tooltip layer, bound to the play area's life and its camera.
    void initTooltipLayer();

protected:
    explicit ZOPlayArea(Space* space) : DecoPlayArea(space) {}

private:
    float m_currentZoomValue = 0.0f;
};

}  // namespace Vrn
