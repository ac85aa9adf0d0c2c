#pragma once
// Shows part of a source sprite's image as a progress indicator: a pie slice sweeping
// clockwise from twelve o'clock (radial) or a bar growing from a fill origin.

#include <cstdint>

#include "2d/Node.h"
#include "2d/SpriteTypes.h"
#include "renderer/RenderCommand.h"

namespace sg {

class Sprite;

class ProgressTimer : public Node {
public:
    enum FillMode : int32_t { Radial = 0, Bar = 1 };

    // Subclasses construct, then call initFromSprite and setFillMode.
    ProgressTimer();
    ~ProgressTimer() override;

    bool initFromSprite(Sprite* sprite);

    void setAnchor(const Vec2& anchor) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    uint8_t getOpacity() const override;
    void setOpacity(uint8_t opacity) override;
    const Color3B& getColor() const override;
    void setColor(const Color3B& color) override;
    void updateColor() override;

    // Clamped to 0..100; an unchanged value rebuilds nothing.
    void setPercentage(float percent);
    float getPercentage() const { return percentage; }
    // Drops the geometry; the next changed percentage rebuilds it.
    void setFillMode(int32_t mode);
    int32_t getFillMode() const { return fillMode; }
    // Each component clamped to 0..1.
    void setFillOrigin(const Vec2& origin);
    const Vec2& getFillOrigin() const { return fillOrigin; }
    void setBarGrowthRate(const Vec2& rate) { barGrowthRate = rate; }
    const Vec2& getBarGrowthRate() const { return barGrowthRate; }
    void setSourceSprite(Sprite* sprite);
    Sprite* getSourceSprite() const { return sourceSprite; }
    bool isReverseDirection() const { return reverseDirection; }

    int32_t getVertexCount() const { return vertexCount; }
    const FlatCorner* getVertexData() const { return vertexData; }

    Tex2F texCoordAt(const Vec2& a) const;
    Vec2 vertexAt(const Vec2& a) const;
    Vec2 boundaryCorner(int32_t index) const;

protected:
    void refreshGeometry();
    void buildRadialGeometry();
    void buildBarGeometry();
    void renderProgress(const Mat4& transform, uint32_t flags);
    void freeVertexData();
    void placeVertex(int32_t index, const Vec2& a);

    int32_t fillMode = Radial;
    Vec2 fillOrigin;
    Vec2 barGrowthRate;
    float percentage = 0.0f;
    Sprite* sourceSprite = nullptr;
    int32_t vertexCount = 0;
    FlatCorner* vertexData = nullptr;
    CustomCommand drawCommand{this};
    bool reverseDirection = false;
};

}  // namespace sg
