#pragma once
// An emitter node: emits, moves, colours and retires up to a fixed number of particles every
// frame, configured from an effect description, in gravity or radius mode. Drawing is left to
// subclasses through writeParticleQuad and afterUpdate.

#include <cstdint>
#include <string>

#include "2d/Node.h"
#include "2d/SpriteTypes.h"
#include "base/Value.h"

namespace sg {

class TextureAtlas;

// The owner that draws many systems from one shared atlas.
class ParticleBatch {
public:
    virtual ~ParticleBatch() = default;
    virtual TextureAtlas* getParticleAtlas() const = 0;
};

struct ParticleColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct ParticleState {
    Vec2 position;
    Vec2 birthOrigin;
    ParticleColor color;
    ParticleColor colorPerSecond;
    float size = 0.0f;
    float sizePerSecond = 0.0f;
    float rotation = 0.0f;
    float spinPerSecond = 0.0f;
    float lifeLeft = 0.0f;
    uint32_t atlasSlot = 0;
    Vec2 velocity;
    float radialPull = 0.0f;
    float tangentialPull = 0.0f;
    float orbitAngle = 0.0f;
    float orbitAnglePerSecond = 0.0f;
    float orbitRadius = 0.0f;
    float orbitRadiusPerSecond = 0.0f;
};

class ParticleSystem : public Node, public TextureProtocol {
public:
    enum EmitterMode : int32_t { Gravity = 0, Radius = 1 };
    enum PositionMode : int32_t { Free = 0, Relative = 1, Grouped = 2 };

    ParticleSystem();
    ~ParticleSystem() override;

    void setHorizontalScale(float scale) override;
    void setVerticalScale(float scale) override;
    void setUniformScale(float scale) override;
    void setRotationDegrees(float degrees) override;
    void onEnterScene() override;
    void onExitScene() override;
    void update(float dt) override;
    void setOpacityModifiesColor(bool modifies) override;
    bool isOpacityModifiesColor() const override;
    // 150 particles.
    bool init() override;

    virtual void writeParticleQuad(ParticleState* particle, const Vec2& position);
    virtual void afterUpdate();
    virtual void updateWithoutTime();
    virtual bool isRemoveWhenFinished() const;
    virtual void setRemoveWhenFinished(bool remove);
    virtual const Vec2& getGravity() const;
    virtual void setGravity(const Vec2& gravity);
    virtual float getSpeed() const;
    virtual void setSpeed(float speed);
    virtual float getSpeedVariance() const;
    virtual void setSpeedVariance(float variance);
    virtual float getTangentialAcceleration() const;
    virtual void setTangentialAcceleration(float acceleration);
    virtual float getTangentialAccelVariance() const;
    virtual void setTangentialAccelVariance(float variance);
    virtual float getRadialAcceleration() const;
    virtual void setRadialAcceleration(float acceleration);
    virtual float getRadialAccelVariance() const;
    virtual void setRadialAccelVariance(float variance);
    virtual bool getRotationIsDir() const;
    virtual void setRotationIsDir(bool follows);
    virtual float getMaxRadius() const;
    virtual void setMaxRadius(float radius);
    virtual float getMaxRadiusVariance() const;
    virtual void setMaxRadiusVariance(float variance);
    virtual float getMinRadius() const;
    virtual void setMinRadius(float radius);
    virtual float getMinRadiusVariance() const;
    virtual void setMinRadiusVariance(float variance);
    virtual float getRotatePerSecond() const;
    virtual void setRotatePerSecond(float degrees);
    virtual float getRotatePerSecondVariance() const;
    virtual void setRotatePerSecondVariance(float variance);
    virtual bool isEmitting() const;
    virtual bool isAdditive() const;
    virtual void setAdditive(bool additive);
    virtual ParticleBatch* getParticleBatch() const;
    virtual void setParticleBatch(ParticleBatch* batch);
    virtual int32_t getParticleCapacity() const;
    virtual void setParticleCapacity(int32_t count);
    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlend(const BlendFunc& blend) override;
    const BlendFunc& getBlend() const override;
    virtual bool initForCapacity(int32_t count);
    virtual void updateBlendForTexture();

    // Reads an effect description; texture names are taken relative to the directory.
    bool initFromDictionary(const ValueMap& dictionary, const std::string& directory);
    bool initFromDictionary(const ValueMap& dictionary);
    // False when the system is full.
    bool emitParticle();
    // Emits again from the start; every live particle retires at the next update.
    void restartSystem();

    int32_t getLiveParticleCount() const { return liveParticleCount; }
    int32_t getUpdatedParticleCount() const { return updatedParticleCount; }
    const ParticleState* getParticleStates() const { return particleStates; }
    float getElapsedTime() const { return elapsedTime; }
    float getDuration() const { return duration; }
    void setDuration(float seconds) { duration = seconds; }
    float getParticlesPerSecond() const { return particlesPerSecond; }
    void setParticlesPerSecond(float rate) { particlesPerSecond = rate; }
    float getParticleLifespan() const { return particleLifespan; }
    void setParticleLifespan(float seconds) { particleLifespan = seconds; }
    int32_t getEmitterType() const { return emitterType; }
    void setEmitterType(int32_t type) { emitterType = type; }
    int32_t getPositionMode() const { return positionMode; }
    void setPositionMode(int32_t mode) { positionMode = mode; }
    int32_t getYCoordFlipped() const { return yCoordFlipped; }
    const std::string& getConfigName() const { return configName; }
    float getStartParticleSize() const { return startParticleSize; }
    float getFinishParticleSize() const { return finishParticleSize; }
    int32_t getBatchSlot() const { return batchSlot; }
    void setBatchSlot(int32_t slot) { batchSlot = slot; }

protected:
    // A fresh value in [-1, 1).
    static float randomMinus1To1();
    void initParticle(ParticleState& particle);
    Vec2 worldOrigin() const;

    bool removeWhenFinished = false;
    float elapsedTime = 0.0f;
    Vec2 gravity;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float tangentialAcceleration = 0.0f;
    float tangentialAccelVariance = 0.0f;
    float radialAcceleration = 0.0f;
    float radialAccelVariance = 0.0f;
    bool rotationIsDir = false;
    float maxRadius = 0.0f;
    float maxRadiusVariance = 0.0f;
    float minRadius = 0.0f;
    float minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f;
    float rotatePerSecondVariance = 0.0f;
    ParticleState* particleStates = nullptr;
    std::string configName;
    float emitAccumulator = 0.0f;
    int32_t updatedParticleCount = 0;
    ParticleBatch* particleBatch = nullptr;
    int32_t batchSlot = 0;
    bool transformChanged = false;
    int32_t allocatedCount = 0;
    bool emitting = true;
    int32_t liveParticleCount = 0;
    float duration = 0.0f;
    Vec2 emissionCentre;
    Vec2 sourcePositionVariance;
    float particleLifespan = 0.0f;
    float particleLifespanVariance = 0.0f;
    float angle = 0.0f;
    float angleVariance = 0.0f;
    int32_t emitterType = Gravity;
    float startParticleSize = 0.0f;
    float startParticleSizeVariance = 0.0f;
    float finishParticleSize = 0.0f;
    float finishParticleSizeVariance = 0.0f;
    ParticleColor startColor;
    ParticleColor startColorVariance;
    ParticleColor finishColor;
    ParticleColor finishColorVariance;
    float rotationStart = 0.0f;
    float rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f;
    float rotationEndVariance = 0.0f;
    float particlesPerSecond = 0.0f;
    int32_t particleCapacity = 0;
    Texture2D* texture = nullptr;
    BlendFunc blend = kBlendAlphaPremultiplied;
    bool opacityModifiesColor = false;
    int32_t yCoordFlipped = 1;
    int32_t positionMode = Free;
};

}  // namespace sg
