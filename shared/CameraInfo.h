#pragma once
// A named 3D camera of the table "CameraInfo" (CameraManager): the camera class to make and its
// projection, zoom, snap and fade values. Zoom values are the campus distance factor.

#include <string>

namespace Vrn {

class JsonMap;

struct CameraInfo {
    // Reads the keys in field order; missing keys keep the defaults. The snap range defaults to
    // the zoom range just read, and fadeFactor is raised to fadeDistance.
    void initFromJson(const JsonMap& record);

    // Camera class: "ArcBall" or "CutScene", compared exactly.
    std::string className;
    // Perspective: vertical field of view in degrees, clip distances in world units.
    float fov = 25.0f;
    float nearPlane = 200.0f;
    float farPlane = 80200.0f;
    // Zoom and snap ranges.
    float minZoom = 22.0f;
    float maxZoom = 180.0f;
    float minSnap = 22.0f;
    float maxSnap = 180.0f;
    // Sprites nearer than fadeDistance fade to distance / fadeFactor; 0 or less turns fading off.
    float fadeDistance = 100.0f;
    float fadeFactor = 120.0f;
};

}  // namespace Vrn
