#pragma once
// Entry points of the OpenGL ES 2 extensions the renderer uses, looked up once; null when the
// driver lacks them.

#include <cstddef>
#include <cstdint>

namespace sg::GLExt {

using GenVertexArraysFn = void (*)(int32_t n, uint32_t* arrays);
using DeleteVertexArraysFn = void (*)(int32_t n, const uint32_t* arrays);
using MapBufferFn = void* (*)(uint32_t target, uint32_t access);
using UnmapBufferFn = unsigned char (*)(uint32_t target);

GenVertexArraysFn genVertexArrays();
DeleteVertexArraysFn deleteVertexArrays();
MapBufferFn mapBuffer();
UnmapBufferFn unmapBuffer();

// Creates the attribute pointers of the 24-byte quad vertex on the bound vertex buffer
// (locations 0, 1, 2).
void pointQuadAttributes();

// Replaces the bound array buffer's contents: orphaned and written through a mapping when the
// driver can map buffers, else with glBufferData. capacityBytes is the size re-specified.
void uploadArrayBuffer(const void* data, std::size_t bytes, std::size_t capacityBytes);

}  // namespace sg::GLExt
