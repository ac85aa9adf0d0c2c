#pragma once
// The one scene the engine runs: sized to the virtual screen, with the always-on-top overlays
// and a perspective camera for the interface. It renders 3D cameras first (one pass each),
// then the default camera without depth test, then the interface camera depth-tested against
// a cleared depth buffer.

#include <cstdint>

#include "2d/Scene.h"

namespace sg {
class Camera;
class Node;
}  // namespace sg

namespace Vrn {

class ScaledScene : public sg::Scene {
public:
    static constexpr uint16_t kDefaultCameraFlag = 1;
    static constexpr uint16_t kInterfaceCameraFlag = 4;
    static constexpr double kCameraDistanceFactor = 0.1316525012931469;

    // A new, initialised, autoreleased scene; null on failure.
    static ScaledScene* create();

    ~ScaledScene() override;

    void attachChildWithTag(sg::Node* child, int32_t order, int32_t tag) override;
    void visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags) override;
    bool init() override;
    void renderScene(sg::Renderer* renderer) override;

    sg::Camera* getInterfaceCamera() const { return m_uiCamera; }

    // The overlays added at init (performance display, memory warning); empty until their
    // subsystems register a maker.
    using OverlayMaker = sg::Node* (*)();
    static void setOverlayMakers(OverlayMaker performanceDisplay, OverlayMaker memoryWarning);

protected:
    ScaledScene() = default;

private:
    void renderPasses(sg::Renderer* renderer);

    sg::Camera* m_uiCamera = nullptr;
};

}  // namespace Vrn
