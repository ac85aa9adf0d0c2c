#include "renderer/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "2d/Camera.h"
#include "2d/Scene.h"
#include "base/Configuration.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "platform/linux/Application.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLStateCache.h"
#include "3d/MeshCommand.h"
#include "renderer/RenderCommand.h"

namespace sg {

namespace {

constexpr const char* kSourceName = "lib/kestrin/lib/scene/renderer/Renderer";
constexpr std::size_t kChunkSize = 1000;

[[noreturn]] void raiseAt(const char* message, uint64_t line) {
    const std::string text = Vrn::Log::formatAssertion("%s", kSourceName, line, message);
    Vrn::Log::raiseAssertion(text, kSourceName, line);
}

struct SubQueueCheck {
    const char* message;
    uint64_t line;
};
constexpr SubQueueCheck kModifiedChecks[RenderQueue::kCount] = {
    {"zNegQueue modified during processing!", 591},  {"opaqueQueue modified during processing!", 607},
    {"transQueue modified during processing!", 622}, {"zZeroQueue modified during processing!", 648},
    {"zPosQueue modified during processing!", 660},
};

bool vaoSupported() { return Configuration::getInstance()->hasVertexArrayObjects() && GLExt::genVertexArrays(); }

}  // namespace

// ---- render queue

void RenderQueue::push(RenderCommand* command) {
    const float order = command->globalOrder;
    int index;
    if (order < 0.0f)
        index = zNegQueue;
    else if (order > 0.0f)
        index = zPosQueue;
    else if (command->is3D)
        index = command->transparent ? transQueue : opaqueQueue;
    else
        index = zZeroQueue;
    queues_[static_cast<std::size_t>(index)].push_back(Entry{command, Vrn::scene_ptr<Ref>(command->owner)});
}

bool RenderQueue::compareDepthBackToFront(const Entry& a, const Entry& b) {
    return a.command->depth > b.command->depth;
}

bool RenderQueue::compareRenderCommand(const Entry& a, const Entry& b) {
    const RenderCommand* x = a.command;
    const RenderCommand* y = b.command;
    if (x->is3D && y->is3D) {
        if (x->transparent != y->transparent) return !x->transparent;
        return x->depth > y->depth;
    }
    return x->globalOrder < y->globalOrder;
}

void RenderQueue::sort() {
    std::stable_sort(queues_[transQueue].begin(), queues_[transQueue].end(), compareDepthBackToFront);
    std::stable_sort(queues_[zNegQueue].begin(), queues_[zNegQueue].end(), compareRenderCommand);
    std::stable_sort(queues_[zPosQueue].begin(), queues_[zPosQueue].end(), compareRenderCommand);
}

void RenderQueue::clear() {
    for (auto& queue : queues_) queue.clear();
}

std::size_t RenderQueue::size() const {
    std::size_t total = 0;
    for (const auto& queue : queues_) total += queue.size();
    return total;
}

void RenderQueue::saveRenderState() {
    depthTest_ = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    cullFace_ = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    depthWrite_ = mask == GL_TRUE;
}

void RenderQueue::restoreRenderState() const {
    if (cullFace_)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    if (depthTest_)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(depthWrite_ ? GL_TRUE : GL_FALSE);
}

// ---- renderer

Renderer::Renderer()
    : quadVertices_(new V3F_C4B_T2F[kMaxVertices]()), chunkedFlush_(isIOS9()) {
    groupCommandManager_ = new GroupCommandManager();
    queueStack_.push_back(0);
    renderQueues_.emplace_back();
    batchedQuadCommands_.reserve(256);
}

Renderer::~Renderer() {
    renderQueues_.clear();
    groupCommandManager_->release();
    if (quadBuffers_[0] || quadBuffers_[1]) glDeleteBuffers(2, quadBuffers_);
    if (quadVAO_) {
        if (auto del = GLExt::deleteVertexArrays()) del(1, &quadVAO_);
        GL::bindVAO(0);
    }
}

void Renderer::initGLView() {
    quadIndices_.resize(static_cast<std::size_t>(kMaxIndices));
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
    setupBuffers();
    glReady_ = true;
}

void Renderer::setupBuffers() {
    constexpr GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(sizeof(V3F_C4B_T2F)) * kMaxVertices;
    constexpr GLsizeiptr indexBytes = static_cast<GLsizeiptr>(sizeof(uint16_t)) * kMaxIndices;
    glGenBuffers(2, quadBuffers_);
    if (vaoSupported()) {
        GLExt::genVertexArrays()(1, &quadVAO_);
        GL::bindVAO(quadVAO_);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, quadVertices_.get(), GL_DYNAMIC_DRAW);
        GLExt::pointQuadAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadBuffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, quadIndices_.data(), GL_STATIC_DRAW);
        GL::bindVAO(0);
    } else {
        quadVAO_ = 0;
        GL::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, quadVertices_.get(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadBuffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, quadIndices_.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Renderer::addCommand(RenderCommand* command) { addCommandToQueue(command, queueStack_.back()); }

void Renderer::addCommandToQueue(RenderCommand* command, int32_t renderQueueId) {
    if (rendering_) raiseAt("Cannot add command while rendering", 384);
    VRN_ASSERT(renderQueueId >= 0 && static_cast<std::size_t>(renderQueueId) < renderQueues_.size(),
               "Invalid render queue %d", renderQueueId);
    renderQueues_[static_cast<std::size_t>(renderQueueId)].push(command);
}

void Renderer::pushGroup(int32_t renderQueueId) { queueStack_.push_back(renderQueueId); }

void Renderer::popGroup() { queueStack_.pop_back(); }

int32_t Renderer::createRenderQueue() {
    renderQueues_.emplace_back();
    return static_cast<int32_t>(renderQueues_.size()) - 1;
}

std::size_t Renderer::queuedCommandCount() const {
    return renderQueues_[static_cast<std::size_t>(queueStack_.back())].size();
}

void Renderer::render() {
    struct Cleaner {
        Renderer& renderer;
        ~Cleaner() {
            renderer.clean();
            renderer.rendering_ = false;
        }
    } cleaner{*this};
    rendering_ = true;
    if (glReady_) {
        for (RenderQueue& queue : renderQueues_) queue.sort();
        visitRenderQueue(renderQueues_[0]);
    }
}

void Renderer::clean() {
    for (RenderQueue& queue : renderQueues_) queue.clear();
    batchedQuadCommands_.clear();
    quadCount_ = 0;
    lastMaterialId_ = 0;
    pendingMeshCommand_ = nullptr;
}

void Renderer::clear() {
    glDepthMask(GL_TRUE);
    glEnable(GL_STENCIL_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    glDisable(GL_STENCIL_TEST);
}

void Renderer::setClearColor(float r, float g, float b, float a) {
    clearColor_ = Color4F(r, g, b, a);
    glClearColor(r, g, b, a);
}

void Renderer::setDepthTest(bool enabled) {
    if (enabled) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    depthTest2D_ = enabled;
}

void Renderer::visitRenderQueue(RenderQueue& queue) {
    queue.saveRenderState();
    if (!queue.subQueue(RenderQueue::zNegQueue).empty()) {
        if (depthTest2D_) {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
        } else {
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
        }
        drawSubQueue(queue, RenderQueue::zNegQueue);
    }
    if (!queue.subQueue(RenderQueue::opaqueQueue).empty()) {
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        drawSubQueue(queue, RenderQueue::opaqueQueue);
    }
    if (!queue.subQueue(RenderQueue::transQueue).empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        drawSubQueue(queue, RenderQueue::transQueue);
    }
    if (!queue.subQueue(RenderQueue::zZeroQueue).empty()) {
        if (depthTest2D_)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        drawSubQueue(queue, RenderQueue::zZeroQueue);
    }
    if (!queue.subQueue(RenderQueue::zPosQueue).empty()) drawSubQueue(queue, RenderQueue::zPosQueue);
    queue.restoreRenderState();
}

void Renderer::drawSubQueue(RenderQueue& queue, int index) {
    const std::vector<RenderQueue::Entry>& entries = queue.subQueue(index);
    const std::size_t count = entries.size();
    if (chunkedFlush_ && count > kChunkSize) {
        for (std::size_t start = 0; start < count; start += kChunkSize) {
            const std::size_t end = std::min(count, start + kChunkSize);
            for (std::size_t i = start; i < end && i < entries.size(); ++i) processRenderCommand(entries[i].command);
            glFlush();
        }
        flush();
    } else {
        for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
            (void)entries[i].owner.operator->();  // an entry without an owner is refused
            processRenderCommand(entries[i].command);
        }
        flush();
        if (chunkedFlush_) glFlush();
    }
    if (entries.size() != count) raiseAt(kModifiedChecks[index].message, kModifiedChecks[index].line);
}

void Renderer::processRenderCommand(RenderCommand* command) {
    switch (command->kind) {
        case RenderCommand::Quad: {
            auto* quad = static_cast<QuadCommand*>(command);
            if (pendingMeshCommand_) pendingMeshCommand_->postBatchDraw();
            pendingMeshCommand_ = nullptr;
            if (quad->quadCount <= 0) return;
            if (quad->quadCount > kMaxQuads) {
                // More than the vertex buffer holds: refused rather than drawn wrongly.
                VRN_LOG_WARN("Quad command with %lld quads exceeds %d; not drawn",
                             static_cast<long long>(quad->quadCount), kMaxQuads);
                return;
            }
            if (quad->skipBatching || (static_cast<int64_t>(quadCount_) + quad->quadCount) * 4 > kMaxVertices)
                drawBatchedQuads();
            batchedQuadCommands_.push_back(quad);
            fillQuads(quad);
            if (quad->skipBatching) drawBatchedQuads();
            break;
        }
        case RenderCommand::Mesh: {
            flush2D();
            auto* mesh = static_cast<MeshCommand*>(command);
            if (mesh->skipBatching) {
                if (pendingMeshCommand_) pendingMeshCommand_->postBatchDraw();
                pendingMeshCommand_ = nullptr;
                mesh->execute();
            } else if (pendingMeshCommand_ && pendingMeshCommand_->materialId == mesh->materialId) {
                mesh->batchDraw();
            } else {
                if (pendingMeshCommand_) pendingMeshCommand_->postBatchDraw();
                mesh->preBatchDraw();
                mesh->batchDraw();
                pendingMeshCommand_ = mesh;
            }
            break;
        }
        case RenderCommand::Custom:
            flush();
            static_cast<CustomCommand*>(command)->execute();
            break;
        case RenderCommand::Batch:
            flush();
            static_cast<BatchCommand*>(command)->execute();
            break;
        case RenderCommand::Group: {
            flush();
            const int32_t id = static_cast<GroupCommand*>(command)->renderQueueId;
            if (id >= 0 && static_cast<std::size_t>(id) < renderQueues_.size())
                visitRenderQueue(renderQueues_[static_cast<std::size_t>(id)]);
            break;
        }
        default: break;
    }
}

void Renderer::fillQuads(const QuadCommand* command) {
    const float* m = command->modelView.m;
    const auto* src = reinterpret_cast<const V3F_C4B_T2F*>(command->quads);
    V3F_C4B_T2F* dst = quadVertices_.get() + static_cast<std::ptrdiff_t>(quadCount_) * 4;
    const int64_t vertices = command->quadCount * 4;
    for (int64_t i = 0; i < vertices; ++i) {
        const Vec3& p = src[i].vertices;
        dst[i].vertices = Vec3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                               m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
        dst[i].colors = src[i].colors;
        dst[i].texCoords = src[i].texCoords;
    }
    quadCount_ += static_cast<int32_t>(command->quadCount);
}

void Renderer::drawBatchedQuads() {
    if (quadCount_ < 1 || batchedQuadCommands_.empty()) return;
    const std::size_t bytes = static_cast<std::size_t>(quadCount_) * sizeof(V3F_C4B_T2F_Quad);
    const bool vao = quadVAO_ != 0;
    if (vao) {
        GL::bindVAO(quadVAO_);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffers_[0]);
        GLExt::uploadArrayBuffer(quadVertices_.get(), bytes, bytes);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), quadVertices_.get(), GL_DYNAMIC_DRAW);
        GL::enableVertexAttribs(7);
        constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(16));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadBuffers_[1]);

    const bool savedDepthTest = depthTest2D_;
    int64_t firstIndex = 0;
    int64_t indexCount = 0;
    bool runDepthTested = false;
    auto drawRun = [&] {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex * 2)));
        ++drawnBatches_;
        drawnVertices_ += static_cast<uint64_t>(indexCount);
        firstIndex += indexCount;
        indexCount = 0;
    };
    bool first = true;
    for (QuadCommand* command : batchedQuadCommands_) {
        const bool newMaterial = command->materialId == 0 || command->materialId != lastMaterialId_;
        if (first || newMaterial || command->depthTested != runDepthTested) {
            first = false;
            if (indexCount > 0) drawRun();
            setDepthTest(command->depthTested);
            runDepthTested = command->depthTested;
            if (newMaterial) {
                command->useMaterial();
                lastMaterialId_ = command->materialId;
            }
        }
        indexCount += command->quadCount * 6;
    }
    if (indexCount > 0) drawRun();

    if (vao) {
        GL::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    batchedQuadCommands_.clear();
    quadCount_ = 0;
    setDepthTest(savedDepthTest);
}

void Renderer::flush2D() {
    if (quadCount_ >= 1) {
        drawBatchedQuads();
        lastMaterialId_ = 0;
    }
}

void Renderer::flush() {
    flush2D();
    if (pendingMeshCommand_) pendingMeshCommand_->postBatchDraw();
    pendingMeshCommand_ = nullptr;
}

bool Renderer::checkVisibility(const Mat4& transform, const Size& size) const {
    Director* director = Director::getInstance();
    // The window test holds for the default camera of the scene being drawn only: any other
    // camera sees its own space, also when that scene is not the running one.
    Camera* visiting = Camera::getVisitingCamera();
    Scene* scene = visiting && visiting->getAttachedScene() ? visiting->getAttachedScene() : director->getRunningScene();
    if (scene && visiting != scene->getPrimaryCamera()) return true;
    const Size window = director->getWindowSize();
    const float halfWindowW = window.width * 0.5f;
    const float halfWindowH = window.height * 0.5f;
    const float hw = size.width * 0.5f;
    const float hh = size.height * 0.5f;
    const float* m = transform.m;
    const float vx = m[0] * hw + m[4] * hh + m[12] - halfWindowW;
    const float vy = m[1] * hw + m[5] * hh + m[13] - halfWindowH;
    const float extentX = std::max(std::fabs(hw * m[0] + hh * m[4]), std::fabs(hw * m[0] - hh * m[4]));
    const float extentY = std::max(std::fabs(hw * m[1] + hh * m[5]), std::fabs(hw * m[1] - hh * m[5]));
    return std::fabs(vx) - extentX < halfWindowW && std::fabs(vy) - extentY < halfWindowH;
}

}  // namespace sg
