#pragma once
// The native GL view of the Linux port: an OpenGL ES 2 context on EGL with its frame buffers.
// With a display it is a GLFW window whose default frame buffer is presented by a buffer swap;
// without one it is a surfaceless context drawing into an off-screen frame buffer of the same
// formats. The engine draws into both the same way.

#include <cstdint>
#include <memory>
#include <string>

#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

struct GLFWwindow;

namespace sg {

// Colour format names of the native view.
inline constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
inline constexpr const char* kEAGLColorFormatRGB565 = "EAGLColorFormat565";

// GL enums of the surface formats.
inline constexpr uint32_t kGLRGB565 = 0x8D62;
inline constexpr uint32_t kGLRGBA8OES = 0x8058;
inline constexpr uint32_t kGLDepthComponent16 = 0x81A5;
inline constexpr uint32_t kGLDepth24Stencil8OES = 0x88F0;

// What the view needs of the frame-buffer owner.
class SGESRenderer {
public:
    virtual ~SGESRenderer() = default;
    virtual bool resizeFromLayer(int width, int height) = 0;
    virtual void* context() const = 0;
    virtual Size backingSize() const = 0;
    virtual uint32_t colorRenderBuffer() const = 0;
    virtual uint32_t defaultFrameBuffer() const = 0;
    virtual uint32_t msaaFrameBuffer() const = 0;
    virtual uint32_t msaaColorBuffer() const = 0;
};

// Owns the context (headless) and the frame buffers.
class SGES2Renderer : public SGESRenderer {
public:
    enum class Target { Window, OffScreen };

    // Null when no ES 2 context can be created or made current. A window target adopts the
    // context current on the calling thread; an off-screen target creates a surfaceless one
    // (sharing objects with sharegroup when given).
    static std::unique_ptr<SGES2Renderer> initWithDepthFormat(uint32_t depthFormat, uint32_t pixelFormat,
                                                              void* sharegroup, bool multiSampling,
                                                              uint32_t numberOfSamples, Target target);
    ~SGES2Renderer() override;

    bool resizeFromLayer(int width, int height) override;
    void* context() const override { return context_; }
    Size backingSize() const override { return Size(static_cast<float>(backingWidth_), static_cast<float>(backingHeight_)); }
    uint32_t colorRenderBuffer() const override { return colorRenderbuffer_; }
    uint32_t defaultFrameBuffer() const override { return defaultFramebuffer_; }
    uint32_t msaaFrameBuffer() const override { return msaaFramebuffer_; }
    uint32_t msaaColorBuffer() const override { return msaaColorbuffer_; }
    uint32_t depthBuffer() const { return depthBuffer_; }
    uint32_t samplesToUse() const { return samplesToUse_; }
    bool multiSampling() const { return multiSampling_; }
    void* display() const { return display_; }
    bool ownsContext() const { return target_ == Target::OffScreen; }
    // "<SGES2Renderer = %08X | size = %ix%i>"
    std::string description() const;

    // The smaller of the requested samples and the context's maximum.
    static uint32_t clampSamples(uint32_t requested, int32_t maximum);

private:
    SGES2Renderer() = default;

    Target target_ = Target::OffScreen;
    void* display_ = nullptr;
    void* context_ = nullptr;
    uint32_t depthFormat_ = 0;
    uint32_t pixelFormat_ = 0;
    bool multiSampling_ = false;
    uint32_t samplesToUse_ = 0;
    int32_t backingWidth_ = 0;
    int32_t backingHeight_ = 0;
    uint32_t defaultFramebuffer_ = 0;
    uint32_t colorRenderbuffer_ = 0;
    uint32_t msaaFramebuffer_ = 0;
    uint32_t msaaColorbuffer_ = 0;
    uint32_t depthBuffer_ = 0;
};

class GLView;

class SGEAGLView {
public:
    enum class Backend { Automatic, Window, Headless };

    // A new view, or null. A failed surface set-up raises "OpenGL ES 2.O is required.".
    static std::unique_ptr<SGEAGLView> viewWithFrame(const Rect& frame, const std::string& pixelFormat = kEAGLColorFormatRGB565,
                                                     uint32_t depthFormat = 0, bool preserveBackbuffer = false,
                                                     void* sharegroup = nullptr, bool multiSampling = false,
                                                     uint32_t numberOfSamples = 0, Backend backend = Backend::Automatic);
    ~SGEAGLView();
    SGEAGLView(const SGEAGLView&) = delete;
    SGEAGLView& operator=(const SGEAGLView&) = delete;

    // Whether a window can be opened here (a display is set and GLFW starts).
    static bool hasDisplay();
    // The multisample storage format of a colour format name.
    static uint32_t multisampleFormatFor(const std::string& pixelFormat);

    int getWidth() const;
    int getHeight() const;
    void swapBuffers();
    // Resizes the surface to the view and draws one frame at once.
    void layoutSubviews();
    void setNeedsLayout() { needsLayout_ = true; }
    Vec2 convertPointFromViewToSurface(const Vec2& point) const;
    Rect convertRectFromViewToSurface(const Rect& rect) const;

    const std::string& pixelFormat() const { return pixelformat_; }
    uint32_t depthFormat() const { return depthFormat_; }
    Size surfaceSize() const { return size_; }
    void* context() const { return context_; }
    bool multiSampling() const { return multiSampling_; }
    void setMultiSampling(bool enabled) { multiSampling_ = enabled; }
    float contentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    const Rect& bounds() const { return bounds_; }
    bool isHeadless() const { return window_ == nullptr; }
    SGES2Renderer* renderer() const { return renderer_.get(); }
    uint64_t presentedFrames() const { return presentedFrames_; }

    void makeCurrent();
    // Window events: mouse presses become touches of the director's GL view; a pending
    // layout runs. Nothing to do headless.
    void pollEvents();
    bool closeRequested() const;
    // Asks the window to close: the application's run loop then ends.
    void requestClose();
    // The key code the back key is delivered with.
    static constexpr int kBackKeyCode = 6;

private:
    SGEAGLView() = default;
    bool setupSurface(void* sharegroup, Backend backend);
    void forwardMouse(int phase, double x, double y);

    std::unique_ptr<SGES2Renderer> renderer_;
    void* context_ = nullptr;
    std::string pixelformat_;
    uint32_t depthFormat_ = 0;
    bool preserveBackbuffer_ = false;
    Size size_;
    bool discardFramebufferSupported_ = false;
    bool multiSampling_ = false;
    uint32_t requestedSamples_ = 0;
    Rect originalRect_;
    Rect bounds_;
    float contentScale_ = 1.0f;
    GLFWwindow* window_ = nullptr;
    bool needsLayout_ = false;
    bool mouseDown_ = false;
    uint64_t presentedFrames_ = 0;

    friend struct WindowCallbacks;
};

}  // namespace sg
