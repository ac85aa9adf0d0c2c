#pragma once
// Decoded images.

#include "base/Ref.h"

namespace sg {

class Image : public Ref {
public:
    // Whether PVR version 2 images carry premultiplied alpha (process-wide).
    static void setPVRPremultiplied(bool premultiplied);
    static bool isPVRPremultiplied();
};

}  // namespace sg
