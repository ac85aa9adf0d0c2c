#pragma once
// The drawable particle system: one textured, coloured quad per live particle, rotated and
// sized from its state, drawn with one quad command per frame.

#include <cstdint>
#include <string>

#include "2d/ParticleSystem.h"
#include "renderer/RenderCommand.h"

namespace sg {

class ParticleSystemQuad : public ParticleSystem {
public:
    // 150 particles; null when the system cannot be set up.
    static ParticleSystemQuad* make();
    // A system read from an effect description.
    static ParticleSystemQuad* makeFromDictionary(const ValueMap& dictionary, const std::string& directory);

    ParticleSystemQuad();
    ~ParticleSystemQuad() override;

    std::string getDescriptionText() const override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void writeParticleQuad(ParticleState* particle, const Vec2& position) override;
    void afterUpdate() override;
    void setParticleBatch(ParticleBatch* batch) override;
    // Zero-fills every particle when it grows (live ones are lost) and restarts the system.
    void setParticleCapacity(int32_t count) override;
    void setTexture(Texture2D* texture) override;
    bool initForCapacity(int32_t count) override;

    void setTextureAndArea(Texture2D* texture, const Rect& area);
    void setTexCoordsFromRect(const Rect& area);

    const TexturedQuad* getParticleQuads() const { return particleQuads; }
    const uint16_t* getQuadIndices() const { return quadIndices; }
    uint32_t getVertexBuffer() const { return bufferNames[0]; }

protected:
    bool allocateQuadMemory();
    void freeQuadMemory();
    void fillIndices();
    void setupBuffers();
    void setupBuffersWithVertexArray();
    void deleteBuffers();

    TexturedQuad* particleQuads = nullptr;
    uint16_t* quadIndices = nullptr;
    uint32_t vertexArrayName = 0;
    uint32_t bufferNames[2] = {0, 0};
    QuadCommand drawCommand{this};
};

}  // namespace sg
