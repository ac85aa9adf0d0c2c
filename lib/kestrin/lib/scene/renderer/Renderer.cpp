#include "renderer/Renderer.h"

#include <GLES2/gl2.h>

#include "common/DLog.h"
#include "renderer/RenderCommand.h"

namespace sg {

Renderer::Renderer() { queueStack_.emplace_back(); }

Renderer::~Renderer() = default;

void Renderer::addCommand(RenderCommand* command) {
    VRN_ASSERT(!rendering_, "Cannot add command while rendering");
    queueStack_.back().push_back(command);
}

std::size_t Renderer::queuedCommandCount() const { return queueStack_.back().size(); }

void Renderer::clearTarget() {
    glDepthMask(GL_TRUE);
    glEnable(GL_STENCIL_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    glDisable(GL_STENCIL_TEST);
}

void Renderer::drawQueuedCommands() {
    struct RenderingFlag {
        bool& flag;
        explicit RenderingFlag(bool& f) : flag(f) { flag = true; }
        ~RenderingFlag() { flag = false; }
    } guard(rendering_);
    std::vector<RenderCommand*> queue;
    queue.swap(queueStack_.back());
    for (RenderCommand* command : queue) {
        if (command->isDepthTested()) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        command->execute();
    }
}

void Renderer::storeClearColor(const Color4F& color) {
    clearColor_ = color;
    glClearColor(color.r, color.g, color.b, color.a);
}

void Renderer::enableDepthTest(bool enable) {
    if (enable) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    depthTest_ = enable;
}

void Renderer::prepareForView() {
    quadIndices_.resize(static_cast<std::size_t>(kMaxQuads) * 6);
    for (int i = 0; i < kMaxQuads; ++i) {
        const auto base = static_cast<uint16_t>(i * 4);
        uint16_t* q = &quadIndices_[static_cast<std::size_t>(i) * 6];
        q[0] = base;
        q[1] = static_cast<uint16_t>(base + 1);
        q[2] = static_cast<uint16_t>(base + 2);
        q[3] = static_cast<uint16_t>(base + 3);
        q[4] = static_cast<uint16_t>(base + 2);
        q[5] = static_cast<uint16_t>(base + 1);
    }
    ready_ = true;
}

}  // namespace sg
