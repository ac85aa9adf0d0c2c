#pragma once
// The Linux GL view: wraps the native view (a window or a headless surface) and forwards
// presentation, input polling and content scale to it.

#include <memory>

#include "platform/linux/GLView.h"

namespace sg {

class SGEAGLView;

class GLViewImpl : public GLView {
public:
    // A view over the native view (which it then owns), sized from the native view's pixels;
    // autoreleased. Null for a null native view.
    static GLViewImpl* createWithNativeView(std::unique_ptr<SGEAGLView> nativeView);
    ~GLViewImpl() override;

    // Ends the frame timer, closes the native view and releases this object.
    void shutDown() override;
    bool isReady() const override { return nativeView_ != nullptr; }
    void presentFrame() override;
    bool shouldClose() const override;
    void processInputEvents() override;
    bool setContentScale(float scale) override;
    float contentScale() const override;
    bool isDoubleDensity() const override { return contentScale() == 2.0f; }
    void* getNativeView() const override { return nativeView_.get(); }

    SGEAGLView* nativeView() const { return nativeView_.get(); }

private:
    GLViewImpl() = default;

    std::unique_ptr<SGEAGLView> nativeView_;
};

}  // namespace sg
