#pragma once
// Scene-action helpers of the combat screens.

namespace sg {
class ActionInterval;
}

namespace Vrn::Combat::UIUtils {

// An opacity fade from one opacity to another that lasts the share of the full swing still to
// go: duration x |to - from| / fullSwing seconds. Autoreleased.
sg::ActionInterval* createProportionalFade(float from, float to, float fullSwing, float duration);
// The grid markers' name for it.
inline sg::ActionInterval* fadeToOpacity(float from, float to, float fullSwing, float duration)
{
    return createProportionalFade(from, to, fullSwing, duration);
}

}  // namespace Vrn::Combat::UIUtils
