#include "renderer/GLStateCache.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "base/Configuration.h"
#include "base/Director.h"
#include "common/DLog.h"

namespace sg::GL {

namespace {

int32_t g_currentProgram = -1;
int32_t g_boundTextures[kMaxTextureUnits] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                             -1, -1, -1, -1, -1, -1, -1, -1};
int64_t g_activeTexture = -1;
int64_t g_blendSource = -1;
int64_t g_blendDestination = -1;
uint32_t g_attributeFlags = 0;
uint32_t g_vao = 0;

PFNGLBINDVERTEXARRAYOESPROC vaoBinder() {
    static auto fn = reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(
        eglGetProcAddress("glBindVertexArrayOES"));
    return fn;
}

}  // namespace

// Every cached value back to its reset state (the active unit excepted).
void forgetCachedValues() {
    g_currentProgram = -1;
    for (auto& t : g_boundTextures) t = -1;
    g_blendSource = -1;
    g_blendDestination = -1;
    g_attributeFlags = 0;
    g_vao = 0;
}

void resetStateCache() {
    Director::getInstance()->seedMatrixStacks();
    forgetCachedValues();
}

void useProgram(uint32_t program) {
    if (static_cast<int64_t>(program) == g_currentProgram) return;
    g_currentProgram = static_cast<int32_t>(program);
    glUseProgram(program);
}

void deleteProgram(uint32_t program) {
    if (static_cast<int64_t>(program) == g_currentProgram) g_currentProgram = -1;
    glDeleteProgram(program);
}

void applyBlending(uint32_t source, uint32_t destination) {
    if (source == GL_ONE && destination == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
    }
}

void blendFunc(uint32_t source, uint32_t destination) {
    if (source == g_blendSource && destination == g_blendDestination) return;
    g_blendSource = source;
    g_blendDestination = destination;
    applyBlending(source, destination);
}

void bindTexture2D(uint32_t textureName) { bindTexture2DN(0, textureName); }

bool bindTexture2DN(uint32_t textureUnit, uint32_t textureName) {
    if (textureUnit >= static_cast<uint32_t>(kMaxTextureUnits)) {
        VRN_LOG_ERROR("texture unit %u is beyond the %d cached units", textureUnit, kMaxTextureUnits);
        return false;
    }
    if (textureName == 0) return true;
    if (g_boundTextures[textureUnit] == static_cast<int32_t>(textureName)) return true;
    g_boundTextures[textureUnit] = static_cast<int32_t>(textureName);
    const int64_t unit = GL_TEXTURE0 + textureUnit;
    if (unit != g_activeTexture) {
        g_activeTexture = unit;
        glActiveTexture(static_cast<GLenum>(unit));
    }
    glBindTexture(GL_TEXTURE_2D, textureName);
    return true;
}

void deleteTexture(uint32_t textureName) {
    for (auto& t : g_boundTextures) {
        if (t == static_cast<int32_t>(textureName)) t = -1;
    }
    glDeleteTextures(1, &textureName);
}

void bindVAO(uint32_t vaoName) {
    if (!Configuration::getInstance()->hasVertexArrayObjects() || vaoName == g_vao) return;
    auto bind = vaoBinder();
    if (!bind) return;
    g_vao = vaoName;
    bind(vaoName);
}

void enableVertexAttribs(uint32_t flags) {
    bindVAO(0);
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t bit = 1u << i;
        if ((flags & bit) == (g_attributeFlags & bit)) continue;
        if (flags & bit)
            glEnableVertexAttribArray(i);
        else
            glDisableVertexAttribArray(i);
    }
    g_attributeFlags = flags;
}

void projectionChanged() {}

int32_t currentProgram() { return g_currentProgram; }
int32_t boundTexture(uint32_t textureUnit) {
    return textureUnit < static_cast<uint32_t>(kMaxTextureUnits) ? g_boundTextures[textureUnit] : -1;
}
uint32_t enabledAttribs() { return g_attributeFlags; }

}  // namespace sg::GL

namespace sg::GLState {

void setBlend(uint32_t source, uint32_t destination) { GL::blendFunc(source, destination); }

void invalidate() { GL::forgetCachedValues(); }

}  // namespace sg::GLState
