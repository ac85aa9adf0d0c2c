#include "RimShader.h"

#include <algorithm>
#include <vector>

#include "2d/Camera.h"
#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "renderer/GLProgramState.h"
#include "view/MaterialFactory.h"
#include "view/Model3D.h"

namespace Vrn {
namespace {

constexpr float kNear = 800.0f;
constexpr float kFar = 2900.0f;
constexpr float kNearIntensity = 0.5f;
constexpr float kIntensityDrop = 0.3f;

}  // namespace

float RimShader::intensityAt(float distance)
{
    const float d = std::clamp(distance, kNear, kFar);
    return (d - kNear) / (kNear - kFar) * kIntensityDrop + kNearIntensity;
}

void RimShader::attach(sg::Sprite3D* model)
{
    Model3DShader::attach(model);
    if (!model) return;
    for (sg::Mesh* mesh : model->getMeshes()) MaterialFactory::instance().applyToMesh(mesh, "CharacterRim");
}

void RimShader::bindUniforms(const sg::Mat4& transform)
{
    if (!m_model) return;
    m_model->setColor(sg::Color3B(255, 255, 255));
    // The model's own state and those of its meshes, which the rim material replaced.
    std::vector<sg::GLProgramState*> states;
    if (sg::GLProgramState* own = m_model->getGLProgramState()) states.push_back(own);
    for (sg::Mesh* mesh : m_model->getMeshes())
        if (sg::GLProgramState* state = mesh->getGLProgramState()) states.push_back(state);
    if (states.empty()) return;

    sg::Camera* camera = sg::Camera::getVisitingCamera();
    const sg::Mat4 worldView = camera ? camera->currentViewMatrix() * transform : transform;
    auto* model = dynamic_cast<Model3D*>(m_model);
    const float opacity = model ? model->modelOpacity() : float(m_model->getDisplayedOpacity()) / 255.0f;
    const float intensity = intensityAt(model ? model->distanceToCamera() : kFar);
    for (sg::GLProgramState* state : states) {
        state->setUniformMat4("worldViewMat", worldView);
        state->setUniformFloat("alpha", opacity);
        state->setUniformFloat("intensity", intensity);
    }
}

}  // namespace Vrn
