#include "view/ProgressLinear.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <string>

#include "2d/ActionInterval.h"
#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "common/Scene/EngineActions.h"
#include "core/FileCacheManager.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "view/ShaderFactory.h"
#include "view/ViewNotes.h"

namespace Vrn {
namespace {

constexpr const char* kShaderId = "ProgressLinear";

// The program of the bar's shader, made by the shader factory from its two files.
sg::GLProgram* progressProgram()
{
    return ShaderFactory::instance().shaderFor(kShaderId, "ProgressLinear.sg.vert", "ProgressLinear.sg.frag")->program();
}

}  // namespace

ProgressLinear::ProgressLinear()
{
    Notif::NC<Notif::Generic>::instance().subscribe<ReloadShaders>(
        LifetimeCallback<void()>([](ProgressLinear& self) { self.applyShader(); }, *this));
}

scene_ptr<ProgressLinear> ProgressLinear::create(const char* image)
{
    auto* bar = new ProgressLinear();
    bar->autorelease();
    scene_ptr<ProgressLinear> held(bar);
    if (!bar->initWithFile(image)) return nullptr;
    return held;
}

scene_ptr<ProgressLinear> ProgressLinear::createFromJson(const JsonMap& json)
{
    scene_ptr<ProgressLinear> bar = create(json.getString("image").c_str());
    if (bar) bar->loadJson(json, false);
    return bar;
}

bool ProgressLinear::initWithFile(const char* image)
{
    setSizingStyle(SpriteFill);
    const bool made = initWithImage(
        image ? image : "",
        [this](const std::string&, bool loaded) {
            if (loaded) applyPercentage();
        },
        0, "invisible.png");
    applyShader();
    return made;
}

void ProgressLinear::applyShader()
{
    sg::GLProgram* program = progressProgram();
    if (!program) return;
    setGLProgramState(sg::GLProgramState::create(program));
    setBlend(sg::BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    sg::GLProgramState* state = getGLProgramState();
    state->setUniformInt("u_direction", m_direction);
    updateSizeUniform();
    state->setUniformFloat("u_percentage", m_percentage / 100.0f);
    setColor(getColor());
}

void ProgressLinear::applyPercentage()
{
    if (sg::GLProgramState* state = getGLProgramState()) state->setUniformFloat("u_percentage", m_percentage / 100.0f);
}

void ProgressLinear::setTargetPercent(float percent)
{
    m_percentage = percent;
    applyPercentage();
}

void ProgressLinear::setDirection(int direction)
{
    m_direction = direction;
    if (sg::GLProgramState* state = getGLProgramState()) state->setUniformInt("u_direction", direction);
}

void ProgressLinear::updateSizeUniform()
{
    if (sg::GLProgramState* state = getGLProgramState()) {
        const sg::Size& size = getContentSize();
        state->setUniformVec2("u_size", sg::Vec2(size.width, size.height));
    }
}

void ProgressLinear::loadJson(const JsonMap& json, bool forceSync)
{
    Sprite::loadJson(json, forceSync);
    const std::string& direction = json.getString("progress-direction");
    if (direction == "left") setDirection(1);
    else if (direction == "up") setDirection(2);
    else if (direction == "down") setDirection(3);
    setTargetPercent(std::clamp(json.getFloatOr("progress-percent", 0.0f), 0.0f, 100.0f));
}

void ProgressLinear::setLayoutWidth(float width)
{
    Sprite::setLayoutWidth(width);
    updateSizeUniform();
}

void ProgressLinear::setLayoutHeight(float height)
{
    Sprite::setLayoutHeight(height);
    updateSizeUniform();
}

void ProgressLinear::setLayoutSize(float width, float height)
{
    Sprite::setLayoutSize(width, height);
    updateSizeUniform();
}

void ProgressLinear::draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags)
{
    if (sg::GLProgramState* state = getGLProgramState()) {
        state->setUniformMat4("u_inverseMV", transform.getInversed());
        const sg::Color3B& c = getDisplayedColor();
        if (sg::GLProgram* program = state->getGLProgram()) {
            const int32_t location = program->getBuiltinUniformLocation(sg::GLProgram::UNIFORM_U_COLOR);
            if (location >= 0)
                state->setUniformVec4(location, sg::Vec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f,
                                                         getDisplayedOpacity() / 255.0f));
        }
    }
    Sprite::draw(renderer, transform, flags);
}

void ProgressLinear::setPercentage(float percent, bool animate, bool fromCurrent, float duration, bool wrap,
                                   sg::FiniteTimeAction* then)
{
    if (!animate) {
        setTargetPercent(percent);
        return;
    }
    const float start = fromCurrent ? m_percentage : 0.0f;
    auto setter = [this](float value) { setTargetPercent(value); };
    sg::FiniteTimeAction* action = nullptr;
    if (percent < start && wrap) {
        const float total = 100.0f - start + percent;
        auto* toFull = ChangeFloatTo::create(duration * (100.0f - start) / total, 100.0f, [start] { return start; }, setter);
        auto* fromEmpty = ChangeFloatTo::create(duration * percent / total, percent, [] { return 0.0f; }, setter);
        action = sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{toFull, fromEmpty});
    } else {
        action = ChangeFloatTo::create(duration, percent, [start] { return start; }, setter);
    }
    if (then) action = sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{action, then});
    runNodeAction(action);
}

}  // namespace Vrn
