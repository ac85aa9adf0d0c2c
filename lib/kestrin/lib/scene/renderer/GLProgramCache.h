#pragma once
// Every shader program of the scene engine under a string key, with the 24 built-in programs
// made when the cache is first requested.

#include <string>
#include <unordered_map>

#include "base/Ref.h"

namespace sg {

class GLProgram;

class GLProgramCache : public Ref {
public:
    enum BuiltinKind : int {
        kPositionTextureColor = 0,
        kPositionTextureColorNoMVP,
        kPositionTextureColorAlphaTest,
        kPositionTextureColorAlphaTestNoMV,
        kPositionColor,
        kPositionColorTexAsPointsize,
        kPositionColorNoMVP,
        kPositionTexture,
        kPositionTextureUColor,
        kPositionTextureA8Color,
        kPositionUColor,
        kPositionLengthTextureColor,
        kLabelDistanceFieldNormal,
        kLabelDistanceFieldGlow,
        kLabelNormal,
        kLabelOutline,
        k3DPosition,
        k3DPositionTexture,
        k3DSkinPositionTexture,
        k3DPositionNormal,
        k3DPositionNormalTexture,
        k3DSkinPositionNormalTexture,
        k3DParticleTexture,
        k3DParticleColor,
        kBuiltinKindCount,
    };

    // The key of each built-in kind ("ShaderPositionTextureColor", ...).
    static const char* const BUILTIN_KEYS[kBuiltinKindCount];

    static GLProgramCache* getInstance();
    static void destroyInstance();

    GLProgramCache();
    ~GLProgramCache() override;

    // Null when the key is absent (or holds a null entry).
    GLProgram* getProgram(const std::string& key) const;
    void addGLProgram(GLProgram* program, const std::string& key);
    void loadDefaultGLPrograms();
    void loadDefaultGLProgram(GLProgram* program, int kind);
    // The #define lines of the maximum light counts put before the lit 3D shaders.
    std::string getLightDefines() const;

private:
    std::unordered_map<std::string, GLProgram*> m_programs;
};

}  // namespace sg
