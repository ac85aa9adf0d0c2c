#include "platform/linux/EAGLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "common/DLog.h"
#include "platform/linux/GLView.h"
#include "platform/linux/NativeView.h"

namespace sg {

namespace {

constexpr const char* kViewSource = "lib/kestrin/lib/scene/platform/ios/EAGLView-ios";
constexpr const char* kRendererSource = "lib/kestrin/lib/scene/platform/ios/ES2Renderer-ios";

[[noreturn]] void fatal(const char* message, const char* source, uint64_t line) {
    const std::string text = Vrn::Log::formatAssertion("%s", source, line, message);
    Vrn::Log::raiseAssertion(text, source, line);
}

void printGLError(const char* operation, int line) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) std::printf("OpenGL error 0x%04X in %s %d\n", error, operation, line);
}

bool hasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, name) != nullptr;
}

using RenderbufferStorageMultisampleFn = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using ResolveMultisampleFn = void (*)();
using DiscardFramebufferFn = void (*)(GLenum, GLsizei, const GLenum*);

RenderbufferStorageMultisampleFn storageMultisample() {
    return hasExtension("GL_APPLE_framebuffer_multisample")
               ? reinterpret_cast<RenderbufferStorageMultisampleFn>(eglGetProcAddress("glRenderbufferStorageMultisampleAPPLE"))
               : nullptr;
}

ResolveMultisampleFn resolveMultisample() {
    return hasExtension("GL_APPLE_framebuffer_multisample")
               ? reinterpret_cast<ResolveMultisampleFn>(eglGetProcAddress("glResolveMultisampleFramebufferAPPLE"))
               : nullptr;
}

DiscardFramebufferFn discardFramebuffer() {
    return hasExtension("GL_EXT_discard_framebuffer")
               ? reinterpret_cast<DiscardFramebufferFn>(eglGetProcAddress("glDiscardFramebufferEXT"))
               : nullptr;
}

constexpr GLenum kReadFramebufferApple = 0x8CA8;
constexpr GLenum kDrawFramebufferApple = 0x8CA9;
constexpr GLenum kMaxSamplesApple = 0x8D57;

bool g_glfwReady = false;

bool startGlfw() {
    if (!g_glfwReady) g_glfwReady = glfwInit() == GLFW_TRUE;
    return g_glfwReady;
}

}  // namespace

// ---- frame buffers

uint32_t SGES2Renderer::clampSamples(uint32_t requested, int32_t maximum) {
    return std::min(requested, maximum > 0 ? static_cast<uint32_t>(maximum) : 0u);
}

std::unique_ptr<SGES2Renderer> SGES2Renderer::initWithDepthFormat(uint32_t depthFormat, uint32_t pixelFormat,
                                                                  void* sharegroup, bool multiSampling,
                                                                  uint32_t numberOfSamples, Target target) {
    std::unique_ptr<SGES2Renderer> renderer(new SGES2Renderer());
    renderer->target_ = target;
    if (target == Target::Window) {
        renderer->display_ = eglGetCurrentDisplay();
        renderer->context_ = eglGetCurrentContext();
        if (renderer->context_ == EGL_NO_CONTEXT) return nullptr;
    } else {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay display = getPlatformDisplay
                                 ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                 : EGL_NO_DISPLAY;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return nullptr;
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) return nullptr;
        if (!eglBindAPI(EGL_OPENGL_ES_API)) return nullptr;
        const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        EGLContext context = eglCreateContext(display, config, sharegroup ? static_cast<EGLContext>(sharegroup) : EGL_NO_CONTEXT,
                                              contextAttribs);
        if (context == EGL_NO_CONTEXT) return nullptr;
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
            eglDestroyContext(display, context);
            return nullptr;
        }
        renderer->display_ = display;
        renderer->context_ = context;
    }
    renderer->depthFormat_ = depthFormat;
    renderer->pixelFormat_ = pixelFormat;
    renderer->multiSampling_ = multiSampling && storageMultisample() != nullptr;

    if (target == Target::OffScreen) {
        glGenFramebuffers(1, &renderer->defaultFramebuffer_);
        if (!renderer->defaultFramebuffer_) fatal("Can't create default frame buffer", kRendererSource, 0);
        glGenRenderbuffers(1, &renderer->colorRenderbuffer_);
        if (!renderer->colorRenderbuffer_) fatal("Can't create default render buffer", kRendererSource, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, renderer->defaultFramebuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderer->colorRenderbuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderer->colorRenderbuffer_);
    }
    if (renderer->multiSampling_) {
        GLint maxSamples = 0;
        glGetIntegerv(kMaxSamplesApple, &maxSamples);
        renderer->samplesToUse_ = clampSamples(numberOfSamples, maxSamples);
        glGenFramebuffers(1, &renderer->msaaFramebuffer_);
        if (!renderer->msaaFramebuffer_) fatal("Can't create default MSAA frame buffer", kRendererSource, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, renderer->msaaFramebuffer_);
    }
    printGLError("initWithDepthFormat", __LINE__);
    return renderer;
}

SGES2Renderer::~SGES2Renderer() {
    const bool current = context_ && eglGetCurrentContext() == context_;
    if (current) {
        auto drop = [](void (*del)(GLsizei, const GLuint*), uint32_t& name) {
            if (name) del(1, &name);
            name = 0;
        };
        drop(glDeleteFramebuffers, defaultFramebuffer_);
        drop(glDeleteRenderbuffers, colorRenderbuffer_);
        drop(glDeleteRenderbuffers, depthBuffer_);
        drop(glDeleteRenderbuffers, msaaColorbuffer_);
        drop(glDeleteFramebuffers, msaaFramebuffer_);
    }
    if (target_ == Target::OffScreen && context_) {
        if (current) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
}

bool SGES2Renderer::resizeFromLayer(int width, int height) {
    if (target_ == Target::OffScreen) {
        glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, pixelFormat_, width, height);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &backingWidth_);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &backingHeight_);
        glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
    } else {
        // The window's own buffers: sized by the window system, depth and stencil from its config.
        backingWidth_ = width;
        backingHeight_ = height;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (multiSampling_) {
        if (msaaColorbuffer_) {
            glDeleteRenderbuffers(1, &msaaColorbuffer_);
            msaaColorbuffer_ = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
        glGenRenderbuffers(1, &msaaColorbuffer_);
        if (!msaaColorbuffer_) fatal("Can't create MSAA color buffer", kRendererSource, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColorbuffer_);
        storageMultisample()(GL_RENDERBUFFER, static_cast<GLsizei>(samplesToUse_), pixelFormat_, backingWidth_,
                             backingHeight_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColorbuffer_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    }
    printGLError("resizeFromLayer", __LINE__);
    if (depthFormat_ && target_ == Target::OffScreen) {
        if (!depthBuffer_) {
            glGenRenderbuffers(1, &depthBuffer_);
            if (!depthBuffer_) fatal("Can't create depth buffer", kRendererSource, 0);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        if (multiSampling_)
            storageMultisample()(GL_RENDERBUFFER, static_cast<GLsizei>(samplesToUse_), depthFormat_, backingWidth_,
                                 backingHeight_);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat_, backingWidth_, backingHeight_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        if (depthFormat_ == kGLDepth24Stencil8OES)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
    }
    printGLError("resizeFromLayer", __LINE__);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::string SGES2Renderer::description() const {
    char text[96];
    std::snprintf(text, sizeof text, "<SGES2Renderer = %08X | size = %ix%i>",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)), backingWidth_, backingHeight_);
    return text;
}

// ---- the view

struct WindowCallbacks {
    static SGEAGLView* viewOf(GLFWwindow* window) { return static_cast<SGEAGLView*>(glfwGetWindowUserPointer(window)); }
    static void mouseButton(GLFWwindow* window, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        double x = 0, y = 0;
        glfwGetCursorPos(window, &x, &y);
        SGEAGLView* view = viewOf(window);
        if (action == GLFW_PRESS) {
            view->mouseDown_ = true;
            view->forwardMouse(0, x, y);
        } else if (action == GLFW_RELEASE && view->mouseDown_) {
            view->mouseDown_ = false;
            view->forwardMouse(2, x, y);
        }
    }
    static void cursor(GLFWwindow* window, double x, double y) {
        SGEAGLView* view = viewOf(window);
        if (view->mouseDown_) view->forwardMouse(1, x, y);
    }
    static void resized(GLFWwindow* window, int, int) { viewOf(window)->setNeedsLayout(); }
    // Typed text goes to the text-input client.
    static void character(GLFWwindow*, unsigned int codePoint) { NativeGLView::shared()->onWindowCharacter(codePoint); }
    static void key(GLFWwindow*, int key, int, int action, int) {
        if (key == GLFW_KEY_BACKSPACE && action != GLFW_RELEASE) NativeGLView::shared()->onWindowBackspace();
        // Escape is the device's back key (code 6), delivered on release.
        if (key == GLFW_KEY_ESCAPE && action == GLFW_RELEASE) {
            EventKeyboard event(EventKeyboard::KeyCode(SGEAGLView::kBackKeyCode), false);
            if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
                dispatcher->dispatchEvent(&event);
        }
    }
};

bool SGEAGLView::hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!((x11 && *x11) || (wayland && *wayland))) return false;
    return startGlfw();
}

uint32_t SGEAGLView::multisampleFormatFor(const std::string& pixelFormat) {
    return pixelFormat == kEAGLColorFormatRGB565 ? kGLRGB565 : kGLRGBA8OES;
}

std::unique_ptr<SGEAGLView> SGEAGLView::viewWithFrame(const Rect& frame, const std::string& pixelFormat,
                                                      uint32_t depthFormat, bool preserveBackbuffer, void* sharegroup,
                                                      bool multiSampling, uint32_t numberOfSamples, Backend backend) {
    std::unique_ptr<SGEAGLView> view(new SGEAGLView());
    view->bounds_ = Rect(0.0f, 0.0f, frame.size.width, frame.size.height);
    view->pixelformat_ = pixelFormat;
    view->depthFormat_ = depthFormat;
    view->multiSampling_ = multiSampling;
    view->requestedSamples_ = numberOfSamples;
    view->preserveBackbuffer_ = preserveBackbuffer;
    if (!view->setupSurface(sharegroup, backend)) return nullptr;
    view->originalRect_ = frame;
    return view;
}

bool SGEAGLView::setupSurface(void* sharegroup, Backend backend) {
    const bool window = backend == Backend::Window || (backend == Backend::Automatic && hasDisplay());
    const int width = static_cast<int>(bounds_.size.width);
    const int height = static_cast<int>(bounds_.size.height);
    if (window && startGlfw()) {
        const bool rgb565 = pixelformat_ == kEAGLColorFormatRGB565;
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_RED_BITS, rgb565 ? 5 : 8);
        glfwWindowHint(GLFW_GREEN_BITS, rgb565 ? 6 : 8);
        glfwWindowHint(GLFW_BLUE_BITS, rgb565 ? 5 : 8);
        glfwWindowHint(GLFW_ALPHA_BITS, rgb565 ? 0 : 8);
        glfwWindowHint(GLFW_DEPTH_BITS, depthFormat_ == kGLDepth24Stencil8OES ? 24 : depthFormat_ ? 16 : 0);
        glfwWindowHint(GLFW_STENCIL_BITS, depthFormat_ == kGLDepth24Stencil8OES ? 8 : 0);
        glfwWindowHint(GLFW_SAMPLES, multiSampling_ ? static_cast<int>(requestedSamples_) : 0);
        window_ = glfwCreateWindow(width, height, "Kestrin", nullptr,
                                   sharegroup ? static_cast<GLFWwindow*>(sharegroup) : nullptr);
        if (window_) {
            glfwMakeContextCurrent(window_);
            glfwSetWindowUserPointer(window_, this);
            glfwSetMouseButtonCallback(window_, WindowCallbacks::mouseButton);
            glfwSetCursorPosCallback(window_, WindowCallbacks::cursor);
            glfwSetFramebufferSizeCallback(window_, WindowCallbacks::resized);
            glfwSetCharCallback(window_, WindowCallbacks::character);
            glfwSetKeyCallback(window_, WindowCallbacks::key);
            int fbWidth = width;
            int fbHeight = height;
            glfwGetFramebufferSize(window_, &fbWidth, &fbHeight);
            contentScale_ = width > 0 ? static_cast<float>(fbWidth) / static_cast<float>(width) : 1.0f;
            renderer_ = SGES2Renderer::initWithDepthFormat(depthFormat_, multisampleFormatFor(pixelformat_), nullptr,
                                                           multiSampling_, requestedSamples_, SGES2Renderer::Target::Window);
        }
    }
    if (!window_) {
        // Colour storage of the off-screen buffer: the layer's format.
        renderer_ = SGES2Renderer::initWithDepthFormat(depthFormat_, multisampleFormatFor(pixelformat_), sharegroup,
                                                       multiSampling_, requestedSamples_, SGES2Renderer::Target::OffScreen);
    }
    if (!renderer_) fatal("OpenGL ES 2.O is required.", kViewSource, 0);
    context_ = renderer_->context();
    discardFramebufferSupported_ = true;
    renderer_->resizeFromLayer(getWidth(), getHeight());
    size_ = renderer_->backingSize();
    glViewport(0, 0, static_cast<GLsizei>(size_.width), static_cast<GLsizei>(size_.height));
    printGLError("setupSurfaceWithSharegroup", __LINE__);
    return true;
}

SGEAGLView::~SGEAGLView() {
    if (window_) glfwMakeContextCurrent(window_);
    else makeCurrent();
    renderer_.reset();
    if (window_) glfwDestroyWindow(window_);
}

int SGEAGLView::getWidth() const {
    return static_cast<int>(static_cast<float>(static_cast<int>(bounds_.size.width)) * contentScale_);
}

int SGEAGLView::getHeight() const {
    return static_cast<int>(static_cast<float>(static_cast<int>(bounds_.size.height)) * contentScale_);
}

void SGEAGLView::makeCurrent() {
    if (window_) {
        glfwMakeContextCurrent(window_);
    } else if (renderer_ && renderer_->context()) {
        eglMakeCurrent(renderer_->display(), EGL_NO_SURFACE, EGL_NO_SURFACE, renderer_->context());
        glBindFramebuffer(GL_FRAMEBUFFER, multiSampling_ ? renderer_->msaaFrameBuffer() : renderer_->defaultFrameBuffer());
    }
}

void SGEAGLView::swapBuffers() {
    const bool msaa = renderer_->multiSampling();
    if (msaa) {
        glBindFramebuffer(kReadFramebufferApple, renderer_->msaaFrameBuffer());
        glBindFramebuffer(kDrawFramebufferApple, renderer_->defaultFrameBuffer());
        if (auto resolve = resolveMultisample()) resolve();
    }
    if (discardFramebufferSupported_) {
        if (auto discard = discardFramebuffer()) {
            if (msaa) {
                const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
                discard(kReadFramebufferApple, depthFormat_ ? 2 : 1, attachments);
                glBindRenderbuffer(GL_RENDERBUFFER, renderer_->colorRenderBuffer());
            } else if (depthFormat_ && !window_) {
                const GLenum attachments[] = {GL_DEPTH_ATTACHMENT};
                discard(GL_FRAMEBUFFER, 1, attachments);
            }
        }
    }
    if (window_)
        glfwSwapBuffers(window_);
    else
        glFlush();  // the off-screen frame stays readable until the next one is drawn
    ++presentedFrames_;
    if (msaa) glBindFramebuffer(GL_FRAMEBUFFER, renderer_->msaaFrameBuffer());
}

void SGEAGLView::layoutSubviews() {
    needsLayout_ = false;
    if (window_) {
        int width = 0;
        int height = 0;
        glfwGetWindowSize(window_, &width, &height);
        bounds_.size = Size(static_cast<float>(width), static_cast<float>(height));
        glfwGetFramebufferSize(window_, &width, &height);
        if (bounds_.size.width > 0) contentScale_ = static_cast<float>(width) / bounds_.size.width;
    }
    renderer_->resizeFromLayer(getWidth(), getHeight());
    size_ = renderer_->backingSize();
    Director::getInstance()->renderFrame();
}

Vec2 SGEAGLView::convertPointFromViewToSurface(const Vec2& point) const {
    return Vec2((point.x - bounds_.origin.x) / bounds_.size.width * size_.width,
                (point.y - bounds_.origin.y) / bounds_.size.height * size_.height);
}

Rect SGEAGLView::convertRectFromViewToSurface(const Rect& rect) const {
    const Vec2 origin = convertPointFromViewToSurface(rect.origin);
    return Rect(origin.x, origin.y, rect.size.width * size_.width / bounds_.size.width,
                rect.size.height * size_.height / bounds_.size.height);
}

void SGEAGLView::pollEvents() {
    if (window_) glfwPollEvents();
    if (needsLayout_) layoutSubviews();
}

bool SGEAGLView::closeRequested() const { return window_ && glfwWindowShouldClose(window_); }

void SGEAGLView::requestClose() {
    if (window_) glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void SGEAGLView::forwardMouse(int phase, double x, double y) {
    GLView* view = Director::getInstance()->getGLView();
    if (!view) return;
    // The mouse is one finger; its identity stays the same from press to release.
    const intptr_t id = 1;
    const float px = static_cast<float>(x * static_cast<double>(contentScale_));
    const float py = static_cast<float>(y * static_cast<double>(contentScale_));
    switch (phase) {
        case 0: view->onTouchesBegan(1, &id, &px, &py); break;
        case 1: view->onTouchesMovedWithForce(1, &id, &px, &py, nullptr, nullptr); break;
        default: view->onTouchesEnded(1, &id, &px, &py); break;
    }
}

}  // namespace sg
