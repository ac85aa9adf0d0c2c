#pragma once
// The screen's scales: screens are laid out in virtual points on a 480 x 320 design grid; the
// content scale (half steps) turns points into device pixels and the asset scale (1, 2 or 4)
// picks image files. Both are cached main-thread values, computed from the GL view's frame on
// first use. Also the safe area, the alignment codes and the shared touch distances.

#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace sg {
class Node;
}

namespace Vrn::ScreenScale {

// Frame and scales.
sg::Size getFrameSize();
float getContentScale();
sg::Size getVirtualSize();
float contentScaleOver(float x);

// Asset scales: mode 0 full, 2 always 1, others half of a scale above 1.
int getMaxAssetScale();
void setMaxAssetScale(int scale);
int assetScaleFor(float contentScale);
float getAssetScale(int mode);
void resetAssetScale();

// GL_MAX_TEXTURE_SIZE of the current context, asked on each call.
int getMaxTextureSize();

// Placement in virtual points; codes: horizontal left 0, center 1, right 2; vertical center 0,
// bottom 1, top 2.
sg::Rect getSafeAreaRect();
sg::Vec2 centerPoint();
sg::Vec2 alignedPoint(int horizontal, int vertical);
sg::Vec2 alignedAnchor(int horizontal, int vertical);
sg::Rect worldBoundingRect(const sg::Node* node);

// Touch distances in points: the slop under which a moving touch is still a tap, and the
// two-touch threshold.
float getTouchSlop();
float getTwoTouchThreshold();

namespace testing {
// Forgets every cached value and restores the maximum asset scale 2.
void reset();
}  // namespace testing

}  // namespace Vrn::ScreenScale
