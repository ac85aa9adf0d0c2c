#pragma once
// Easing curves: pure single-precision functions mapping a progress t (0..1) to an eased value.
// Nothing is clamped; the back and elastic curves overshoot.

namespace sg::easing {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float quarticIn(float t);
float quarticOut(float t);
float quarticInOut(float t);
float quinticIn(float t);
float quinticOut(float t);
float quinticInOut(float t);
// exponentialIn(1) is 0.999, not 1.
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float circleIn(float t);
float circleOut(float t);
float circleInOut(float t);
// 0 and 1 are passed through unchanged.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
// A period of 0 is taken as 0.45000002.
float elasticInOut(float t, float period);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// Four parabolic arcs rising to 1.
float bounceCurve(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);
float cubicBezier(float a, float b, float c, float d, float t);

}  // namespace sg::easing
