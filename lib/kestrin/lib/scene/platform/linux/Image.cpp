#include "platform/linux/Image.h"

namespace sg {

namespace {
bool g_pvrPremultiplied = false;
}  // namespace

void Image::setPVRPremultiplied(bool premultiplied) { g_pvrPremultiplied = premultiplied; }

bool Image::isPVRPremultiplied() { return g_pvrPremultiplied; }

}  // namespace sg
