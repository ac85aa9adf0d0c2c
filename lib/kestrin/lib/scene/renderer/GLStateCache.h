#pragma once
// Remembers the last program, textures, blend pair, vertex-array object and enabled attribute
// arrays set through it, and calls GL only when a value changes. Main thread only.

#include <cstdint>

namespace sg::GL {

constexpr int kMaxTextureUnits = 16;

// Resets the director's matrix stacks and every cached value (the active unit excepted).
void resetStateCache();
// The cached values alone back to their reset state.
void forgetCachedValues();
void useProgram(uint32_t program);
void deleteProgram(uint32_t program);
void blendFunc(uint32_t source, uint32_t destination);
// Disables blending for (GL_ONE, GL_ZERO), else enables it with the pair.
void applyBlending(uint32_t source, uint32_t destination);
void bindTexture2D(uint32_t textureName);
// Name 0 is ignored. A unit outside 0..15 is refused (false) and nothing is bound.
bool bindTexture2DN(uint32_t textureUnit, uint32_t textureName);
void deleteTexture(uint32_t textureName);
void bindVAO(uint32_t vaoName);
// Bit i enables vertex attribute array i (0..15); binds VAO 0 first.
void enableVertexAttribs(uint32_t flags);
void projectionChanged();

// Cached values, for the renderer and tests.
int32_t currentProgram();
int32_t boundTexture(uint32_t textureUnit);
uint32_t enabledAttribs();

}  // namespace sg::GL

namespace sg::GLState {

// The blend pair through the cache; (GL_ONE, GL_ZERO) disables blending.
void setBlend(uint32_t source, uint32_t destination);
// Forgets the cached values (a new GL context) without touching the matrix stacks.
void invalidate();

}  // namespace sg::GLState
