#pragma once
// The game's play sprite: the 3D sprite of a campus entity with the campus's rendering rules.
// Inside a play area its materials come back with automatic depth testing, depth writing and
// full opacity; an opacity that changes nothing is not passed on; loaded props get their floor
// cut-out; the yaw follows the parity of the entity's rotation; and it says whether the play
// area may fade it near the camera. Base of the building, road and actor sprites. Main thread.

#include <functional>

#include "deco/PlaySprite.h"

namespace Vrn {

class ZOPlaySprite : public PlaySprite {
public:
    ~ZOPlaySprite() override;

    // Appearance.
    // Passed on only when the opacity differs from the model's or when forced.
    void setModelOpacity(float opacity, bool force) override;
    // The model's materials; inside a play area then depth test automatic, opacity 1 (forced)
    // and depth write on for the sprite and every 3D sprite below it.
    void applyMaterials() override;
    // Whether the play area may fade the sprite near the camera; plain campus sprites may not.
    virtual bool fadesNearCamera();

    // Props and placement.
    // Without a parent nothing; otherwise the prop's floor cut-out, then the play sprite's work.
    void onPropLoaded(Model3D* prop, Model3DDownloadResult result) override;
    // Even rotation indices (0, -45, 0), odd ones (0, -135, 0).
    void updateRotation() override;

protected:
    ZOPlaySprite() = default;
    // Every 3D sprite of the subtree, the node first.
    static void forEachSprite(sg::Node* node, const std::function<void(sg::Sprite3D*)>& visit);
};

}  // namespace Vrn
