#include "3d/MeshCommand.h"

#include <GLES2/gl2.h>
#include <xxhash.h>

#include <cstring>

#include "base/Director.h"
#include "platform/linux/GLView.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace sg {

MeshCommand::MeshCommand(Ref* owner) : RenderCommand(owner) { kind = Mesh; }

MeshCommand::~MeshCommand() {
    if (vertexArray) {
        GL::bindVAO(0);
        if (auto deleteArrays = GLExt::deleteVertexArrays()) deleteArrays(1, &vertexArray);
        vertexArray = 0;
    }
}

void MeshCommand::init(float order, uint32_t texture, GLProgramState* state, const BlendFunc& blend, uint32_t vbo,
                       uint32_t ibo, uint32_t primitiveType, uint32_t format, int64_t count, const Mat4& transform,
                       uint32_t flags) {
    RenderCommand::init(order, transform, flags);
    textureId = texture;
    programState = state;
    blendFunc = blend;
    vertexBuffer = vbo;
    indexBuffer = ibo;
    primitive = primitiveType;
    indexFormat = format;
    indexCount = count;
    modelView = transform;
    if (render3DMode != Always2D) is3D = true;
}

void MeshCommand::genMaterialId(uint32_t texture, GLProgramState* state, uint32_t vbo, uint32_t ibo,
                                const BlendFunc& blend) {
    uint8_t bytes[28];
    const uint64_t identity = reinterpret_cast<uintptr_t>(state);
    std::memcpy(bytes, &texture, 4);
    std::memcpy(bytes + 4, &identity, 8);
    std::memcpy(bytes + 12, &vbo, 4);
    std::memcpy(bytes + 16, &ibo, 4);
    std::memcpy(bytes + 20, &blend.src, 4);
    std::memcpy(bytes + 24, &blend.dst, 4);
    materialId = XXH32(bytes, sizeof bytes, 0);
}

void MeshCommand::setScissorRect(const Rect& rect) {
    scissorBox[0] = rect.origin.x;
    scissorBox[1] = rect.origin.y;
    scissorBox[2] = rect.size.width;
    scissorBox[3] = rect.size.height;
}

void MeshCommand::setTransparent(bool value) {
    transparent = value;
    skipBatching = value;
    if (value && !depthWriteExplicit) depthWriteEnabled = false;
}

void MeshCommand::applyRenderState() {
    savedCullFace = glIsEnabled(GL_CULL_FACE);
    savedDepthTest = glIsEnabled(GL_DEPTH_TEST);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    savedDepthWrite = mask != GL_FALSE;
    GLint mode = GL_BACK;
    glGetIntegerv(GL_CULL_FACE_MODE, &mode);
    savedCullFaceMode = mode;

    if (cullFaceEnabled != savedCullFace) (cullFaceEnabled ? glEnable : glDisable)(GL_CULL_FACE);
    if (static_cast<int32_t>(cullFace) != savedCullFaceMode) glCullFace(cullFace);
    if (depthTestEnabled != savedDepthTest) (depthTestEnabled ? glEnable : glDisable)(GL_DEPTH_TEST);
    if (depthWriteEnabled != savedDepthWrite) glDepthMask(depthWriteEnabled ? GL_TRUE : GL_FALSE);

    savedStencil = glIsEnabled(GL_STENCIL_TEST);
    if (stencilEnabled != savedStencil) {
        (stencilEnabled ? glEnable : glDisable)(GL_STENCIL_TEST);
        if (stencilEnabled) glStencilMask(0xFF);
    }
    if (stencilEnabled) {
        glStencilFunc(stencilFunc, stencilRef, stencilMask);
        glStencilOp(stencilFailOp, stencilDepthFailOp, stencilPassOp);
    }

    savedPolygonOffset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    const bool offset = polygonOffsetFactor != 0.0 || polygonOffsetUnits != 0.0;
    if (offset != savedPolygonOffset) (offset ? glEnable : glDisable)(GL_POLYGON_OFFSET_FILL);
    if (offset) glPolygonOffset(static_cast<float>(polygonOffsetFactor), static_cast<float>(polygonOffsetUnits));
}

void MeshCommand::restoreRenderState() {
    if (cullFaceEnabled != savedCullFace) (savedCullFace ? glEnable : glDisable)(GL_CULL_FACE);
    if (static_cast<int32_t>(cullFace) != savedCullFaceMode) glCullFace(static_cast<GLenum>(savedCullFaceMode));
    if (depthTestEnabled != savedDepthTest) (savedDepthTest ? glEnable : glDisable)(GL_DEPTH_TEST);
    if (depthWriteEnabled != savedDepthWrite) glDepthMask(savedDepthWrite ? GL_TRUE : GL_FALSE);
    const bool offset = polygonOffsetFactor != 0.0 || polygonOffsetUnits != 0.0;
    if (offset != savedPolygonOffset) (savedPolygonOffset ? glEnable : glDisable)(GL_POLYGON_OFFSET_FILL);
    if (stencilEnabled != savedStencil) (savedStencil ? glEnable : glDisable)(GL_STENCIL_TEST);
}

void MeshCommand::enterScissor() {
    scissorWasOn_ = glIsEnabled(GL_SCISSOR_TEST);
    if (useScissor) {
        if (!scissorWasOn_) glEnable(GL_SCISSOR_TEST);
        if (GLView* view = Director::getInstance()->getGLView())
            view->applyScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    } else if (scissorWasOn_) {
        glDisable(GL_SCISSOR_TEST);
    }
}

void MeshCommand::leaveScissor() {
    if (useScissor && !scissorWasOn_) glDisable(GL_SCISSOR_TEST);
    else if (!useScissor && scissorWasOn_) glEnable(GL_SCISSOR_TEST);
}

void MeshCommand::setColorAndPalette() {
    GLProgram* program = programState->getGLProgram();
    const int32_t colorLocation = program->getUniformLocation("u_color");
    programState->setUniformVec4(colorLocation, displayColor);
    if (matrixPaletteSize != 0 && matrixPalette) {
        const int32_t location = program->getUniformLocation("u_matrixPalette");
        const Vec4* palette = matrixPalette;
        const int32_t size = matrixPaletteSize;
        programState->setUniformCallback(location, [location, palette, size](GLProgram*, const Uniform*) {
            glUniform4fv(location, size, reinterpret_cast<const float*>(palette));
        });
    }
}

void MeshCommand::buildVertexArray() {
    auto genArrays = GLExt::genVertexArrays();
    if (!genArrays) return;
    if (vertexArray) {
        if (auto deleteArrays = GLExt::deleteVertexArrays()) deleteArrays(1, &vertexArray);
        vertexArray = 0;
    }
    genArrays(1, &vertexArray);
    GL::bindVAO(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const uint32_t flags = programState->getVertexAttribsFlags();
    for (uint32_t i = 0; i < 32; ++i)
        if (flags & (1u << i)) glEnableVertexAttribArray(i);
    programState->applyAttributes(false);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void MeshCommand::preBatchDraw() {
    GL::bindTexture2D(textureId);
    GL::blendFunc(blendFunc.src, blendFunc.dst);
    if (!vertexArray && GLExt::genVertexArrays()) buildVertexArray();
    if (vertexArray) {
        GL::bindVAO(vertexArray);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        programState->applyAttributes(true);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    }
}

void MeshCommand::draw() {
    glDrawElements(primitive, static_cast<GLsizei>(indexCount), indexFormat, nullptr);
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(static_cast<uint64_t>(indexCount));
    }
}

void MeshCommand::batchDraw() {
    enterScissor();
    applyRenderState();
    setColorAndPalette();
    programState->applyGLProgram(modelView);
    programState->applyUniforms();
    draw();
    leaveScissor();
}

void MeshCommand::postBatchDraw() {
    restoreRenderState();
    if (vertexArray) {
        GL::bindVAO(0);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
}

void MeshCommand::execute() {
    enterScissor();
    applyRenderState();
    GL::bindTexture2D(textureId);
    GL::blendFunc(blendFunc.src, blendFunc.dst);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    setColorAndPalette();
    programState->apply(modelView);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    draw();
    restoreRenderState();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    leaveScissor();
}

}  // namespace sg
