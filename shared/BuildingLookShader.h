#pragma once
// Base of the building looks (glow, locked, mix): a shader that swaps some of the model's
// materials, restores full opacity when attached, and before each draw marks the model's own
// meshes animated and writes its look into every mesh of the tree. Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "view/Model3DShader.h"

namespace sg {
class GLProgramState;
}

namespace Vrn {

class BuildingLookShader : public Model3DShader {
public:
    void drawPass(sg::Renderer*, const sg::Mat4&, uint32_t, bool, const sg::Rect&) override {}
    bool hasDrawPass() override { return false; }

protected:
    using Replacements = std::vector<std::pair<std::string, std::string>>;

    // Remembers the model, installs the replacements and sets opacity 1 (forced).
    void attachLook(sg::Sprite3D* model, const Replacements& replacements);
    // "u_animated" = 1 on the own meshes, then the look on every mesh of the tree.
    void bindLook(const std::function<void(sg::GLProgramState*)>& look);
};

}  // namespace Vrn
