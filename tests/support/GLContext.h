#pragma once
// A headless OpenGL ES 2 context (EGL surfaceless platform, small pbuffer) for rendering tests.
// Creation failure throws, so a machine without usable GL fails the tests instead of skipping.

#include <cstdint>
#include <string>
#include <vector>

namespace Vrn::TestSupport {

class GLContext {
public:
    // Creates the context and makes it current on the calling thread.
    explicit GLContext(int width = 64, int height = 64);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    void makeCurrent();
    int width() const { return m_width; }
    int height() const { return m_height; }
    // RGBA bytes of the rectangle, bottom row first, as glReadPixels gives them.
    std::vector<uint8_t> readPixels(int x, int y, int w, int h) const;
    // The first GL error since the last call, and clears the flag (0 when none).
    static uint32_t takeError();
    // The driver's extension text.
    static std::string extensions();

private:
    void* m_display = nullptr;
    void* m_context = nullptr;
    void* m_surface = nullptr;
    int m_width;
    int m_height;
};

}  // namespace Vrn::TestSupport
