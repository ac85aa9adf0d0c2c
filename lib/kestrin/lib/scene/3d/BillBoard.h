#pragma once
// A sprite in a 3D scene that turns to face the camera drawing it, and draws as transparent 3D.

#include "2d/Sprite.h"

namespace sg {

class BillBoard : public Sprite {
public:
    enum Mode : int { TowardCameraPosition = 0, ParallelToViewPlane = 1 };

    static BillBoard* create(Texture2D* texture, int mode = TowardCameraPosition);

    ~BillBoard() override = default;

    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }

    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // Replaces the model-view transform by one whose axes come from the visiting camera;
    // true when it did.
    virtual bool computeFacingTransform();

protected:
    BillBoard();

private:
    int mode_ = TowardCameraPosition;
};

}  // namespace sg
