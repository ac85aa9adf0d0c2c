#pragma once
// Glow of a building model: "LightMap" drawn as "BuildingGlow" with one glow intensity shared by every instance (the level cell animates it). Main thread only.

#include "BuildingLookShader.h"

namespace Vrn {

class BuildingGlowShader : public BuildingLookShader {
public:
    // Life on a model: the material replacements and opacity 1.
    void attach(sg::Sprite3D* model) override;
    // "u_animated" on the own meshes; the look's values on every mesh of the tree.
    void bindUniforms(const sg::Mat4& transform) override;

    // The glow intensity of all instances.
    static float& sharedIntensity();
};

}  // namespace Vrn
