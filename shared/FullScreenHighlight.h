#pragma once
// A full-screen shade with a hole: one quad over the whole screen drawn with the program
// "HighlightCircle" or "HighlightRect", which darkens everything outside a circle or rectangle
// given in normalised device coordinates. Optionally follows a node (retained), taking the hole's
// place and size from the node's world position and content size every frame.

#include <cstdint>
#include <string>

#include "2d/Node.h"
#include "common/scene_ptr.h"
#include "math/Vec2.h"
#include "math/Vec4.h"
#include "renderer/QuadTypes.h"
#include "renderer/RenderCommand.h"

namespace Vrn {

class FullScreenHighlight : public sg::Node {
public:
    enum class Type : int32_t { Rect = 0, Circle = 1 };

    // The hole: its centre and extents in device coordinates (-1 to 1, y up) and the shade's
    // colour (drawn at alpha 0.5).
    struct Params {
        Type type = Type::Circle;
        sg::Vec2 origin{0.0f, 0.0f};
        float width = 0.0f;
        float height = 0.0f;
        sg::Vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    };

    // Program names.
    static const char* const kCircleProgram;
    static const char* const kRectProgram;

    // The design resolution the device coordinates span (the window size without a GL view).
    static sg::Size designSize();

    // "rect" or "circle"; anything else is fatal.
    static Type parseType(const std::string& name);

    // Creation: autoreleased; follow may be null.
    static FullScreenHighlight* create(const Params& params, sg::Node* follow = nullptr);
    ~FullScreenHighlight() override;

    // Drawing.
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;

    // State.
    const Params& params() const { return m_params; }
    sg::Node* followed() const { return m_follow.get(); }
    // Recomputes the hole from the followed node.
    void followNode();

private:
    FullScreenHighlight(const Params& params, sg::Node* follow);
    bool initProgram();
    void applyUniforms();

    Params m_params;
    scene_ptr<sg::Node> m_follow;
    sg::V3F_C4B_T2F_Quad m_quad{};
    sg::QuadCommand m_command{this};
};

}  // namespace Vrn
