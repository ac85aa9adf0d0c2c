#include "combat/CombatUIUtils.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionAppearance.h"

namespace Vrn::Combat::UIUtils {

sg::ActionInterval* createProportionalFade(float from, float to, float fullSwing, float duration)
{
    const float share = fullSwing > 0.0f ? std::fabs(to - from) / fullSwing : 1.0f;
    const float target = std::clamp(to, 0.0f, 255.0f);
    return sg::FadeTo::make(duration * share, static_cast<uint8_t>(std::lround(target)));
}

}  // namespace Vrn::Combat::UIUtils
