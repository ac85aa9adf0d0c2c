#include "renderer/GLStateCache.h"

#include <GLES2/gl2.h>

namespace sg::GLState {

namespace {
bool g_blendKnown = false;
uint32_t g_blendSource = GL_ONE;
uint32_t g_blendDestination = GL_ZERO;
}  // namespace

void setBlend(uint32_t source, uint32_t destination) {
    if (!g_blendKnown || source != g_blendSource || destination != g_blendDestination) {
        g_blendKnown = true;
        g_blendSource = source;
        g_blendDestination = destination;
    }
    if (source == GL_ONE && destination == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
    }
}

void invalidate() { g_blendKnown = false; }

}  // namespace sg::GLState
