#include "view/Model3DShader.h"

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "renderer/GLProgramState.h"
#include "view/Model3DMeshes.h"

namespace Vrn {

void Model3DShader::bindUniforms(const sg::Mat4&)
{
    if (!m_model) return;
    const Model3DMeshes::ByName groups = Model3DMeshes::byName(m_model);
    for (const auto& [name, uniform] : m_uniforms) {
        for (const auto& [meshName, meshes] : groups) {
            for (sg::Mesh* mesh : meshes) {
                sg::GLProgramState* state = mesh->getGLProgramState();
                if (!state) continue;
                switch (uniform.kind) {
                case MaterialUniform::Int: state->setUniformInt(name, uniform.intValue); break;
                case MaterialUniform::Float: state->setUniformFloat(name, uniform.floatValue); break;
                case MaterialUniform::Vector2: state->setUniformVec2(name, sg::Vec2(uniform.vec.x, uniform.vec.y)); break;
                case MaterialUniform::Vector3:
                    state->setUniformVec3(name, sg::Vec3(uniform.vec.x, uniform.vec.y, uniform.vec.z));
                    break;
                case MaterialUniform::Vector4: state->setUniformVec4(name, uniform.vec); break;
                case MaterialUniform::Texture: break;  // textures are the subclasses' business
                }
            }
        }
    }
}

}  // namespace Vrn
