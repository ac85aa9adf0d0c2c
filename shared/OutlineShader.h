#pragma once
// The outline of a character model: an extra pass after the model in which every eligible mesh
// (own, not transparent, not excluded) is drawn again by its outline command. Owns those
// commands; rebuilds them at every attach and when shaders are reloaded. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/Lifetime.h"
#include "view/Model3DShader.h"

namespace Vrn {

class OutlineCommand;

class OutlineShader : public Model3DShader {
public:
    OutlineShader();
    ~OutlineShader() override;

    // Life on a model: one command per eligible own mesh, "u_minY" back to -99999.
    void attach(sg::Sprite3D* model) override;
    // Replaces the excluded mesh names and attaches to the model.
    void setExcludedMeshes(sg::Sprite3D* model, const std::set<std::string>& names);

    // The pass.
    // Per command: "WMatrix", "VPMatrix", the opacity, "u_minY"; transparent below opacity 1.
    void bindUniforms(const sg::Mat4& transform) override;
    void drawPass(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags, bool clipped,
                  const sg::Rect& clipRect) override;
    bool hasDrawPass() override { return true; }

    // Appearance of all commands.
    void setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void setSizeOverride(std::optional<float> size);

    const std::vector<std::shared_ptr<OutlineCommand>>& commands() const { return m_commands; }
    const std::set<std::string>& excludedMeshes() const { return m_excluded; }
    const Lifetime& lifetime() const { return m_lifetime; }

private:
    float modelOpacity() const;

    Lifetime m_lifetime;
    std::vector<std::shared_ptr<OutlineCommand>> m_commands;
    std::set<std::string> m_excluded;
    int32_t m_worldMatrixLocation = -1;
    int32_t m_viewProjectionLocation = -1;
    int32_t m_minYLocation = -1;
};

}  // namespace Vrn
