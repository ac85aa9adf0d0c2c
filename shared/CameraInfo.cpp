#include "CameraInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void CameraInfo::initFromJson(const JsonMap& record)
{
    className = record.getStringOr("class", className);
    fov = record.getFloatOr("fov", fov);
    nearPlane = record.getFloatOr("nearPlane", nearPlane);
    farPlane = record.getFloatOr("farPlane", farPlane);
    minZoom = record.getFloatOr("minZoom", minZoom);
    maxZoom = record.getFloatOr("maxZoom", maxZoom);
    minSnap = record.getFloatOr("minSnap", minZoom);
    maxSnap = record.getFloatOr("maxSnap", maxZoom);
    fadeDistance = record.getFloatOr("fadeDistance", fadeDistance);
    fadeFactor = record.getFloatOr("fadeFactor", fadeFactor);
    if (fadeFactor < fadeDistance) fadeFactor = fadeDistance;
}

}  // namespace Vrn
