#pragma once
// A particle emitter: a node holding a texture. This is the state every emitter has before its
// configuration is read from a particle property list or set in code.

#include <cstdint>
#include <string>

#include "2d/Node.h"
#include "math/Color.h"
#include "math/Vec2.h"

namespace sg {

class Texture2D;

class ParticleSystem : public Node {
public:
    struct BlendFunc {
        uint32_t src;
        uint32_t dst;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    bool isActive() const { return m_isActive; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    int32_t getParticleCount() const { return m_particleCount; }
    int32_t getTotalParticles() const { return m_totalParticles; }
    Texture2D* getTexture() const { return m_texture; }

protected:
    // Emitter set-up ("sourcePositionx", "gravityx", ... in the property lists).
    bool m_isActive = true;
    BlendFunc m_blendFunc{1, 771};  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    int32_t m_yCoordFlipped = 1;
    int32_t m_emitterMode = 0;
    Vec2 m_sourcePosition;
    Vec2 m_positionVariance;
    Vec2 m_gravity;
    float m_life = 0.0f;
    float m_lifeVariance = 0.0f;
    float m_angle = 0.0f;
    float m_angleVariance = 0.0f;
    float m_startSize = 0.0f;
    float m_startSizeVariance = 0.0f;
    float m_endSize = 0.0f;
    float m_endSizeVariance = 0.0f;
    Color4F m_startColor;
    Color4F m_startColorVariance;
    Color4F m_endColor;
    Color4F m_endColorVariance;
    float m_startSpin = 0.0f;
    float m_startSpinVariance = 0.0f;
    float m_endSpin = 0.0f;
    float m_endSpinVariance = 0.0f;
    // Gravity mode.
    float m_speed = 0.0f;
    float m_speedVariance = 0.0f;
    float m_tangentialAccel = 0.0f;
    float m_tangentialAccelVariance = 0.0f;
    float m_radialAccel = 0.0f;
    float m_radialAccelVariance = 0.0f;
    bool m_rotationIsDir = false;
    // Radius mode.
    float m_startRadius = 0.0f;
    float m_startRadiusVariance = 0.0f;
    float m_endRadius = 0.0f;
    float m_endRadiusVariance = 0.0f;
    float m_rotatePerSecond = 0.0f;
    float m_rotatePerSecondVariance = 0.0f;

    // Run-time state.
    void* m_particles = nullptr;
    int32_t m_particleCount = 0;
    int32_t m_totalParticles = 0;
    int32_t m_allocatedParticles = 0;
    float m_emissionRate = 0.0f;
    float m_emitCounter = 0.0f;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    int32_t m_atlasIndex = 0;
    Texture2D* m_texture = nullptr;
    Node* m_batchNode = nullptr;
    std::string m_plistFile;
    std::string m_configName;
    bool m_transformSystemDirty = false;
    bool m_opacityModifyRGB = false;
    bool m_isBlendAdditive = false;
    bool m_isAutoRemoveOnFinish = false;
    int32_t m_positionType = 0;
    bool m_paused = false;
};

}  // namespace sg
