#include "2d/DrawNode.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "base/Configuration.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace sg {

namespace {

constexpr const char* kSourcePath = "lib/kestrin/lib/scene/2d/DrawNode";
constexpr GLsizei kStride = sizeof(FlatCorner);

bool hasVertexArrays() { return Configuration::getInstance()->hasVertexArrayObjects(); }

[[noreturn]] void failAt(const char* message, uint64_t line) {
    Vrn::Log::raiseAssertion(Vrn::Log::formatAssertion(message, kSourcePath, line), kSourcePath, line);
}

// Capacity grows by at least itself; the contents are kept.
void growBatch(FlatCorner*& vertices, int32_t& capacity, int32_t count, int32_t extra) {
    if (count + extra <= capacity) return;
    const int32_t newCapacity = capacity + std::max(extra, capacity);
    auto* grown = static_cast<FlatCorner*>(std::realloc(vertices, static_cast<std::size_t>(newCapacity) * sizeof(FlatCorner)));
    VRN_ASSERT(grown != nullptr, "draw node cannot grow to %d vertices", newCapacity);
    vertices = grown;
    capacity = newCapacity;
}

void pointAttributes() {
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<const void*>(8));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(12));
}

void fillBuffer(uint32_t buffer, const FlatCorner* vertices, int32_t capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity) * kStride, vertices, GL_STREAM_DRAW);
}

void makeBatchBuffers(uint32_t* array, uint32_t* buffer, const FlatCorner* vertices, int32_t capacity) {
    if (hasVertexArrays()) {
        if (auto gen = GLExt::genVertexArrays()) gen(1, array);
        GL::bindVAO(*array);
        glGenBuffers(1, buffer);
        fillBuffer(*buffer, vertices, capacity);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        pointAttributes();
    } else {
        glGenBuffers(1, buffer);
        fillBuffer(*buffer, vertices, capacity);
    }
}

Color4B toBytes(const Color4F& c) {
    return Color4B(static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255),
                   static_cast<uint8_t>(c.a * 255));
}

Vec2 perpendicular(const Vec2& v) { return Vec2(-v.y, v.x); }

Vec2 normalized(Vec2 v) {
    v.normalizeInPlace();
    return v;
}

}  // namespace

DrawNode* DrawNode::make() {
    auto* node = new (std::nothrow) DrawNode();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

DrawNode::DrawNode() = default;

DrawNode::~DrawNode() {
    std::free(triangleVertices);
    std::free(pointVertices);
    std::free(lineVertices);
    triangleVertices = pointVertices = lineVertices = nullptr;
    for (uint32_t* buffer : {&triangleBuffer, &lineBuffer, &pointBuffer}) {
        if (*buffer) glDeleteBuffers(1, buffer);
        *buffer = 0;
    }
    if (hasVertexArrays()) {
        GL::bindVAO(0);
        auto remove = GLExt::deleteVertexArrays();
        for (uint32_t* array : {&triangleArray, &lineArray, &pointArray}) {
            if (*array && remove) remove(1, array);
            *array = 0;
        }
    }
}

bool DrawNode::init() {
    blend = kBlendAlphaPremultiplied;
    setGLProgramState(GLProgramState::getOrCreateForProgramName("ShaderPositionLengthTextureColor"));
    growTriangles(512);
    growPoints(64);
    growLines(256);
    makeBatchBuffers(&triangleArray, &triangleBuffer, triangleVertices, triangleCapacity);
    makeBatchBuffers(&lineArray, &lineBuffer, lineVertices, lineCapacity);
    makeBatchBuffers(&pointArray, &pointBuffer, pointVertices, pointCapacity);
    if (hasVertexArrays()) GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    trianglesDirty = pointsDirty = linesDirty = true;
    return true;
}

void DrawNode::growTriangles(int32_t extra) { growBatch(triangleVertices, triangleCapacity, triangleCount, extra); }
void DrawNode::growPoints(int32_t extra) { growBatch(pointVertices, pointCapacity, pointCount, extra); }
void DrawNode::growLines(int32_t extra) { growBatch(lineVertices, lineCapacity, lineCount, extra); }

void DrawNode::clearAll() {
    triangleCount = pointCount = lineCount = 0;
    trianglesDirty = pointsDirty = linesDirty = true;
}

void DrawNode::addPolygon(const Vec2* vertices, int32_t count, const Color4F& fill, float borderWidth,
                          const Color4F& border) {
    if (!vertices || count < 3) return;
    const bool outline = border.a > 0.0f && borderWidth > 0.0f;
    const int32_t n = count;
    const int32_t added = outline ? 3 * (3 * n - 2) : 3 * (n - 2);
    growTriangles(added);

    FlatCorner* out = triangleVertices + triangleCount;
    auto put = [&out](const Vec2& position, const Color4B& color, const Vec2& texture) {
        *out++ = FlatCorner{position, color, Tex2F{texture.x, texture.y}};
    };
    const Color4B fillBytes = toBytes(fill);
    for (int32_t i = 0; i < n - 2; ++i) {
        put(vertices[0], fillBytes, Vec2());
        put(vertices[i + 1], fillBytes, Vec2());
        put(vertices[i + 2], fillBytes, Vec2());
    }

    if (outline) {
        struct Extrusion {
            Vec2 offset;
            Vec2 normal;
        };
        std::vector<Extrusion> extrusions(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const Vec2& prev = vertices[(i - 1 + n) % n];
            const Vec2& here = vertices[i];
            const Vec2& next = vertices[(i + 1) % n];
            const Vec2 na = normalized(perpendicular(here - prev));
            const Vec2 nb = normalized(perpendicular(next - here));
            const float dot = na.dotProduct(nb);
            const auto factor = static_cast<float>(1.0 / (static_cast<double>(dot) + 1.0));
            extrusions[static_cast<std::size_t>(i)] = Extrusion{(na + nb) * factor, nb};
        }
        const Color4B borderBytes = toBytes(border);
        for (int32_t j = 0; j < n; ++j) {
            const int32_t k = (j + 1) % n;
            const Vec2& o0 = extrusions[static_cast<std::size_t>(j)].offset;
            const Vec2& o1 = extrusions[static_cast<std::size_t>(k)].offset;
            const Vec2& m = extrusions[static_cast<std::size_t>(j)].normal;
            const Vec2 inner0 = vertices[j] - o0 * borderWidth;
            const Vec2 inner1 = vertices[k] - o1 * borderWidth;
            const Vec2 outer0 = vertices[j] + o0 * borderWidth;
            const Vec2 outer1 = vertices[k] + o1 * borderWidth;
            put(inner0, borderBytes, -m);
            put(inner1, borderBytes, -m);
            put(outer1, borderBytes, m);
            put(inner0, borderBytes, -m);
            put(outer0, borderBytes, m);
            put(outer1, borderBytes, m);
        }
    }
    triangleCount += added;
    trianglesDirty = true;
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (triangleCount) {
        triangleCommand.init(globalOrder, transform, flags);
        triangleCommand.func = [this, transform] { drawTriangles(transform); };
        renderer->addCommand(&triangleCommand);
    }
    if (pointCount) {
        pointCommand.init(globalOrder, transform, flags);
        pointCommand.func = [this, transform] { drawPoints(transform); };
        renderer->addCommand(&pointCommand);
    }
    if (lineCount) {
        lineCommand.init(globalOrder, transform, flags);
        lineCommand.func = [this, transform] { drawLines(transform); };
        renderer->addCommand(&lineCommand);
    }
}

namespace {

void drawBatch(GLProgram* program, const Mat4& transform, uint32_t array, uint32_t buffer, const FlatCorner* vertices,
               int32_t capacity, int32_t count, bool& dirty, GLenum primitive) {
    program->use();
    program->setUniformsForBuiltins(transform);
    if (dirty) {
        fillBuffer(buffer, vertices, capacity);
        dirty = false;
    }
    const bool arrays = hasVertexArrays();
    if (arrays) {
        GL::bindVAO(array);
    } else {
        GL::enableVertexAttribs(7);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        pointAttributes();
    }
    glDrawArrays(primitive, 0, count);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (arrays) GL::bindVAO(0);
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(static_cast<uint64_t>(count));
}

}  // namespace

void DrawNode::drawTriangles(const Mat4& transform) {
    GLProgram* program = getGLProgram();
    if (!program) failAt("invalid glProgram in DrawNode onDraw", 330);
    GLState::setBlend(blend.src, blend.dst);
    drawBatch(program, transform, triangleArray, triangleBuffer, triangleVertices, triangleCapacity, triangleCount,
              trianglesDirty, GL_TRIANGLES);
}

void DrawNode::drawPoints(const Mat4& transform) {
    GLProgram* program = GLProgramCache::getInstance()->getProgram("ShaderPositionColorTexAsPointsize");
    if (!program) failAt("invalid glProgram in DrawNode onDrawGLPoint", 417);
    drawBatch(program, transform, pointArray, pointBuffer, pointVertices, pointCapacity, pointCount, pointsDirty,
              GL_POINTS);
}

void DrawNode::drawLines(const Mat4& transform) {
    GLProgram* program = GLProgramCache::getInstance()->getProgram("ShaderPositionLengthTextureColor");
    if (!program) failAt("invalid glProgram in DrawNode onDrawGLLine", 375);
    glLineWidth(2.0f);
    drawBatch(program, transform, lineArray, lineBuffer, lineVertices, lineCapacity, lineCount, linesDirty, GL_LINES);
}

}  // namespace sg
