#pragma once
// A program state that keeps the textures set on it alive for as long as it lives.

#include <string>
#include <vector>

#include "renderer/GLProgramState.h"

namespace Vrn {

class VrnProgramState : public sg::GLProgramState {
public:
    // A new autoreleased state bound to the program; null when it cannot be initialised.
    static VrnProgramState* create(sg::GLProgram* program);
    ~VrnProgramState() override;

    // Sets the uniform and retains the texture.
    void setUniformTexture(const std::string& name, sg::Texture2D* texture);
    const std::vector<sg::Texture2D*>& textures() const { return m_textures; }

private:
    std::vector<sg::Texture2D*> m_textures;
};

}  // namespace Vrn
