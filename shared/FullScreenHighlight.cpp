#include "FullScreenHighlight.h"

#include <GLES2/gl2.h>

#include "base/Director.h"
#include "common/DLog.h"
#include "platform/linux/GLView.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"

namespace Vrn {

namespace {

// The quad's corners are device coordinates already.
const char* const kVertex = R"(
attribute vec4 a_position;
varying vec2 v_device;
void main()
{
    v_device = a_position.xy;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

const char* const kCircleFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform int u_shadeInside;
uniform vec2 u_origin;
uniform float u_width;
uniform float u_height;
uniform vec4 u_color;
varying vec2 v_device;
void main()
{
    // u_height / u_width is the screen's height over its width: the hole is round on screen.
    vec2 d = v_device - u_origin;
    d.y *= u_height / max(u_width, 0.00001);
    bool inside = length(d) <= u_width;
    float shade = (inside == (u_shadeInside != 0)) ? u_color.a : 0.0;
    gl_FragColor = vec4(u_color.rgb, shade);
}
)";

const char* const kRectFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform int u_shadeInside;
uniform vec2 u_origin;
uniform float u_width;
uniform float u_height;
uniform vec4 u_color;
varying vec2 v_device;
void main()
{
    vec2 d = abs(v_device - u_origin);
    bool inside = d.x <= u_width && d.y <= u_height;
    float shade = (inside == (u_shadeInside != 0)) ? u_color.a : 0.0;
    gl_FragColor = vec4(u_color.rgb, shade);
}
)";

constexpr float kShadeAlpha = 0.5f;

// The program under the name, made and cached on first use.
sg::GLProgram* programNamed(const char* name, const char* fragment)
{
    sg::GLProgramCache* cache = sg::GLProgramCache::getInstance();
    if (sg::GLProgram* cached = cache->getProgram(name)) return cached;
    auto* program = new (std::nothrow) sg::GLProgram();
    if (!program) return nullptr;
    if (!program->initWithByteArrays(kVertex, fragment) || !program->link()) {
        program->release();
        VRN_LOG_ERROR("Failed to build the shader program %s", name);
        return nullptr;
    }
    program->updateUniforms();
    cache->addGLProgram(program, name);
    program->release();
    return program;
}

}  // namespace

sg::Size FullScreenHighlight::designSize()
{
    sg::Director* director = sg::Director::getInstance();
    if (sg::GLView* view = director->getGLView()) return view->getDesignSize();
    return director->getWindowSize();
}

const char* const FullScreenHighlight::kCircleProgram = "HighlightCircle";
const char* const FullScreenHighlight::kRectProgram = "HighlightRect";

FullScreenHighlight::Type FullScreenHighlight::parseType(const std::string& name)
{
    if (name == "rect") return Type::Rect;
    if (name == "circle") return Type::Circle;
    VRN_FAIL("Failed to parse highlight type. [type=%s]", name.c_str());
    return Type::Circle;
}

FullScreenHighlight* FullScreenHighlight::create(const Params& params, sg::Node* follow)
{
    auto* highlight = new (std::nothrow) FullScreenHighlight(params, follow);
    if (!highlight) return nullptr;
    if (!highlight->init() || !highlight->initProgram()) {
        delete highlight;
        return nullptr;
    }
    highlight->autorelease();
    return highlight;
}

FullScreenHighlight::FullScreenHighlight(const Params& params, sg::Node* follow) : m_params(params), m_follow(follow)
{
    m_command.label = "FSHighlight";
    const sg::Color4B white(255, 255, 255, 255);
    m_quad.tl = {sg::Vec3(-1.0f, 1.0f, 0.0f), white, {0.0f, 0.0f}};
    m_quad.bl = {sg::Vec3(-1.0f, -1.0f, 0.0f), white, {0.0f, 1.0f}};
    m_quad.tr = {sg::Vec3(1.0f, 1.0f, 0.0f), white, {1.0f, 0.0f}};
    m_quad.br = {sg::Vec3(1.0f, -1.0f, 0.0f), white, {1.0f, 1.0f}};
}

FullScreenHighlight::~FullScreenHighlight() = default;

bool FullScreenHighlight::initProgram()
{
    const bool circle = m_params.type == Type::Circle;
    sg::GLProgram* program =
        circle ? programNamed(kCircleProgram, kCircleFragment) : programNamed(kRectProgram, kRectFragment);
    if (!program) return false;
    setGLProgramState(sg::GLProgramState::create(program));
    applyUniforms();
    return true;
}

void FullScreenHighlight::applyUniforms()
{
    sg::GLProgramState* state = getGLProgramState();
    if (!state) return;
    state->setUniformInt("u_shadeInside", 0);
    state->setUniformVec2("u_origin", m_params.origin);
    state->setUniformFloat("u_width", m_params.width);
    state->setUniformFloat("u_height", m_params.height);
    state->setUniformVec4("u_color", sg::Vec4(m_params.color.x, m_params.color.y, m_params.color.z, kShadeAlpha));
}

void FullScreenHighlight::followNode()
{
    if (!m_follow) return;
    const sg::Size screen = designSize();
    if (screen.width <= 0.0f || screen.height <= 0.0f) return;
    const sg::Size& size = m_follow->getContentSize();
    sg::Vec2 point = m_follow->nodePointToWorldSpace(sg::Vec2(0.0f, 0.0f));
    const bool circle = m_params.type == Type::Circle;
    if (circle) point += sg::Vec2(size.width * 0.5f, size.height * 0.5f);
    m_params.origin = sg::Vec2(point.x / screen.width * 2.0f - 1.0f, point.y / screen.height * 2.0f - 1.0f);
    m_params.width = size.width * 2.0f / screen.width;
    m_params.height = circle ? m_params.width * screen.height / screen.width : size.height * 2.0f / screen.height;
}

void FullScreenHighlight::draw(sg::Renderer* renderer, const sg::Mat4&, uint32_t flags)
{
    if (m_follow) followNode();
    applyUniforms();
    m_command.init(getGlobalOrder(), 0, getGLProgramState(), sg::BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, &m_quad,
                   1, sg::Mat4::IDENTITY, flags);
    renderer->addCommand(&m_command);
}

}  // namespace Vrn
