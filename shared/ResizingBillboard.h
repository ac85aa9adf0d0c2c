#pragma once
// A camera-facing billboard that keeps a target size on screen, in points, whatever its distance
// to the camera (initially its content size). Made from an image file; its texture can be
// changed from a file path.

#include <string>

#include "3d/BillBoard.h"
#include "math/Size.h"

namespace Vrn {

class ResizingBillboard : public sg::BillBoard {
public:
    // Creation: autoreleased; null when the image cannot be loaded.
    static ResizingBillboard* create(const std::string& imageFile, int mode);

    // The size kept on screen.
    void setScreenSize(const sg::Size& size) { m_screenSize = size; }
    const sg::Size& screenSize() const { return m_screenSize; }

    // The picture.
    void setTextureFile(const std::string& path);

    // Scales itself for the visiting camera before drawing.
    void visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags) override;

private:
    ResizingBillboard() = default;

    sg::Size m_screenSize;
};

}  // namespace Vrn
