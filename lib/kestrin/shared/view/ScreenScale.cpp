#include "view/ScreenScale.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "2d/Node.h"
#include "base/Director.h"
#include "core/DeviceConfig.h"
#include "platform/linux/GLView.h"

namespace Vrn::ScreenScale {
namespace {

int g_maxAssetScale = 2;
float g_assetScale = -1.0f;
float g_contentScale = -1.0f;
sg::Size g_virtualSize;
sg::Rect g_safeArea;

}  // namespace

sg::Size getFrameSize()
{
    sg::Director* director = sg::Director::getInstance();
    if (sg::GLView* view = director->getGLView()) return view->getFrameSize();
    // Headless runs without a view: the window size the run set.
    return director->getWindowSize();
}

float getContentScale()
{
    if (g_contentScale > 0.0f) return g_contentScale;
    const sg::Size frame = getFrameSize();
    const float s = frame.width > frame.height ? std::min(frame.width / 480.0f, frame.height / 320.0f)
                                               : std::min(frame.width / 320.0f, frame.height / 480.0f);
    g_contentScale = std::floor(2.0f * s) * 0.5f;
    return g_contentScale;
}

sg::Size getVirtualSize()
{
    if (g_virtualSize.width > 0.0f) return g_virtualSize;
    const float scale = getContentScale();
    if (scale <= 0.0f) return sg::Size();
    const sg::Size frame = getFrameSize();
    const sg::Size size(frame.width / scale, frame.height / scale);
    if (size.width > 0.0f) g_virtualSize = size;
    return size;
}

float contentScaleOver(float x)
{
    return getContentScale() / x;
}

int getMaxAssetScale()
{
    return g_maxAssetScale;
}

void setMaxAssetScale(int scale)
{
    g_maxAssetScale = scale;
}

int assetScaleFor(float contentScale)
{
    if (contentScale <= 1.0f || g_maxAssetScale == 1) return 1;
    if (g_maxAssetScale == 2 || contentScale <= 2.0f) return 2;
    return 4;
}

float getAssetScale(int mode)
{
    if (mode == 2) return 1.0f;
    if (g_assetScale <= 0.0f)
        g_assetScale = float(std::min(DeviceConfig::getInstance().maxAssetSize, assetScaleFor(getContentScale())));
    return g_assetScale > 1.0f && mode != 0 ? g_assetScale * 0.5f : g_assetScale;
}

void resetAssetScale()
{
    g_assetScale = -1.0f;
}

int getMaxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

sg::Rect getSafeAreaRect()
{
    if (g_safeArea.size.width > 0.0f) return g_safeArea;
    // Linux has no screen insets: the safe area is the whole visible rectangle.
    const sg::Size size = getVirtualSize();
    const sg::Rect rect(0.0f, 0.0f, size.width, size.height);
    if (rect.size.width > 0.0f) g_safeArea = rect;
    return rect;
}

sg::Vec2 centerPoint()
{
    const sg::Size size = getVirtualSize();
    return sg::Vec2(size.width * 0.5f, size.height * 0.5f);
}

sg::Vec2 alignedPoint(int horizontal, int vertical)
{
    const sg::Size size = getSafeAreaRect().size;
    const float x = horizontal == 1 ? size.width * 0.5f : horizontal == 2 ? size.width : 0.0f;
    const float y = vertical == 0 ? size.height * 0.5f : vertical == 2 ? size.height : 0.0f;
    return sg::Vec2(x, y);
}

sg::Vec2 alignedAnchor(int horizontal, int vertical)
{
    const float x = horizontal == 1 ? 0.5f : horizontal == 2 ? 1.0f : 0.0f;
    const float y = vertical == 0 ? 0.5f : vertical == 2 ? 1.0f : 0.0f;
    return sg::Vec2(x, y);
}

sg::Rect worldBoundingRect(const sg::Node* node)
{
    const sg::Vec2 origin = node->nodePointToWorldSpace(sg::Vec2::ZERO);
    const sg::Size& size = node->getContentSize();
    const sg::Vec2 corner = node->nodePointToWorldSpace(sg::Vec2(size.width, size.height));
    return sg::Rect(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y);
}

float getTouchSlop()
{
    return 6.0f;
}

float getTwoTouchThreshold()
{
    return 30.0f;
}

namespace testing {
void reset()
{
    g_maxAssetScale = 2;
    g_assetScale = -1.0f;
    g_contentScale = -1.0f;
    g_virtualSize = sg::Size();
    g_safeArea = sg::Rect();
}
}  // namespace testing

}  // namespace Vrn::ScreenScale
