#pragma once
// Units of drawing work: nodes fill the commands they own during the visit and queue them on
// the renderer, which sorts and draws them afterwards.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "math/Mat4.h"
#include "renderer/QuadTypes.h"

namespace sg {

class GLProgram;
class GLProgramState;
class TextureAtlas;

class RenderCommand {
public:
    enum Kind : int32_t { Unset = 0, Quad = 1, Custom = 2, Batch = 3, Group = 4, Mesh = 5 };
    enum Render3DMode : int32_t { FollowFlags = 0, Always2D = 1, Always3D = 2 };
    // The visit flag that asks for 3D drawing.
    static constexpr uint32_t kFlagRenderAs3D = 8;

    explicit RenderCommand(Ref* owner = nullptr) : owner(owner) {}
    virtual ~RenderCommand() = default;

    // Stores the order and decides whether the command is 3D and its depth from the camera.
    void init(float globalOrder, const Mat4& transform, uint32_t flags);
    // 3D and depth-tested from now on.
    void forceDepthTested3D() {
        is3D = true;
        depthTested = true;
    }

    float getGlobalOrder() const { return globalOrder; }
    void setGlobalOrder(float order) { globalOrder = order; }
    bool isDepthTested() const { return depthTested; }
    Kind getKind() const { return kind; }

    Kind kind = Unset;
    float globalOrder = 0.0f;
    bool transparent = true;
    bool skipBatching = false;
    bool is3D = false;
    bool depthTested = false;
    float depth = 0.0f;
    std::string label;
    Ref* owner = nullptr;
    Render3DMode render3DMode = FollowFlags;
};

// Textured quads that the renderer merges with neighbours of the same material.
class QuadCommand : public RenderCommand {
public:
    explicit QuadCommand(Ref* owner = nullptr) : RenderCommand(owner) { kind = Quad; }

    void init(float globalOrder, uint32_t textureId, GLProgramState* programState, const BlendFunc& blendFunc,
              const V3F_C4B_T2F_Quad* quads, int64_t quadCount, const Mat4& transform, uint32_t flags);
    // 0 when the program state carries uniform values of its own, else XXH32 of program,
    // texture and blend factors.
    void generateMaterialId();
    // Binds the texture, sets the blend and applies the program state.
    void useMaterial() const;

    uint32_t materialId = 0;
    uint32_t textureId = 0;
    GLProgramState* programState = nullptr;
    BlendFunc blendFunc{};
    const V3F_C4B_T2F_Quad* quads = nullptr;
    int64_t quadCount = 0;
    Mat4 modelView;
};

// Runs a function at draw time.
class CustomCommand : public RenderCommand {
public:
    explicit CustomCommand(Ref* owner = nullptr) : RenderCommand(owner) { kind = Custom; }

    void init(float globalOrder, const Mat4& transform, uint32_t flags) { RenderCommand::init(globalOrder, transform, flags); }
    // The order only; 3D and depth keep their values.
    void initWithOrder(float order) { globalOrder = order; }
    void execute() const {
        if (func) func();
    }

    std::function<void()> func;
};

// Hands out render-queue ids to group commands, reusing released ones last in, first out.
class GroupCommandManager : public Ref {
public:
    GroupCommandManager() = default;
    ~GroupCommandManager() override = default;

    int32_t acquireGroupId();
    void releaseGroupId(int32_t id);

private:
    std::vector<int32_t> freeIds_;
};

// Draws a render queue of its own at its place in the enclosing queue.
class GroupCommand : public RenderCommand {
public:
    explicit GroupCommand(Ref* owner = nullptr);
    ~GroupCommand() override;
    GroupCommand(const GroupCommand&) = delete;
    GroupCommand& operator=(const GroupCommand&) = delete;

    // The order only; gives the queue id back and takes one again.
    void init(float globalOrder);

    int32_t renderQueueId = 0;

private:
    GroupCommandManager* manager_ = nullptr;
};

// A whole texture atlas in one draw call.
class BatchCommand : public RenderCommand {
public:
    explicit BatchCommand(Ref* owner = nullptr) : RenderCommand(owner) { kind = Batch; }

    void init(float globalOrder, GLProgram* program, const BlendFunc& blendFunc, TextureAtlas* textureAtlas,
              const Mat4& transform, uint32_t flags);
    void execute();

    uint32_t textureId = 0;
    GLProgram* program = nullptr;
    BlendFunc blendFunc{};
    TextureAtlas* textureAtlas = nullptr;
    Mat4 modelView;
};

}  // namespace sg
