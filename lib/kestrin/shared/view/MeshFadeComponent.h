#pragma once
// Fades one mesh's opacity factor from a start to an end value over a duration, stepping at
// most 30 times a second; hides the mesh while the factor is 0.

#include <string>

#include "view/MeshModifyComponent.h"

namespace Vrn {

class MeshFadeComponent : public MeshModifyComponent {
public:
    static constexpr float kInterval = 1.0f / 30.0f;

    MeshFadeComponent(Model3D* model, const std::string& meshName, float duration, float startAlpha, float endAlpha);
    ~MeshFadeComponent() override;

    void update(float seconds) override;
    void applyToMesh() override;
    void restoreMesh() override;

    float elapsed() const { return m_elapsed; }

private:
    float m_duration;
    float m_elapsed = 0.0f;
    float m_startAlpha;
    float m_endAlpha;
};

}  // namespace Vrn
