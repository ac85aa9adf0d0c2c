#include "view/ShaderFactory.h"

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "renderer/Texture2D.h"
#include "view/MaterialInfo.h"
#include "view/VrnProgramState.h"

namespace Vrn {

ShaderFactory& ShaderFactory::instance()
{
    static ShaderFactory factory;
    return factory;
}

const ShaderInfo& ShaderFactory::densityShader()
{
    static const ShaderInfo shader("densityShader", "Density.sg.vert", "Density.sg.frag");
    return shader;
}

bool ShaderFactory::hasConfig(const std::string& id)
{
    return m_cache.count(id) > 0 || m_adHoc.count(id) > 0 || ConfigObjectFactory::hasConfig(id);
}

ShaderInfo* ShaderFactory::getConfig(const std::string& id)
{
    if (m_cache.count(id) || ConfigObjectFactory::hasConfig(id)) return ConfigObjectFactory::getConfig(id);
    if (const auto it = m_adHoc.find(id); it != m_adHoc.end()) return it->second.get();
    return ConfigObjectFactory::getConfig(id);
}

std::shared_ptr<ShaderInfo> ShaderFactory::shaderFor(const std::string& id, const std::string& vertexShader,
                                                     const std::string& fragmentShader)
{
    if (const auto it = m_cache.find(id); it != m_cache.end()) return it->second;
    if (const auto it = m_adHoc.find(id); it != m_adHoc.end()) return it->second;
    auto shader = std::make_shared<ShaderInfo>(id, vertexShader, fragmentShader);
    m_adHoc.emplace(id, shader);
    return shader;
}

void ShaderFactory::reload()
{
    m_cache.clear();
    ConfigObjectFactory::reload();
    for (auto& [id, shader] : m_adHoc) {
        m_cache[id] = shader;
        m_ids.insert(id);
    }
    m_adHoc.clear();
}

void ShaderFactory::applyDensityShader(sg::Node* node, bool useFirstTexture, bool transparent)
{
    if (!node) return;
    auto* sprite = dynamic_cast<sg::Sprite3D*>(node);
    sg::GLProgram* program = sprite && sprite->getMeshCount() > 0 ? densityShader().program() : nullptr;
    if (sprite && program) {
        for (sg::Mesh* mesh : sprite->getMeshes()) {
            VrnProgramState* state = VrnProgramState::create(program);
            if (!state) break;
            state->setUniformInt("u_animated", mesh->getSkin() ? 1 : 0);
            MaterialInfo::bindVertexAttributes(mesh, state);
            sg::Texture2D* chosen = mesh->getTexture();
            auto* current = dynamic_cast<VrnProgramState*>(mesh->getGLProgramState());
            if (current && current->textures().size() >= 2) {
                sg::Texture2D* first = current->textures()[0];
                sg::Texture2D* second = current->textures()[1];
                state->setUniformTexture("SG_Texture0", first);
                state->setUniformTexture("SG_Texture1", second);
                chosen = useFirstTexture ? first : second;
            }
            if (chosen) {
                state->setUniformTexture("tex", chosen);
                state->setUniformVec2("u_texture_size", sg::Vec2(float(chosen->getPixelsWide()), float(chosen->getPixelsHigh())));
                state->setUniformInt("u_hasMipmaps", chosen->hasMipmaps() ? 1 : 0);
            } else {
                state->setUniformVec2("u_texture_size", sg::Vec2(1.0f, 1.0f));
                state->setUniformInt("u_hasMipmaps", 0);
            }
            mesh->setGLProgramState(state);
            mesh->setTransparent(transparent);
        }
    }
    for (sg::Node* child : std::vector<sg::Node*>(node->getChildNodesConst())) applyDensityShader(child, useFirstTexture, transparent);
}

}  // namespace Vrn
