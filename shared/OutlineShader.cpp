#include "OutlineShader.h"

#include "2d/Camera.h"
#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "OutlineCommand.h"
#include "common/Notif/NC.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "view/Model3D.h"
#include "view/ViewNotes.h"

namespace Vrn {
namespace {

// Below every model: no floor cut while nothing asks for one.
constexpr float kNoFloor = -99999.0f;

}  // namespace

OutlineShader::OutlineShader()
{
    Notif::NC<Notif::Generic>::instance().subscribe<ReloadShaders>(LifetimeCallback<void()>(
        [](OutlineShader& self) {
            if (self.m_model) self.attach(self.m_model);
        },
        *this));
}

OutlineShader::~OutlineShader()
{
    m_lifetime.release();
}

void OutlineShader::attach(sg::Sprite3D* model)
{
    Model3DShader::attach(model);
    m_commands.clear();
    if (!model) return;
    for (sg::Mesh* mesh : model->getMeshes()) {
        if (mesh->isTransparent() || m_excluded.count(mesh->getName())) continue;
        m_commands.push_back(std::make_shared<OutlineCommand>(mesh));
    }
    MaterialUniform floor;
    floor.kind = MaterialUniform::Float;
    floor.floatValue = kNoFloor;
    setUniform("u_minY", floor);
    if (m_commands.empty()) return;
    sg::GLProgram* program = m_commands.front()->programState()->getGLProgram();
    m_worldMatrixLocation = program->getUniformLocation("WMatrix");
    m_viewProjectionLocation = program->getUniformLocation("VPMatrix");
    m_minYLocation = program->getUniformLocation("u_minY");
}

void OutlineShader::setExcludedMeshes(sg::Sprite3D* model, const std::set<std::string>& names)
{
    m_excluded = names;
    attach(model);
}

float OutlineShader::modelOpacity() const
{
    if (auto* model = dynamic_cast<Model3D*>(m_model)) return model->modelOpacity();
    return m_model ? float(m_model->getDisplayedOpacity()) / 255.0f : 1.0f;
}

void OutlineShader::bindUniforms(const sg::Mat4& transform)
{
    sg::Camera* camera = sg::Camera::getVisitingCamera();
    const sg::Mat4 viewProjection = camera ? camera->currentViewProjection() : sg::Mat4();
    const float opacity = modelOpacity();
    float minY = kNoFloor;
    if (const auto it = uniforms().find("u_minY"); it != uniforms().end()) minY = it->second.floatValue;
    for (const auto& command : m_commands) {
        sg::GLProgramState* state = command->programState();
        state->setUniformMat4(m_worldMatrixLocation, transform);
        state->setUniformMat4(m_viewProjectionLocation, viewProjection);
        state->setUniformFloat(state->getGLProgram()->getBuiltinUniformLocation(sg::GLProgram::UNIFORM_ALPHA), opacity);
        state->setUniformFloat(m_minYLocation, minY);
        command->setTransparent(opacity < 1.0f);
    }
}

void OutlineShader::drawPass(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags, bool clipped,
                             const sg::Rect& clipRect)
{
    bindUniforms(transform);
    const float order = m_model ? m_model->getGlobalOrder() : 0.0f;
    for (const auto& command : m_commands) {
        command->setGlobalOrder(order);
        command->draw(renderer, transform, flags, clipped, clipRect);
    }
}

void OutlineShader::setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    for (const auto& command : m_commands) command->setColor(r, g, b, a);
}

void OutlineShader::setSizeOverride(std::optional<float> size)
{
    for (const auto& command : m_commands) command->setSizeOverride(size);
}

}  // namespace Vrn
