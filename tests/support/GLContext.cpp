#include "support/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <stdexcept>

namespace Vrn::TestSupport {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("headless GL context: " + what + " (EGL error 0x" +
                             [] {
                                 char buf[16];
                                 snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(eglGetError()));
                                 return std::string(buf);
                             }() +
                             ")");
}

}  // namespace

GLContext::GLContext(int width, int height) : m_width(width), m_height(height) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) fail("no surfaceless display");
    if (!eglInitialize(display, nullptr, nullptr)) fail("eglInitialize failed");
    m_display = display;

    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                    EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
                                    EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1)
        fail("no pbuffer ES2 config");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) fail("eglBindAPI failed");
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) fail("eglCreateContext failed");
    m_context = context;
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) fail("eglCreatePbufferSurface failed");
    m_surface = surface;
    makeCurrent();
    glViewport(0, 0, width, height);
}

GLContext::~GLContext() {
    EGLDisplay display = m_display;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_surface) eglDestroySurface(display, m_surface);
    if (m_context) eglDestroyContext(display, m_context);
}

void GLContext::makeCurrent() {
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) fail("eglMakeCurrent failed");
}

std::vector<uint8_t> GLContext::readPixels(int x, int y, int w, int h) const {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

uint32_t GLContext::takeError() {
    GLenum first = glGetError();
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return first;
}

std::string GLContext::extensions() {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return text ? text : "";
}

}  // namespace Vrn::TestSupport
