#pragma once
// Blue-tinted look of a building: "LightMap" and "SimpleTexture" drawn as their colour-mix materials. Main thread only.

#include "view/Model3DShader.h"

namespace Vrn {

class BuildingMixShader : public Model3DShader {
public:
    // Life on a model: the material replacements and opacity 1 (forced).
    void attach(sg::Sprite3D* model) override;
    // "u_animated" on the own meshes; the look's values on every mesh of the tree.
    void bindUniforms(const sg::Mat4& transform) override;
    void drawPass(sg::Renderer*, const sg::Mat4&, uint32_t, bool, const sg::Rect&) override {}
    bool hasDrawPass() override { return false; }
};

}  // namespace Vrn
