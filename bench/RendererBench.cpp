// CPU cost of a frame of sprites through the renderer on a headless GL surface: every sprite
// re-initialises its quad command and queues it, then the renderer sorts, batches and draws.
// Sprites share a few materials and lie in runs of one material, as a scene's do.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/Configuration.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "platform/linux/EAGLView.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace {

constexpr int kMaterials = 4;

class Sprite : public sg::Ref {
public:
    Sprite() : command(this) {}
    sg::V3F_C4B_T2F_Quad quad{};
    sg::Mat4 transform;
    sg::QuadCommand command;
};

struct Stage {
    std::unique_ptr<sg::SGEAGLView> surface;
    sg::GLProgramState* state = nullptr;
    std::vector<sg::Texture2D*> textures;

    Stage() {
        surface = sg::SGEAGLView::viewWithFrame(sg::Rect(0, 0, 64, 64), sg::kEAGLColorFormatRGBA8,
                                                sg::kGLDepth24Stencil8OES, false, nullptr, false, 0,
                                                sg::SGEAGLView::Backend::Headless);
        sg::Configuration::getInstance()->probeGraphicsDriver();
        sg::GL::resetStateCache();
        sg::Director::getInstance()->getRenderer()->initGLView();
        state = sg::GLProgramState::getOrCreateForProgramName("ShaderPositionTextureColor_noMVP");
        const uint8_t pixels[4] = {255, 255, 255, 255};
        for (int i = 0; i < kMaterials; ++i) {
            auto* texture = new sg::Texture2D();
            texture->initWithData(pixels, sizeof pixels, sg::Texture2D::PixelFormat::RGBA8888, 1, 1, sg::Size(1, 1));
            textures.push_back(texture);
        }
    }
};

Stage& stage() {
    static Stage instance;
    return instance;
}

void BM_SpriteFrame(benchmark::State& state) {
    Stage& s = stage();
    sg::Renderer* renderer = sg::Director::getInstance()->getRenderer();
    const int count = static_cast<int>(state.range(0));
    std::vector<Sprite*> sprites;
    sprites.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* sprite = new Sprite();
        // A one-pixel quad: the rasteriser's share of the frame stays small.
        const float x = static_cast<float>(i % 64) / 32.0f - 1.0f;
        const float y = static_cast<float>((i / 64) % 64) / 32.0f - 1.0f;
        const sg::Color4B colour(255, 255, 255, 255);
        sprite->quad.tl = {sg::Vec3(x, y + 0.03f, 0), colour, {0, 0}};
        sprite->quad.bl = {sg::Vec3(x, y, 0), colour, {0, 1}};
        sprite->quad.tr = {sg::Vec3(x + 0.03f, y + 0.03f, 0), colour, {1, 0}};
        sprite->quad.br = {sg::Vec3(x + 0.03f, y, 0), colour, {1, 1}};
        sprites.push_back(sprite);
    }
    const int run = (count + kMaterials - 1) / kMaterials;
    uint64_t batches = 0;
    for (auto _ : state) {
        renderer->clearDrawStats();
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = sprites[static_cast<size_t>(i)];
            sprite->command.init(0.0f, s.textures[static_cast<size_t>(i / run)]->getName(),
                                 s.state, sg::kBlendAlphaPremultiplied, &sprite->quad, 1, sprite->transform, 0);
            renderer->addCommand(&sprite->command);
        }
        renderer->render();
        batches = renderer->getDrawnBatches();
    }
    state.counters["draw_calls"] = static_cast<double>(batches);
    state.counters["sprites_per_s"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
    for (Sprite* sprite : sprites) sprite->release();
}

// The renderer's own CPU share of the same frame, without the driver: queueing into a render
// queue, sorting, and copying and transforming the quads into the batch buffer, counting the
// draw calls the material runs and the buffer size give.
void BM_SpriteQueueSortBatch(benchmark::State& state) {
    Stage& s = stage();
    sg::Renderer* renderer = sg::Director::getInstance()->getRenderer();
    const int count = static_cast<int>(state.range(0));
    std::vector<Sprite*> sprites;
    for (int i = 0; i < count; ++i) sprites.push_back(new Sprite());
    const int run = (count + kMaterials - 1) / kMaterials;
    sg::RenderQueue queue;
    uint64_t drawCalls = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = sprites[static_cast<size_t>(i)];
            sprite->command.init(0.0f, s.textures[static_cast<size_t>(i / run)]->getName(), s.state,
                                 sg::kBlendAlphaPremultiplied, &sprite->quad, 1, sprite->transform, 0);
            queue.push(&sprite->command);
        }
        queue.sort();
        drawCalls = 0;
        int64_t quads = 0;
        uint32_t material = 0;
        for (const auto& entry : queue.subQueue(sg::RenderQueue::zZeroQueue)) {
            auto* command = static_cast<sg::QuadCommand*>(entry.command);
            if (quads + command->quadCount > sg::Renderer::kMaxQuads) {
                renderer->clean();  // where the renderer would draw the full buffer
                quads = 0;
                material = 0;
            }
            if (command->materialId != material || quads == 0) {
                ++drawCalls;
                material = command->materialId;
            }
            renderer->fillQuads(command);
            quads += command->quadCount;
        }
        benchmark::DoNotOptimize(renderer);
        renderer->clean();
        queue.clear();
    }
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    for (Sprite* sprite : sprites) sprite->release();
}

}  // namespace

BENCHMARK(BM_SpriteQueueSortBatch)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFrame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
