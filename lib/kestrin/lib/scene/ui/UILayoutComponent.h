#pragma once
// Keeps its owner's size and position tied to the owner's parent: pinned to an edge with a
// margin, centred, stretched between margins, or as fractions of the parent.

#include <cstdint>

#include "2d/Component.h"
#include "math/Vec2.h"

namespace sg::ui {

class LayoutComponent : public Component {
public:
    enum class HorizontalEdge : int32_t { None = 0, Left = 1, Right = 2, Centre = 3 };
    enum class VerticalEdge : int32_t { None = 0, Bottom = 1, Top = 2, Centre = 3 };

    static LayoutComponent* make();

    void setSizeFractionsUsed(bool used);
    void setSizeFractions(const Vec2& fractions);
    void setWidthFraction(float fraction);
    void setHeightFraction(float fraction);
    void recordHorizontalMargins();
    void recordVerticalMargins();
    void refreshOwnerLayout();
    static void refreshChildLayoutComponents(Node* node);

    // Owner settings.
    void setHorizontalEdge(HorizontalEdge edge) { horizontalEdge = edge; }
    void setVerticalEdge(VerticalEdge edge) { verticalEdge = edge; }
    void setMargins(float left, float right, float bottom, float top) {
        leftMargin = left;
        rightMargin = right;
        bottomMargin = bottom;
        topMargin = top;
    }
    void setPositionFractionX(float fraction, bool use) {
        positionFractionX = fraction;
        usePositionFractionX = use;
    }
    void setPositionFractionY(float fraction, bool use) {
        positionFractionY = fraction;
        usePositionFractionY = use;
    }
    void setStretch(bool width, bool height) {
        stretchWidth = width;
        stretchHeight = height;
    }
    void setActive(bool on) { active = on; }
    void setFractionsOnly(bool on) { fractionsOnly = on; }

    float getLeftMargin() const { return leftMargin; }
    float getRightMargin() const { return rightMargin; }
    float getBottomMargin() const { return bottomMargin; }
    float getTopMargin() const { return topMargin; }
    float getWidthFraction() const { return widthFraction; }
    float getHeightFraction() const { return heightFraction; }
    bool usesWidthFraction() const { return useWidthFraction; }
    bool usesHeightFraction() const { return useHeightFraction; }

private:
    LayoutComponent();

    HorizontalEdge horizontalEdge = HorizontalEdge::None;
    VerticalEdge verticalEdge = VerticalEdge::None;
    float leftMargin = 0.0f;
    float rightMargin = 0.0f;
    float bottomMargin = 0.0f;
    float topMargin = 0.0f;
    bool usePositionFractionX = false;
    float positionFractionX = 0.0f;
    bool usePositionFractionY = false;
    float positionFractionY = 0.0f;
    bool stretchWidth = false;
    bool stretchHeight = false;
    float widthFraction = 0.0f;
    bool useWidthFraction = false;
    float heightFraction = 0.0f;
    bool useHeightFraction = false;
    bool active = true;
    bool fractionsOnly = false;
};

}  // namespace sg::ui
