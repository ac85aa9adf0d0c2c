#include "renderer/RenderCommand.h"

#include <xxhash.h>

#include "2d/Camera.h"
#include "base/Director.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace sg {

void RenderCommand::init(float order, const Mat4& transform, uint32_t flags) {
    globalOrder = order;
    const bool threeD = (flags & kFlagRenderAs3D) ? render3DMode != Always2D : render3DMode == Always3D;
    if (threeD) {
        if (Camera* camera = Camera::getVisitingCamera()) depth = camera->depthOfTransform(transform);
        is3D = true;
    } else {
        is3D = false;
        depth = 0.0f;
    }
}

void QuadCommand::init(float order, uint32_t texture, GLProgramState* state, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quadData, int64_t count, const Mat4& transform, uint32_t flags) {
    RenderCommand::init(order, transform, flags);
    quads = quadData;
    quadCount = count;
    modelView = transform;
    if (texture == textureId && blend == blendFunc && state == programState) return;
    textureId = texture;
    blendFunc = blend;
    programState = state;
    generateMaterialId();
}

void QuadCommand::generateMaterialId() {
    if (programState && programState->hasUniformValues()) {
        materialId = 0;
        return;
    }
    const GLProgram* program = programState ? programState->getGLProgram() : nullptr;
    const uint32_t words[4] = {program ? program->getProgram() : 0u, textureId, blendFunc.src, blendFunc.dst};
    uint8_t bytes[16];
    for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(words[i] >> (8 * b));
    }
    materialId = XXH32(bytes, sizeof bytes, 0);
}

void QuadCommand::useMaterial() const {
    GL::bindTexture2D(textureId);
    GL::blendFunc(blendFunc.src, blendFunc.dst);
    if (programState) programState->apply(modelView);
}

int32_t GroupCommandManager::acquireGroupId() {
    if (freeIds_.empty()) return Director::getInstance()->getRenderer()->createRenderQueue();
    const int32_t id = freeIds_.back();
    freeIds_.pop_back();
    return id;
}

void GroupCommandManager::releaseGroupId(int32_t id) { freeIds_.push_back(id); }

namespace {
GroupCommandManager* groupManager() { return Director::getInstance()->getRenderer()->getGroupCommandManager(); }
}  // namespace

GroupCommand::GroupCommand(Ref* owner) : RenderCommand(owner) {
    kind = Group;
    manager_ = groupManager();
    manager_->retain();
    renderQueueId = manager_->acquireGroupId();
}

GroupCommand::~GroupCommand() {
    // The manager is kept alive by the command, so this is safe after the renderer is gone.
    manager_->releaseGroupId(renderQueueId);
    manager_->release();
}

void GroupCommand::init(float order) {
    globalOrder = order;
    manager_->releaseGroupId(renderQueueId);
    renderQueueId = manager_->acquireGroupId();
}

void BatchCommand::init(float order, GLProgram* glProgram, const BlendFunc& blend, TextureAtlas* atlas,
                        const Mat4& transform, uint32_t flags) {
    RenderCommand::init(order, transform, flags);
    Texture2D* texture = atlas ? atlas->getTexture() : nullptr;
    textureId = texture ? texture->getName() : 0;
    program = glProgram;
    blendFunc = blend;
    textureAtlas = atlas;
    modelView = transform;
}

void BatchCommand::execute() {
    if (program) {
        program->use();
        program->setUniformsForBuiltins(modelView);
    }
    GL::bindTexture2D(textureId);
    GL::blendFunc(blendFunc.src, blendFunc.dst);
    if (textureAtlas) textureAtlas->drawQuads();
}

}  // namespace sg
