#pragma once
// Geometry built on the CPU: filled convex polygons with an optional outline, held in growing
// vertex arrays (triangles, points, lines) and drawn with one call per non-empty batch.

#include <cstdint>

#include "2d/Node.h"
#include "2d/SpriteTypes.h"
#include "renderer/RenderCommand.h"

namespace sg {

class DrawNode : public Node {
public:
    static DrawNode* make();

    ~DrawNode() override;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    bool init() override;

    // A convex polygon of at least three vertices, filled, with a band of twice the border width
    // around its edges when the border is visible.
    void addPolygon(const Vec2* vertices, int32_t count, const Color4F& fill, float borderWidth, const Color4F& border);
    // Empties the three batches.
    void clearAll();

    void growTriangles(int32_t extra);
    void growPoints(int32_t extra);
    void growLines(int32_t extra);

    int32_t getTriangleCount() const { return triangleCount; }
    int32_t getTriangleCapacity() const { return triangleCapacity; }
    const FlatCorner* getTriangleVertices() const { return triangleVertices; }
    const BlendFunc& getBlend() const { return blend; }
    void setBlend(const BlendFunc& value) { blend = value; }

protected:
    DrawNode();

    void drawTriangles(const Mat4& transform);
    void drawPoints(const Mat4& transform);
    void drawLines(const Mat4& transform);

    uint32_t triangleArray = 0;
    uint32_t triangleBuffer = 0;
    uint32_t pointArray = 0;
    uint32_t pointBuffer = 0;
    uint32_t lineArray = 0;
    uint32_t lineBuffer = 0;
    int32_t triangleCapacity = 0;
    int32_t triangleCount = 0;
    FlatCorner* triangleVertices = nullptr;
    int32_t pointCapacity = 0;
    int32_t pointCount = 0;
    FlatCorner* pointVertices = nullptr;
    int32_t lineCapacity = 0;
    int32_t lineCount = 0;
    FlatCorner* lineVertices = nullptr;
    BlendFunc blend = kBlendAlphaPremultiplied;
    CustomCommand triangleCommand{this};
    CustomCommand pointCommand{this};
    CustomCommand lineCommand{this};
    bool trianglesDirty = false;
    bool pointsDirty = false;
    bool linesDirty = false;
};

}  // namespace sg
