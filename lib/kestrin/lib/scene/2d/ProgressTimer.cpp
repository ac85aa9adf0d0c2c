#include "2d/ProgressTimer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "2d/Sprite.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {

constexpr const char* kSourcePath = "lib/kestrin/lib/scene/2d/ProgressTimer";

[[noreturn]] void failAt(const char* message, uint64_t line) {
    Vrn::Log::raiseAssertion(Vrn::Log::formatAssertion(message, kSourcePath, line), kSourcePath, line);
}

Vec2 lerp(const Vec2& a, const Vec2& b, float f) { return a * (1.0f - f) + b * f; }

}  // namespace

ProgressTimer::ProgressTimer() = default;

ProgressTimer::~ProgressTimer() {
    freeVertexData();
    if (sourceSprite) sourceSprite->release();
    sourceSprite = nullptr;
}

void ProgressTimer::freeVertexData() {
    std::free(vertexData);
    vertexData = nullptr;
    vertexCount = 0;
}

bool ProgressTimer::initFromSprite(Sprite* sprite) {
    setPercentage(0.0f);
    vertexData = nullptr;
    vertexCount = 0;
    setAnchor(Vec2(0.5f, 0.5f));
    fillMode = Radial;
    reverseDirection = false;
    setFillOrigin(Vec2(0.5f, 0.5f));
    barGrowthRate = Vec2(1.0f, 1.0f);
    setSourceSprite(sprite);
    setGLProgramState(GLProgramState::getOrCreateForProgramName("ShaderPositionTextureColor"));
    return true;
}

void ProgressTimer::setAnchor(const Vec2& value) { Node::setAnchor(value); }

void ProgressTimer::setPercentage(float percent) {
    if (percent == percentage) return;
    percentage = std::clamp(percent, 0.0f, 100.0f);
    refreshGeometry();
}

void ProgressTimer::setFillMode(int32_t mode) {
    if (mode == fillMode) return;
    freeVertexData();
    fillMode = mode;
}

void ProgressTimer::setFillOrigin(const Vec2& origin) {
    fillOrigin = Vec2(std::clamp(origin.x, 0.0f, 1.0f), std::clamp(origin.y, 0.0f, 1.0f));
}

void ProgressTimer::setSourceSprite(Sprite* sprite) {
    if (sprite == sourceSprite) return;
    if (sprite) sprite->retain();
    if (sourceSprite) sourceSprite->release();
    sourceSprite = sprite;
    if (sprite) setContentSize(sprite->getContentSize());
    freeVertexData();
}

// ---- colour

uint8_t ProgressTimer::getOpacity() const { return sourceSprite ? sourceSprite->getOpacity() : Node::getOpacity(); }

void ProgressTimer::setOpacity(uint8_t opacity) {
    if (sourceSprite) sourceSprite->setOpacity(opacity);
    updateColor();
}

const Color3B& ProgressTimer::getColor() const { return sourceSprite ? sourceSprite->getColor() : Node::getColor(); }

void ProgressTimer::setColor(const Color3B& color) {
    if (sourceSprite) sourceSprite->setColor(color);
    updateColor();
}

void ProgressTimer::updateColor() {
    if (!sourceSprite || !vertexData) return;
    const Color4B color = sourceSprite->getQuad().tl.colors;
    for (int32_t i = 0; i < vertexCount; ++i) vertexData[i].color = color;
}

// ---- mapping onto the sprite

Tex2F ProgressTimer::texCoordAt(const Vec2& a) const {
    if (!sourceSprite) return Tex2F{};
    Vec2 p = a;
    if (sourceSprite->isTextureAreaRotated()) std::swap(p.x, p.y);
    const Tex2F& bl = sourceSprite->getQuad().bl.texCoords;
    const Tex2F& tr = sourceSprite->getQuad().tr.texCoords;
    return Tex2F{bl.u * (1 - p.x) + tr.u * p.x, bl.v * (1 - p.y) + tr.v * p.y};
}

Vec2 ProgressTimer::vertexAt(const Vec2& a) const {
    if (!sourceSprite) return Vec2();
    const Vec3& bl = sourceSprite->getQuad().bl.vertices;
    const Vec3& tr = sourceSprite->getQuad().tr.vertices;
    return Vec2(bl.x * (1 - a.x) + tr.x * a.x, bl.y * (1 - a.y) + tr.y * a.y);
}

Vec2 ProgressTimer::boundaryCorner(int32_t index) const {
    if (index > 3) return Vec2();
    constexpr uint32_t bits = 0x4B;
    auto bit = [](int shift) { return static_cast<float>((bits >> shift) & 1u); };
    if (reverseDirection) return Vec2(bit(7 - 2 * index), bit(6 - 2 * index));
    return Vec2(bit(2 * index + 1), bit(2 * index));
}

void ProgressTimer::placeVertex(int32_t index, const Vec2& a) {
    vertexData[index].texCoords = texCoordAt(a);
    vertexData[index].position = vertexAt(a);
}

// ---- geometry

void ProgressTimer::refreshGeometry() {
    if (fillMode == Bar)
        buildBarGeometry();
    else if (fillMode == Radial)
        buildRadialGeometry();
}

void ProgressTimer::buildRadialGeometry() {
    if (!sourceSprite) return;
    const float alpha = percentage / 100.0f;
    const float angle = 6.2831855f * (reverseDirection ? alpha : 1.0f - alpha);
    const Vec2 origin = fillOrigin;
    const Vec2 top(origin.x, 1.0f);
    const Vec2 d = top - origin;
    const Vec2 p = origin + Vec2(d.x * std::cos(angle) - d.y * std::sin(angle), d.x * std::sin(angle) + d.y * std::cos(angle));

    Vec2 hit;
    int32_t index = 0;
    if (alpha == 0.0f) {
        hit = top;
    } else if (alpha == 1.0f) {
        hit = top;
        index = 4;
    } else {
        float minT = std::numeric_limits<float>::max();
        for (int32_t i = 0; i <= 4; ++i) {
            Vec2 a = boundaryCorner(i % 4);
            Vec2 b = boundaryCorner((i + 3) % 4);
            const float f = 1.0f - origin.x;
            if (i == 0) b = lerp(a, b, f);
            if (i == 4) a = lerp(a, b, f);
            if (a.equals(b) || origin.equals(p)) continue;
            const float denominator = (p.y - origin.y) * (b.x - a.x) - (p.x - origin.x) * (b.y - a.y);
            if (denominator == 0.0f) continue;
            const float s = ((p.x - origin.x) * (a.y - origin.y) - (p.y - origin.y) * (a.x - origin.x)) / denominator;
            const float t = ((a.y - origin.y) * (b.x - a.x) - (a.x - origin.x) * (b.y - a.y)) / denominator;
            if ((i == 0 || i == 4) && !(s >= 0.0f && s <= 1.0f)) continue;
            if (t >= 0.0f && t < minT) {
                minT = t;
                index = i;
            }
        }
        hit = origin + (p - origin) * minT;
    }

    bool writeAll = false;
    const int32_t count = index + 3;
    if (count != vertexCount || !vertexData) {
        freeVertexData();
        vertexData = static_cast<FlatCorner*>(std::calloc(static_cast<std::size_t>(count), sizeof(FlatCorner)));
        VRN_ASSERT(vertexData != nullptr, "progress timer cannot allocate %d vertices", count);
        vertexCount = count;
        writeAll = true;
    }
    updateColor();
    if (writeAll) {
        placeVertex(0, origin);
        placeVertex(1, top);
        for (int32_t i = 0; i < index; ++i) placeVertex(i + 2, boundaryCorner(i));
    }
    placeVertex(vertexCount - 1, hit);
}

void ProgressTimer::buildBarGeometry() {
    if (!sourceSprite) return;
    const float alpha = percentage / 100.0f;
    const Vec2 rate = barGrowthRate;
    const Vec2 offset = Vec2((1 - rate.x) + alpha * rate.x, (1 - rate.y) + alpha * rate.y) * 0.5f;
    Vec2 lo = fillOrigin - offset;
    Vec2 hi = fillOrigin + offset;
    if (lo.x < 0) {
        hi.x += -lo.x;
        lo.x = 0;
    }
    if (hi.x > 1) {
        lo.x -= hi.x - 1;
        hi.x = 1;
    }
    if (lo.y < 0) {
        hi.y += -lo.y;
        lo.y = 0;
    }
    if (hi.y > 1) {
        lo.y -= hi.y - 1;
        hi.y = 1;
    }

    if (!reverseDirection) {
        if (!vertexData) {
            vertexData = static_cast<FlatCorner*>(std::calloc(4, sizeof(FlatCorner)));
            VRN_ASSERT(vertexData != nullptr, "progress timer cannot allocate %d vertices", 4);
            vertexCount = 4;
        }
        placeVertex(0, Vec2(lo.x, hi.y));
        placeVertex(1, Vec2(lo.x, lo.y));
        placeVertex(2, Vec2(hi.x, hi.y));
        placeVertex(3, Vec2(hi.x, lo.y));
    } else {
        if (!vertexData) {
            vertexData = static_cast<FlatCorner*>(std::calloc(8, sizeof(FlatCorner)));
            VRN_ASSERT(vertexData != nullptr, "progress timer cannot allocate %d vertices", 8);
            vertexCount = 8;
            placeVertex(0, Vec2(0, 1));
            placeVertex(1, Vec2(0, 0));
            placeVertex(6, Vec2(1, 1));
            placeVertex(7, Vec2(1, 0));
        }
        placeVertex(2, Vec2(lo.x, hi.y));
        placeVertex(3, Vec2(lo.x, lo.y));
        placeVertex(4, Vec2(hi.x, hi.y));
        placeVertex(5, Vec2(hi.x, lo.y));
    }
    updateColor();
}

// ---- drawing

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!vertexData || !sourceSprite) return;
    drawCommand.init(globalOrder, transform, flags);
    drawCommand.func = [this, transform, flags] { renderProgress(transform, flags); };
    renderer->addCommand(&drawCommand);
}

void ProgressTimer::renderProgress(const Mat4& transform, uint32_t) {
    const bool depthWasOn = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    glDisable(GL_DEPTH_TEST);
    GLProgram* program = getGLProgram();
    if (!program) failAt("invalid glProgram in ProgressTimer onDraw", 505);
    program->use();
    program->setUniformsForBuiltins(transform);
    if (!sourceSprite) failAt("invalid sprite in ProgressTimer onDraw", 509);
    const BlendFunc& blend = sourceSprite->getBlend();
    GLState::setBlend(blend.src, blend.dst);
    GL::enableVertexAttribs(7);
    Texture2D* texture = sourceSprite->getTexture();
    GL::bindTexture2D(texture ? texture->getName() : 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const auto* base = reinterpret_cast<const unsigned char*>(vertexData);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(FlatCorner), base);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(FlatCorner), base + 12);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FlatCorner), base + 8);

    Renderer* renderer = owningDirector->getRenderer();
    if (fillMode == Radial) {
        glDrawArrays(GL_TRIANGLE_FAN, 0, vertexCount);
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(static_cast<uint64_t>(vertexCount));
    } else if (fillMode == Bar) {
        if (!reverseDirection) {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount);
            renderer->addDrawnBatches(1);
        } else {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount / 2);
            glDrawArrays(GL_TRIANGLE_STRIP, 4, vertexCount / 2);
            renderer->addDrawnBatches(2);
        }
        renderer->addDrawnVertices(static_cast<uint64_t>(vertexCount));
    }
    if (depthWasOn) glEnable(GL_DEPTH_TEST);
}

}  // namespace sg
