#include "OutlineCommand.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "2d/Camera.h"
#include "3d/Mesh.h"
#include "3d/Skeleton3D.h"
#include "common/DLog.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "view/MaterialInfo.h"
#include "view/ShaderFactory.h"

namespace Vrn {
namespace {

// Flag of the cameras whose outlines use the long depth range.
constexpr uint16_t kLongRangeCameraFlag = 4;
constexpr float kNearDepth = 800.0f;
constexpr float kFarDepth = 6000.0f;
constexpr float kLongRangeFarDepth = 100000.0f;
constexpr float kMinSize = 0.5f;
constexpr float kSizeRange = 6.5f;
const sg::BlendFunc kAlphaBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

sg::GLProgram* highlightProgram()
{
    ShaderFactory& shaders = ShaderFactory::instance();
    if (!shaders.hasConfig("Highlight")) return nullptr;
    ShaderInfo* info = shaders.getConfig("Highlight");
    return info ? info->program() : nullptr;
}

uint32_t textureName(const sg::Mesh* mesh)
{
    return mesh->getTexture() ? mesh->getTexture()->getName() : 0;
}

}  // namespace

OutlineCommand::OutlineCommand(sg::Mesh* mesh) : m_mesh(mesh), m_command(mesh)
{
    sg::GLProgram* program = highlightProgram();
    if (!program) VRN_FAIL("invalid program");
    m_programState = sg::GLProgramState::create(program);
    if (!m_programState) VRN_FAIL("invalid program");
    MaterialInfo::bindVertexAttributes(mesh, m_programState);
    setColor(0, 0, 0, 255);
    m_outlineSizeLocation = program->getUniformLocation("u_outlineSize");
    m_command.genMaterialId(textureName(mesh), m_programState, mesh->getVertexBufferName(), mesh->getIndexBufferName(),
                            kAlphaBlend);
    m_command.setCullFaceEnabled(true);
    m_command.setCullFace(GL_FRONT);
    m_command.setDepthTest(true);
    m_mesh->retain();
    m_programState->retain();
}

OutlineCommand::~OutlineCommand()
{
    m_programState->release();
    m_mesh->release();
}

void OutlineCommand::setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    m_programState->setUniformVec4("color", sg::Vec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f));
}

float OutlineCommand::sizeForDepth(float depth, uint16_t cameraFlag)
{
    const float far = cameraFlag == kLongRangeCameraFlag ? kLongRangeFarDepth : kFarDepth;
    return (std::max(std::min(far, depth), kNearDepth) - kNearDepth) / (far - kNearDepth) * kSizeRange + kMinSize;
}

void OutlineCommand::draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags, bool clipped,
                          const sg::Rect& clipRect)
{
    sg::Camera* camera = sg::Camera::getVisitingCamera();
    const uint16_t cameraFlag = camera ? camera->getCameraFlag() : 0;
    if (cameraFlag == kLongRangeCameraFlag) m_command.setPolygonOffset(0.0f, 0.0f);

    m_command.init(m_globalOrder, textureName(m_mesh), m_programState, kAlphaBlend, m_mesh->getVertexBufferName(),
                   m_mesh->getIndexBufferName(), m_mesh->getPrimitiveType(), m_mesh->getIndexFormat(),
                   m_mesh->getIndexCount(), transform, flags);
    m_command.setScissorEnabled(clipped);
    if (clipped) m_command.setScissorRect(clipRect);

    const float size = m_sizeOverride ? *m_sizeOverride : sizeForDepth(m_command.depth, cameraFlag);
    m_programState->setUniformFloat(m_outlineSizeLocation, size);

    if (sg::MeshSkin* skin = m_mesh->getSkin()) {
        m_command.matrixPaletteSize = skin->getMatrixPaletteSize();
        m_command.matrixPalette = skin->getMatrixPalette();
    } else {
        m_command.matrixPaletteSize = 0;
        m_command.matrixPalette = nullptr;
    }
    m_command.setDepthWrite(true);
    m_command.setDepthTest(true);

    // Only where nothing wrote the stencil (heads, floor cut-outs).
    m_command.setStencil(GL_EQUAL, 0, 0xFF, GL_KEEP, GL_KEEP, GL_KEEP);
    renderer->addCommand(&m_command);
}

}  // namespace Vrn
