#pragma once
// The renderer: queues the frame's render commands and draws them.

#include <cstdint>
#include <vector>

#include "math/Color.h"

namespace sg {

class RenderCommand;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Queues a command; it must stay valid until the frame is drawn.
    void addCommand(RenderCommand* command);
    // Clears colour, depth and stencil (depth writes and the stencil test on only for the clear).
    void clearTarget();
    // Executes and empties the queue.
    void drawQueuedCommands();
    void storeClearColor(const Color4F& color);
    const Color4F& getClearColor() const { return clearColor_; }
    void enableDepthTest(bool enable);
    bool isDepthTestEnabled() const { return depthTest_; }
    // Sets up the quad indices once the GL view exists.
    void prepareForView();
    bool isReady() const { return ready_; }

    uint64_t getDrawnBatches() const { return drawnBatches_; }
    uint64_t getDrawnVertices() const { return drawnVertices_; }
    void addDrawnBatches(uint64_t n) { drawnBatches_ += n; }
    void addDrawnVertices(uint64_t n) { drawnVertices_ += n; }
    void clearDrawStats() {
        drawnBatches_ = 0;
        drawnVertices_ = 0;
    }

    std::size_t queuedCommandCount() const;

    // Quads per batch and the index pattern of one quad.
    static constexpr int kMaxQuads = 16384;
    const std::vector<uint16_t>& quadIndices() const { return quadIndices_; }

private:
    std::vector<std::vector<RenderCommand*>> queueStack_;
    std::vector<uint16_t> quadIndices_;
    Color4F clearColor_{0.0f, 0.0f, 0.0f, 0.0f};
    uint64_t drawnBatches_ = 0;
    uint64_t drawnVertices_ = 0;
    bool depthTest_ = false;
    bool rendering_ = false;
    bool ready_ = false;
};

}  // namespace sg
