#include "2d/ParticleSystemQuad.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/Configuration.h"
#include "base/Director.h"
#include "base/Logging.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace sg {

namespace {

bool hasVertexArrays() { return Configuration::getInstance()->hasVertexArrayObjects(); }

uint8_t toByte(float value) { return static_cast<uint8_t>(static_cast<int32_t>(value)); }

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::make() {
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (!system) return nullptr;
    if (!system->init()) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::makeFromDictionary(const ValueMap& dictionary, const std::string& directory) {
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (!system) return nullptr;
    if (!system->initFromDictionary(dictionary, directory)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad() {
    if (!particleBatch) {
        freeQuadMemory();
        deleteBuffers();
    }
}

std::string ParticleSystemQuad::getDescriptionText() const {
    return formatString("<ParticleSystemQuad | Tag = %d, Total Particles = %d>", intTag, particleCapacity);
}

bool ParticleSystemQuad::initForCapacity(int32_t count) {
    if (!ParticleSystem::initForCapacity(count)) return false;
    if (!allocateQuadMemory()) return false;
    fillIndices();
    if (hasVertexArrays())
        setupBuffersWithVertexArray();
    else
        setupBuffers();
    setGLProgramState(GLProgramState::getOrCreateForProgramName("ShaderPositionTextureColor_noMVP"));
    return true;
}

void ParticleSystemQuad::freeQuadMemory() {
    std::free(particleQuads);
    std::free(quadIndices);
    particleQuads = nullptr;
    quadIndices = nullptr;
}

bool ParticleSystemQuad::allocateQuadMemory() {
    freeQuadMemory();
    const auto count = static_cast<std::size_t>(std::max(particleCapacity, 1));
    particleQuads = static_cast<TexturedQuad*>(std::calloc(count, sizeof(TexturedQuad)));
    quadIndices = static_cast<uint16_t*>(std::calloc(count * 6, sizeof(uint16_t)));
    if (!particleQuads || !quadIndices) {
        freeQuadMemory();
        return false;
    }
    return true;
}

void ParticleSystemQuad::fillIndices() {
    if (!quadIndices) return;
    for (int32_t i = 0; i < particleCapacity; ++i) {
        const auto base = static_cast<uint16_t>(i * 4);
        uint16_t* out = quadIndices + i * 6;
        out[0] = base;
        out[1] = static_cast<uint16_t>(base + 1);
        out[2] = static_cast<uint16_t>(base + 2);
        out[3] = static_cast<uint16_t>(base + 3);
        out[4] = static_cast<uint16_t>(base + 2);
        out[5] = static_cast<uint16_t>(base + 1);
    }
}

void ParticleSystemQuad::deleteBuffers() {
    if (bufferNames[0] || bufferNames[1]) glDeleteBuffers(2, bufferNames);
    bufferNames[0] = bufferNames[1] = 0;
    if (hasVertexArrays() && vertexArrayName) {
        GL::bindVAO(0);
        if (auto remove = GLExt::deleteVertexArrays()) remove(1, &vertexArrayName);
        vertexArrayName = 0;
    }
}

void ParticleSystemQuad::setupBuffersWithVertexArray() {
    deleteBuffers();
    GL::bindVAO(0);
    if (auto gen = GLExt::genVertexArrays()) gen(1, &vertexArrayName);
    GL::bindVAO(vertexArrayName);
    glGenBuffers(2, bufferNames);
    glBindBuffer(GL_ARRAY_BUFFER, bufferNames[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(TexturedQuad)) * particleCapacity, particleQuads,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadCorner), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadCorner), reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadCorner), reinterpret_cast<const void*>(16));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bufferNames[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(12) * particleCapacity, quadIndices, GL_STATIC_DRAW);
    GL::bindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticleSystemQuad::setupBuffers() {
    deleteBuffers();
    glGenBuffers(2, bufferNames);
    glBindBuffer(GL_ARRAY_BUFFER, bufferNames[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(TexturedQuad)) * particleCapacity, particleQuads,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bufferNames[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(12) * particleCapacity, quadIndices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// ---- texture

void ParticleSystemQuad::setTexture(Texture2D* value) {
    const Size size = value ? value->getContentSize() : Size();
    setTextureAndArea(value, Rect(Vec2::ZERO, size));
}

void ParticleSystemQuad::setTextureAndArea(Texture2D* value, const Rect& area) {
    if (!texture || (value && value->getName() != texture->getName())) ParticleSystem::setTexture(value);
    setTexCoordsFromRect(area);
}

void ParticleSystemQuad::setTexCoordsFromRect(const Rect& area) {
    const float scale = Director::getInstance()->getContentScale();
    const Rect pixels(area.origin.x * scale, area.origin.y * scale, area.size.width * scale, area.size.height * scale);
    float w = area.size.width;
    float h = area.size.height;
    if (texture) {
        w = static_cast<float>(texture->getPixelsWide());
        h = static_cast<float>(texture->getPixelsHigh());
    }
    if (w == 0.0f || h == 0.0f) return;
    const float left = pixels.origin.x / w;
    const float right = left + pixels.size.width / w;
    // Textures are stored upside down: the top corners take the rectangle's first row.
    const float top = pixels.origin.y / h;
    const float bottom = top + pixels.size.height / h;

    TexturedQuad* quads = particleQuads;
    int64_t start = 0;
    if (particleBatch) {
        TextureAtlas* atlas = particleBatch->getParticleAtlas();
        quads = atlas ? atlas->getQuads() : nullptr;
        start = batchSlot;
    }
    if (!quads) return;
    for (int64_t i = start; i < start + particleCapacity; ++i) {
        TexturedQuad& q = quads[i];
        q.bl.texCoords = Tex2F{left, bottom};
        q.br.texCoords = Tex2F{right, bottom};
        q.tl.texCoords = Tex2F{left, top};
        q.tr.texCoords = Tex2F{right, top};
    }
}

// ---- per particle

void ParticleSystemQuad::writeParticleQuad(ParticleState* particle, const Vec2& position) {
    TexturedQuad* quad = nullptr;
    if (particleBatch) {
        TextureAtlas* atlas = particleBatch->getParticleAtlas();
        if (!atlas) return;
        quad = atlas->getQuads() + batchSlot + particle->atlasSlot;
    } else {
        quad = particleQuads + updatedParticleCount;
    }

    const ParticleColor& c = particle->color;
    const Color4B color = opacityModifiesColor
                              ? Color4B(toByte(c.r * c.a * 255), toByte(c.g * c.a * 255), toByte(c.b * c.a * 255),
                                        toByte(c.a * 255))
                              : Color4B(toByte(c.r * 255), toByte(c.g * 255), toByte(c.b * 255), toByte(c.a * 255));
    quad->bl.colors = quad->br.colors = quad->tl.colors = quad->tr.colors = color;

    const float h = particle->size / 2;
    const float x = position.x;
    const float y = position.y;
    auto place = [](QuadCorner& corner, float px, float py) {
        corner.vertices.x = px;
        corner.vertices.y = py;
    };
    if (particle->rotation == 0.0f) {
        place(quad->bl, x - h, y - h);
        place(quad->br, x + h, y - h);
        place(quad->tl, x - h, y + h);
        place(quad->tr, x + h, y + h);
    } else {
        const float r = -(particle->rotation * 0.017453292f);
        const float cr = std::cos(r);
        const float sr = std::sin(r);
        auto turn = [&](QuadCorner& corner, float px, float py) { place(corner, x + px * cr - py * sr, y + px * sr + py * cr); };
        turn(quad->bl, -h, -h);
        turn(quad->br, h, -h);
        turn(quad->tl, -h, h);
        turn(quad->tr, h, h);
    }
}

void ParticleSystemQuad::afterUpdate() {
    if (!bufferNames[0] || !particleQuads) return;
    glBindBuffer(GL_ARRAY_BUFFER, bufferNames[0]);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(TexturedQuad)) * particleCapacity, particleQuads);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (updatedParticleCount < 1 || !particleQuads) return;
    drawCommand.init(globalOrder, texture ? texture->getName() : 0, programState, blend, particleQuads,
                     updatedParticleCount, transform, flags);
    renderer->addCommand(&drawCommand);
}

// ---- capacity and batches

void ParticleSystemQuad::setParticleCapacity(int32_t count) {
    if (count > allocatedCount) {
        const auto n = static_cast<std::size_t>(count);
        auto* states = static_cast<ParticleState*>(std::realloc(particleStates, n * sizeof(ParticleState)));
        if (states) particleStates = states;
        TexturedQuad* quads = particleQuads;
        uint16_t* indices = quadIndices;
        if (!particleBatch) {
            quads = static_cast<TexturedQuad*>(std::realloc(particleQuads, n * sizeof(TexturedQuad)));
            if (quads) particleQuads = quads;
            indices = static_cast<uint16_t*>(std::realloc(quadIndices, n * 6 * sizeof(uint16_t)));
            if (indices) quadIndices = indices;
        }
        if (!states || !quads || !indices) return;

        std::memset(static_cast<void*>(particleStates), 0, n * sizeof(ParticleState));
        if (particleQuads) std::memset(static_cast<void*>(particleQuads), 0, n * sizeof(TexturedQuad));
        if (quadIndices) std::memset(quadIndices, 0, n * 6 * sizeof(uint16_t));
        allocatedCount = particleCapacity = count;
        if (particleBatch) {
            for (int32_t i = 0; i < count; ++i) particleStates[i].atlasSlot = static_cast<uint32_t>(i);
        } else {
            fillIndices();
            if (hasVertexArrays())
                setupBuffersWithVertexArray();
            else
                setupBuffers();
        }
        if (texture) setTexCoordsFromRect(Rect(Vec2::ZERO, texture->getContentSize()));
    } else {
        particleCapacity = count;
    }
    particlesPerSecond = static_cast<float>(particleCapacity) / particleLifespan;
    restartSystem();
}

void ParticleSystemQuad::setParticleBatch(ParticleBatch* batch) {
    if (batch == particleBatch) return;
    ParticleBatch* old = particleBatch;
    ParticleSystem::setParticleBatch(batch);
    if (batch && !old) {
        if (TextureAtlas* atlas = batch->getParticleAtlas(); atlas && particleQuads) {
            std::memcpy(static_cast<void*>(atlas->getQuads() + batchSlot), particleQuads,
                        sizeof(TexturedQuad) * static_cast<std::size_t>(particleCapacity));
        }
        freeQuadMemory();
        deleteBuffers();
    } else if (!batch && old) {
        allocateQuadMemory();
        fillIndices();
        TextureAtlas* atlas = old->getParticleAtlas();
        setTexture(atlas ? atlas->getTexture() : nullptr);
        if (hasVertexArrays())
            setupBuffersWithVertexArray();
        else
            setupBuffers();
    }
}

}  // namespace sg
