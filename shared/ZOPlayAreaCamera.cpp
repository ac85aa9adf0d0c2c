// The campus play area's camera: the campus camera, centring and pan requests.

#include "PanInfoStruct.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"

namespace Vrn {

void ZOPlayArea::initCamera() {}

void ZOPlayArea::updateCameraBounds() {}

void ZOPlayArea::onCameraMoved(const sg::Rect&, float) {}

void ZOPlayArea::setCameraTarget(const sg::Vec3&, bool) {}

void ZOPlayArea::onPanToPosition(const PanInfoStruct&) {}

void ZOPlayArea::panTo(const sg::Vec3&, float, float, bool, int, bool) {}

void ZOPlayArea::centerOnEntity(const CenterCameraInfo&) {}

void ZOPlayArea::centerOnBuilding(Building*, const std::string&, sg::Action*, bool, const sg::Vec3&, float, float,
                                  float, float, float, float)
{
}

void ZOPlayArea::setQuadSnap(bool enabled)
{
    m_maxSnapEnabled = enabled;
}

void ZOPlayArea::refreshQuadSnap() {}

void ZOPlayArea::saveZoom() {}

void ZOPlayArea::setZoomAndSave(bool, float) {}

sg::Vec3 ZOPlayArea::startCameraTarget()
{
    return sg::Vec3(0.0f, 100.0f, 0.0f);
}

float ZOPlayArea::startCameraZoom()
{
    return 0.0f;
}

sg::Camera* ZOPlayArea::getPlayspaceCamForId(const std::string&)
{
    return nullptr;
}

void ZOPlayArea::setPlayspaceCamera(sg::Camera*) {}

void ZOPlayArea::refreshSpriteFade(sg::Node*, const sg::Vec3&, bool) {}

void ZOPlayArea::refreshSelection() {}

sg::Rect ZOPlayArea::screenRectForEntity(Entity*)
{
    return sg::Rect();
}

}  // namespace Vrn
