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
    // No on-screen keyboard here: opening it makes the native view the text-input client; the
    // requested kind and secure entry are kept and passed on to it.
    void setKeyboardOpen(bool open) override;
    void setKeyboardKind(int kind) override;
    void setSecureTextEntry(bool secure) override;
    int keyboardType() const { return keyboardType_; }
    bool secureTextEntry() const { return secureTextEntry_; }

    // The platform keyboard type of an engine keyboard kind (e-mail 7, URL 3, number pad 4,
    // phone pad 5, else 0).
    static int keyboardTypeForKind(int kind);

    SGEAGLView* nativeView() const { return nativeView_.get(); }

private:
    GLViewImpl() = default;

    std::unique_ptr<SGEAGLView> nativeView_;
    int keyboardType_ = 0;
    bool secureTextEntry_ = false;
};

}  // namespace sg
