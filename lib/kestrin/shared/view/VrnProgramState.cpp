#include "view/VrnProgramState.h"

#include "renderer/Texture2D.h"

namespace Vrn {

VrnProgramState* VrnProgramState::create(sg::GLProgram* program)
{
    auto* state = new VrnProgramState();
    if (!program || !state->init(program)) {
        delete state;
        return nullptr;
    }
    state->autorelease();
    return state;
}

VrnProgramState::~VrnProgramState()
{
    for (sg::Texture2D* texture : m_textures) texture->release();
}

void VrnProgramState::setUniformTexture(const std::string& name, sg::Texture2D* texture)
{
    if (!texture) return;
    sg::GLProgramState::setUniformTexture(name, texture);
    texture->retain();
    m_textures.push_back(texture);
}

}  // namespace Vrn
