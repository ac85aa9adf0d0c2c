#include "renderer/Texture2D.h"

namespace sg {

namespace {
Texture2D::PixelFormat g_defaultPixelFormat = Texture2D::PixelFormat::RGBA8888;
}  // namespace

Texture2D::PixelFormat Texture2D::getDefaultPixelFormat() { return g_defaultPixelFormat; }

void Texture2D::setDefaultPixelFormat(PixelFormat format) { g_defaultPixelFormat = format; }

}  // namespace sg
