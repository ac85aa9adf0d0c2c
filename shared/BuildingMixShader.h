#pragma once
// Blue-tinted look of a building: "LightMap" and "SimpleTexture" drawn as their colour-mix materials. Main thread only.

#include "BuildingLookShader.h"

namespace Vrn {

class BuildingMixShader : public BuildingLookShader {
public:
    // Life on a model: the material replacements and opacity 1.
    void attach(sg::Sprite3D* model) override;
    // "u_animated" on the own meshes; the look's values on every mesh of the tree.
    void bindUniforms(const sg::Mat4& transform) override;
};

}  // namespace Vrn
