#include "view/Model3DShader.h"

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "renderer/GLProgramState.h"
#include "view/MaterialInfo.h"
#include "view/Model3DMeshes.h"

namespace Vrn {

void Model3DShader::bindUniforms(const sg::Mat4&)
{
    if (!m_model) return;
    const Model3DMeshes::ByName groups = Model3DMeshes::byName(m_model);
    for (const auto& [name, uniform] : m_uniforms) {
        for (const auto& [meshName, meshes] : groups) {
            for (sg::Mesh* mesh : meshes) {
                if (sg::GLProgramState* state = mesh->getGLProgramState())
                    MaterialInfo::setValueUniform(state, name, uniform);  // textures are the subclasses' business
            }
        }
    }
}

}  // namespace Vrn
