#include "renderer/GLExtensions.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "renderer/QuadTypes.h"

namespace sg::GLExt {

namespace {
constexpr uint32_t kWriteOnlyOES = 0x88B9;

template <class Fn>
Fn lookUp(const char* name) {
    return reinterpret_cast<Fn>(eglGetProcAddress(name));
}
}  // namespace

GenVertexArraysFn genVertexArrays() {
    static const auto fn = lookUp<GenVertexArraysFn>("glGenVertexArraysOES");
    return fn;
}

DeleteVertexArraysFn deleteVertexArrays() {
    static const auto fn = lookUp<DeleteVertexArraysFn>("glDeleteVertexArraysOES");
    return fn;
}

MapBufferFn mapBuffer() {
    static const auto fn = lookUp<MapBufferFn>("glMapBufferOES");
    return fn;
}

UnmapBufferFn unmapBuffer() {
    static const auto fn = lookUp<UnmapBufferFn>("glUnmapBufferOES");
    return fn;
}

void pointQuadAttributes() {
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(16));
}

void uploadArrayBuffer(const void* data, std::size_t bytes, std::size_t capacityBytes) {
    MapBufferFn map = mapBuffer();
    UnmapBufferFn unmap = unmapBuffer();
    if (map && unmap) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes), nullptr, GL_DYNAMIC_DRAW);
        if (void* target = map(GL_ARRAY_BUFFER, kWriteOnlyOES)) {
            std::memcpy(target, data, bytes);
            unmap(GL_ARRAY_BUFFER);
            return;
        }
    }
    // No mapping: the whole store again, with the data.
    if (bytes == capacityBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes), nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

}  // namespace sg::GLExt
