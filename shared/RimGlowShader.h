#pragma once
// Glowing rim of character models: "SimpleTexture" drawn as "CharacterWithGlow", with one glow
// intensity shared by every instance (the level-up screen animates it). Main thread only.

#include "view/Model3DShader.h"

namespace Vrn {

class RimGlowShader : public Model3DShader {
public:
    // Life on a model: the shared intensity to 1 and the glow material replacement.
    void attach(sg::Sprite3D* model) override;
    // "worldViewMat", "alpha" and "u_intensity" on every own mesh with a program state.
    void bindUniforms(const sg::Mat4& transform) override;
    void drawPass(sg::Renderer*, const sg::Mat4&, uint32_t, bool, const sg::Rect&) override {}
    bool hasDrawPass() override { return false; }

    // The glow intensity of all instances.
    static float& sharedIntensity();
};

}  // namespace Vrn
