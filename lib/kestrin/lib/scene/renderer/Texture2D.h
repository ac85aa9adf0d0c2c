#pragma once
// Textures: the pixel formats and the process-wide format for new textures with alpha.

#include "base/Ref.h"

namespace sg {

class Texture2D : public Ref {
public:
    enum class PixelFormat : int {
        Auto = 0,
        BGRA8888 = 1,
        RGBA8888 = 2,
        RGB888 = 3,
        RGB565 = 4,
        A8 = 5,
        I8 = 6,
        AI88 = 7,
        RGBA4444 = 8,
        RGB5A1 = 9,
    };

    static PixelFormat getDefaultPixelFormat();
    static void setDefaultPixelFormat(PixelFormat format);
};

}  // namespace sg
