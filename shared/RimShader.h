#pragma once
// Rim light of character models: every own mesh drawn with "CharacterRim", whose "intensity"
// fades from 0.5 at 800 units from the camera to 0.2 at 2900 and beyond, with the model's
// opacity as "alpha". Main thread only.

#include "view/Model3DShader.h"

namespace Vrn {

class RimShader : public Model3DShader {
public:
    // Life on a model: "CharacterRim" on every own mesh.
    void attach(sg::Sprite3D* model) override;
    // White colour, "worldViewMat", "alpha" and "intensity" into the own program states.
    void bindUniforms(const sg::Mat4& transform) override;
    void drawPass(sg::Renderer*, const sg::Mat4&, uint32_t, bool, const sg::Rect&) override {}
    bool hasDrawPass() override { return false; }

    // The rim for a camera distance.
    static float intensityAt(float distance);
};

}  // namespace Vrn
