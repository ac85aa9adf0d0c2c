#pragma once
// One extra draw of a mesh for its model's outline: the "Highlight" program bound to the mesh's
// vertex layout, front faces culled, an outline size that grows with the mesh's view depth, and
// a stencil test that keeps it off pixels where the stencil holds anything but 0. Owns its draw
// command; retains the mesh and its program state. Main thread only.

#include <cstdint>
#include <optional>

#include "3d/MeshCommand.h"
#include "math/Mat4.h"
#include "math/Rect.h"

namespace sg {
class GLProgramState;
class Mesh;
class Renderer;
}  // namespace sg

namespace Vrn {

class OutlineCommand {
public:
    // Fatal "invalid program" without a "Highlight" custom shader.
    explicit OutlineCommand(sg::Mesh* mesh);
    ~OutlineCommand();
    OutlineCommand(const OutlineCommand&) = delete;
    OutlineCommand& operator=(const OutlineCommand&) = delete;

    // Appearance.
    // "color" = the bytes / 255.
    void setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // A set size wins over the depth rule; empty returns to it.
    void setSizeOverride(std::optional<float> size) { m_sizeOverride = size; }
    void setGlobalOrder(float order) { m_globalOrder = order; }
    void setTransparent(bool transparent) { m_command.setTransparent(transparent); }

    // Queues the outline draw of the mesh with the model's transform, flags and clipping.
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags, bool clipped, const sg::Rect& clipRect);

    // The size for a view depth: 0.5 at 800 or nearer, 7.0 at the far value (6000, or 100000
    // through cameras of flag 4) and beyond.
    static float sizeForDepth(float depth, uint16_t cameraFlag);

    // State read by the outline shader and by tests.
    sg::Mesh* mesh() const { return m_mesh; }
    sg::GLProgramState* programState() const { return m_programState; }
    sg::MeshCommand& command() { return m_command; }
    float globalOrder() const { return m_globalOrder; }
    const std::optional<float>& sizeOverride() const { return m_sizeOverride; }

private:
    sg::Mesh* m_mesh;
    sg::GLProgramState* m_programState = nullptr;
    sg::MeshCommand m_command;
    float m_globalOrder = 100.0f;
    std::optional<float> m_sizeOverride;
    int32_t m_outlineSizeLocation = -1;
};

}  // namespace Vrn
