#pragma once
// A unit of drawing queued on the renderer and executed when the frame is drawn.

#include <functional>

namespace sg {

class RenderCommand {
public:
    virtual ~RenderCommand() = default;

    // Runs the command's GL work.
    virtual void execute() = 0;

    float getGlobalOrder() const { return globalOrder_; }
    void setGlobalOrder(float order) { globalOrder_ = order; }
    // Marks the command as 3D and depth-tested.
    void enableDepthTest() { depthTested_ = true; }
    bool isDepthTested() const { return depthTested_; }

protected:
    float globalOrder_ = 0.0f;
    bool depthTested_ = false;
};

// Runs a function set by its owner.
class CustomCommand : public RenderCommand {
public:
    std::function<void()> func;
    void execute() override {
        if (func) func();
    }
};

}  // namespace sg
