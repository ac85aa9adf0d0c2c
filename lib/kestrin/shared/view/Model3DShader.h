#pragma once
// A named shader of a model: it binds its uniform values into the model's meshes before the
// model draws, or draws a pass of its own after it. The game's rim, glow and outline shaders
// derive from it.

#include <string>
#include <unordered_map>

#include "math/Mat4.h"
#include "math/Rect.h"
#include "view/MaterialUniform.h"

namespace sg {
class Renderer;
class Sprite3D;
}  // namespace sg

namespace Vrn {

class Model3DShader {
public:
    virtual ~Model3DShader() = default;

    // Life on a model
    virtual void attach(sg::Sprite3D* model) { m_model = model; }
    // Pushes the stored values (all but textures) into every mesh of the model and of its 3D
    // sprites below it.
    virtual void bindUniforms(const sg::Mat4& transform);
    virtual void drawPass(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags, bool clipped,
                          const sg::Rect& clipRect) = 0;
    virtual bool hasDrawPass() = 0;

    // Values
    void setUniform(const std::string& name, const MaterialUniform& value) { m_uniforms[name] = value; }
    const std::unordered_map<std::string, MaterialUniform>& uniforms() const { return m_uniforms; }
    sg::Sprite3D* model() const { return m_model; }

protected:
    sg::Sprite3D* m_model = nullptr;
    std::unordered_map<std::string, MaterialUniform> m_uniforms;
};

}  // namespace Vrn
