#pragma once
// Grey look of a building shown as locked: "LightMap" drawn as "LightMapColor" mixed 0.8 toward grey. Main thread only.

#include "BuildingLookShader.h"

namespace Vrn {

class BuildingLockedShader : public BuildingLookShader {
public:
    // Life on a model: the material replacements and opacity 1.
    void attach(sg::Sprite3D* model) override;
    // "u_animated" on the own meshes; the look's values on every mesh of the tree.
    void bindUniforms(const sg::Mat4& transform) override;
};

}  // namespace Vrn
