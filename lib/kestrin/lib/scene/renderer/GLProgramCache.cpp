#include "renderer/GLProgramCache.h"

#include <cstdio>
#include <new>

#include "base/Configuration.h"
#include "renderer/BuiltinShaders.h"
#include "renderer/GLProgram.h"

namespace sg {

namespace {

GLProgramCache* g_instance = nullptr;

// Vertex and fragment stage of each built-in kind.
const int kStages[GLProgramCache::kBuiltinKindCount][2] = {
    {1, 2},  {2, 2},  {1, 3},   {2, 3},   {3, 1},   {4, 1},   {2, 1},   {5, 4},
    {5, 5},  {1, 6},  {6, 1},   {7, 7},   {1, 8},   {1, 9},   {1, 10},  {1, 11},
    {8, 12}, {8, 13}, {9, 13},  {10, 14}, {10, 15}, {11, 15}, {12, 16}, {12, 17}};

int maxDirectionalLights() { return Configuration::getInstance()->maxDirectionalLights(); }
int maxPointLights() { return Configuration::getInstance()->maxPointLights(); }
int maxSpotLights() { return Configuration::getInstance()->maxSpotLights(); }

void retainProgram(GLProgram* program) { program->retain(); }
void releaseProgram(GLProgram* program) { program->release(); }

}  // namespace

const char* const GLProgramCache::BUILTIN_KEYS[kBuiltinKindCount] = {
    "ShaderPositionTextureColor",
    "ShaderPositionTextureColor_noMVP",
    "ShaderPositionTextureColorAlphaTest",
    "ShaderPositionTextureColorAlphaTest_NoMV",
    "ShaderPositionColor",
    "ShaderPositionColorTexAsPointsize",
    "ShaderPositionColor_noMVP",
    "ShaderPositionTexture",
    "ShaderPositionTexture_uColor",
    "ShaderPositionTextureA8Color",
    "ShaderPosition_uColor",
    "ShaderPositionLengthTextureColor",
    "ShaderLabelDFNormal",
    "ShaderLabelDFGlow",
    "ShaderLabelNormal",
    "ShaderLabelOutline",
    "Shader3DPosition",
    "Shader3DPositionTexture",
    "Shader3DSkinPositionTexture",
    "Shader3DPositionNormal",
    "Shader3DPositionNormalTexture",
    "Shader3DSkinPositionNormalTexture",
    "Shader3DParticleTexture",
    "Shader3DParticleColor",
};

GLProgramCache* GLProgramCache::getInstance() {
    if (!g_instance) {
        g_instance = new (std::nothrow) GLProgramCache();
        if (g_instance) g_instance->loadDefaultGLPrograms();
    }
    return g_instance;
}

void GLProgramCache::destroyInstance() {
    if (g_instance) g_instance->release();
    g_instance = nullptr;
}

GLProgramCache::GLProgramCache() = default;

GLProgramCache::~GLProgramCache() {
    for (auto& entry : m_programs) {
        if (entry.second) releaseProgram(entry.second);
    }
    m_programs.clear();
}

GLProgram* GLProgramCache::getProgram(const std::string& key) const {
    auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    auto it = m_programs.find(key);
    if (it != m_programs.end()) {
        if (it->second == program) return;
        GLProgram* old = it->second;
        m_programs.erase(it);
        if (old) releaseProgram(old);
    }
    if (program) retainProgram(program);
    m_programs[key] = program;
}

void GLProgramCache::loadDefaultGLPrograms() {
    auto load = [this](int kind) {
        auto* program = new GLProgram();  // the cache keeps the creation reference
        loadDefaultGLProgram(program, kind);
        if (!m_programs.emplace(BUILTIN_KEYS[kind], program).second) releaseProgram(program);
    };
    for (int kind = 0; kind < k3DParticleTexture; ++kind) load(kind);
    load(k3DParticleColor);
    load(k3DParticleTexture);
}

void GLProgramCache::loadDefaultGLProgram(GLProgram* program, int kind) {
    if (!program || kind < 0 || kind >= kBuiltinKindCount) return;
    std::string vertex = BuiltinShaders::kVertex[kStages[kind][0]];
    std::string fragment = BuiltinShaders::kFragment[kStages[kind][1]];
    if (kind == k3DPositionNormal || kind == k3DPositionNormalTexture || kind == k3DSkinPositionNormalTexture) {
        const std::string defines = getLightDefines();
        vertex = defines + vertex;
        fragment = defines + fragment;
    }
    program->initWithByteArrays(vertex.c_str(), fragment.c_str());
    if (kind == kPositionUColor) program->bindAttribLocation("aVertex", 0);
    program->link();
    program->updateUniforms();
}

std::string GLProgramCache::getLightDefines() const {
    char buffer[255];
    std::snprintf(buffer, sizeof buffer,
                  "\n#define MAX_DIRECTIONAL_LIGHT_NUM %d \n\n#define MAX_POINT_LIGHT_NUM %d \n\n"
                  "#define MAX_SPOT_LIGHT_NUM %d \n",
                  maxDirectionalLights(), maxPointLights(), maxSpotLights());
    return buffer;
}

}  // namespace sg
