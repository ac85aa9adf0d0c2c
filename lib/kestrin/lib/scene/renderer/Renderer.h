#pragma once
// The renderer: takes the render commands queued during a visit, files them into five
// sub-queues by global order and 3D-ness, sorts them, and draws them, merging consecutive quad
// commands of one material into one draw call from a shared vertex buffer.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "common/scene_ptr.h"
#include "math/Color.h"
#include "math/Mat4.h"
#include "math/Size.h"
#include "renderer/QuadTypes.h"

namespace sg {

class Ref;
class RenderCommand;
class QuadCommand;
class MeshCommand;
class GroupCommandManager;

// One render queue: five sub-queues, each entry holding its command's owner alive.
class RenderQueue {
public:
    enum SubQueue : int { zNegQueue = 0, opaqueQueue = 1, transQueue = 2, zZeroQueue = 3, zPosQueue = 4, kCount = 5 };
    struct Entry {
        RenderCommand* command;
        Vrn::scene_ptr<Ref> owner;
    };

    void push(RenderCommand* command);
    void sort();
    // Releases every owner reference.
    void clear();
    std::size_t size() const;
    const std::vector<Entry>& subQueue(int index) const { return queues_[static_cast<std::size_t>(index)]; }

    void saveRenderState();
    void restoreRenderState() const;

    static bool compareDepthBackToFront(const Entry& a, const Entry& b);
    static bool compareRenderCommand(const Entry& a, const Entry& b);

private:
    std::array<std::vector<Entry>, kCount> queues_;
    bool cullFace_ = false;
    bool depthTest_ = false;
    bool depthWrite_ = false;
};

class Renderer {
public:
    // Vertices the shared buffer holds, and quads (four vertices, six indices each).
    static constexpr int kMaxVertices = 65536;
    static constexpr int kMaxQuads = kMaxVertices / 4;
    static constexpr int kMaxIndices = kMaxQuads * 6;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Fills the quad indices and creates the GL buffers; drawing starts after it.
    void initGLView();

    void addCommand(RenderCommand* command);
    void addCommandToQueue(RenderCommand* command, int32_t renderQueueId);
    void pushGroup(int32_t renderQueueId);
    void popGroup();
    // A new empty render queue; its index.
    int32_t createRenderQueue();

    // Sorts and draws everything queued, then cleans (also when drawing fails).
    void render();
    // Empties every queue and the batch, releasing the owners.
    void clean();
    // Clears colour, depth and stencil.
    void clear();
    void setClearColor(float r, float g, float b, float a);
    void setClearColor(const Color4F& color) { setClearColor(color.r, color.g, color.b, color.a); }
    const Color4F& getClearColor() const { return clearColor_; }
    // The renderer-wide depth test of 2D drawing.
    void setDepthTest(bool enabled);
    bool getDepthTest() const { return depthTest2D_; }
    // Whether a node of the size under the transform shows in the window.
    bool checkVisibility(const Mat4& transform, const Size& size) const;

    void visitRenderQueue(RenderQueue& queue);
    void processRenderCommand(RenderCommand* command);
    void drawBatchedQuads();
    void fillQuads(const QuadCommand* command);
    void flush2D();
    void flush();

    bool isRendering() const { return rendering_; }
    bool isReady() const { return glReady_; }
    GroupCommandManager* getGroupCommandManager() const { return groupCommandManager_; }
    // Commands waiting in the queue on top of the group stack.
    std::size_t queuedCommandCount() const;
    std::size_t renderQueueCount() const { return renderQueues_.size(); }
    const std::vector<uint16_t>& quadIndices() const { return quadIndices_; }

    // Draw statistics of the frame: draw calls and indices drawn.
    uint64_t getDrawnBatches() const { return drawnBatches_; }
    uint64_t getDrawnVertices() const { return drawnVertices_; }
    void addDrawnBatches(uint64_t n) { drawnBatches_ += n; }
    void addDrawnVertices(uint64_t n) { drawnVertices_ += n; }
    void clearDrawStats() {
        drawnBatches_ = 0;
        drawnVertices_ = 0;
    }

    // Earlier names of the operations above.
    void drawQueuedCommands() { render(); }
    void clearTarget() { clear(); }
    void storeClearColor(const Color4F& color) { setClearColor(color); }
    void enableDepthTest(bool enable) { setDepthTest(enable); }
    bool isDepthTestEnabled() const { return depthTest2D_; }
    void prepareForView() { initGLView(); }

private:
    void setupBuffers();
    void drawSubQueue(RenderQueue& queue, int index);
    void uploadQuadVertices();

    Color4F clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    std::deque<int32_t> queueStack_;
    std::vector<RenderQueue> renderQueues_;
    uint32_t lastMaterialId_ = 0;
    MeshCommand* pendingMeshCommand_ = nullptr;
    std::vector<QuadCommand*> batchedQuadCommands_;
    std::unique_ptr<V3F_C4B_T2F[]> quadVertices_;
    std::vector<uint16_t> quadIndices_;
    uint32_t quadVAO_ = 0;
    uint32_t quadBuffers_[2] = {0, 0};
    int32_t quadCount_ = 0;
    bool glReady_ = false;
    uint64_t drawnBatches_ = 0;
    uint64_t drawnVertices_ = 0;
    bool rendering_ = false;
    bool depthTest2D_ = false;
    bool chunkedFlush_ = false;
    GroupCommandManager* groupCommandManager_ = nullptr;
};

}  // namespace sg
