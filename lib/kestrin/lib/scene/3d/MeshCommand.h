#pragma once
// Draws one indexed mesh with a render state of its own (culling, depth, polygon offset,
// stencil, scissor) and puts back what it changed. The renderer batches consecutive commands of
// one material: pre-batch binds, batch draws, post-batch restores.

#include <cstdint>

#include "math/Mat4.h"
#include "math/Rect.h"
#include "math/Vec4.h"
#include "renderer/QuadTypes.h"
#include "renderer/RenderCommand.h"

namespace sg {

class GLProgramState;

class MeshCommand : public RenderCommand {
public:
    explicit MeshCommand(Ref* owner = nullptr);
    ~MeshCommand() override;
    MeshCommand(const MeshCommand&) = delete;
    MeshCommand& operator=(const MeshCommand&) = delete;

    void init(float globalOrder, uint32_t textureId, GLProgramState* programState, const BlendFunc& blendFunc,
              uint32_t vertexBuffer, uint32_t indexBuffer, uint32_t primitive, uint32_t indexFormat,
              int64_t indexCount, const Mat4& transform, uint32_t flags);
    void genMaterialId(uint32_t textureId, GLProgramState* programState, uint32_t vertexBuffer, uint32_t indexBuffer,
                       const BlendFunc& blendFunc);

    void setCullFaceEnabled(bool enabled) { cullFaceEnabled = enabled; }
    void setCullFace(uint32_t face) { cullFace = face; }
    void setDepthTest(bool enabled) { depthTestEnabled = enabled; }
    void setDepthWrite(bool enabled) {
        depthWriteEnabled = enabled;
        depthWriteExplicit = enabled;
    }
    void setDisplayColor(const Vec4& color) { displayColor = color; }
    void setPolygonOffset(float factor, float units) {
        polygonOffsetFactor = factor;
        polygonOffsetUnits = units;
    }
    void setPolygonOffsetPair(double factor, double units) {
        polygonOffsetFactor = factor;
        polygonOffsetUnits = units;
    }
    // Turns the stencil test on with the function, reference, mask and the operations on stencil
    // fail, depth fail and depth pass.
    void setStencil(uint32_t func, int32_t ref, uint32_t mask, uint32_t failOp, uint32_t depthFailOp, uint32_t passOp) {
        stencilEnabled = true;
        stencilFunc = func;
        stencilRef = ref;
        stencilMask = mask;
        stencilFailOp = failOp;
        stencilDepthFailOp = depthFailOp;
        stencilPassOp = passOp;
    }
    void setScissorEnabled(bool enabled) { useScissor = enabled; }
    void setScissorRect(const Rect& rect);
    void setTransparent(bool value);

    void preBatchDraw();
    void batchDraw();
    void postBatchDraw();
    void execute();

    uint32_t getMaterialId() const { return materialId; }
    uint32_t getVertexArray() const { return vertexArray; }

    bool useScissor = false;
    float scissorBox[4] = {0, 0, 0, 0};
    double polygonOffsetFactor = 0.0;
    double polygonOffsetUnits = 0.0;
    uint32_t textureId = 0;
    GLProgramState* programState = nullptr;
    BlendFunc blendFunc{1, 0};
    Vec4 displayColor{1, 1, 1, 1};
    const Vec4* matrixPalette = nullptr;
    int32_t matrixPaletteSize = 0;
    uint32_t materialId = 0;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    uint32_t primitive = 0;
    uint32_t indexFormat = 0;
    int64_t indexCount = 0;
    bool cullFaceEnabled = false;
    uint32_t cullFace = 0x0405;  // GL_BACK
    bool depthTestEnabled = true;
    bool depthWriteEnabled = false;
    bool depthWriteExplicit = false;
    bool savedCullFace = false;
    bool savedDepthTest = false;
    bool savedDepthWrite = false;
    int32_t savedCullFaceMode = 0x0405;
    bool savedPolygonOffset = false;
    bool savedStencil = false;
    bool stencilEnabled = false;
    uint32_t stencilFunc = 0x0207;      // GL_ALWAYS
    uint32_t stencilFailOp = 0x1E00;    // GL_KEEP
    uint32_t stencilDepthFailOp = 0x1E00;
    uint32_t stencilPassOp = 0x1E00;
    int32_t stencilRef = 0;
    uint32_t stencilMask = 0;
    Mat4 modelView;

private:
    void applyRenderState();
    void restoreRenderState();
    void setColorAndPalette();
    void enterScissor();
    void leaveScissor();
    void buildVertexArray();
    void draw();

    bool scissorWasOn_ = false;
};

}  // namespace sg
