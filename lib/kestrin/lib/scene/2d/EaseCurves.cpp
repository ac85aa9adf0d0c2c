#include "2d/EaseCurves.h"

#include <cmath>

namespace sg::easing {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = 2.5949094f;  // 1.70158 * 1.525
constexpr float kBackScale = 2.70158f;            // overshoot + 1
constexpr float kBackInOutScale = 3.5949094f;

float elasticWave(float u, float p) { return std::sin((u - p / 4.0f) * kPi * 2.0f / p); }

}  // namespace

float sineIn(float t) { return 1.0f - std::cos(t * kHalfPi); }
float sineOut(float t) { return std::sin(t * kHalfPi); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float quadraticIn(float t) { return t * t; }
float quadraticOut(float t) { return -t * (t - 2.0f); }
float quadraticInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u;
    const float v = u - 1.0f;
    return -0.5f * (v * (v - 2.0f) - 1.0f);
}

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float cubicInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * u;
    const float v = u - 2.0f;
    return 0.5f * (v * v * v + 2.0f);
}

float quarticIn(float t) { return t * t * t * t; }
float quarticOut(float t) {
    const float u = t - 1.0f;
    return -(u * u * u * u - 1.0f);
}
float quarticInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * u * u;
    const float v = u - 2.0f;
    return -0.5f * (v * v * v * v - 2.0f);
}

float quinticIn(float t) { return t * t * t * t * t; }
float quinticOut(float t) {
    const float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}
float quinticInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * u * u * u;
    const float v = u - 2.0f;
    return 0.5f * (v * v * v * v * v + 2.0f);
}

float exponentialIn(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)) - 0.001f; }
float exponentialOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float exponentialInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * std::exp2(10.0f * (u - 1.0f));
    return 0.5f * (2.0f - std::exp2(-10.0f * (u - 1.0f)));
}

float circleIn(float t) { return -(std::sqrt(1.0f - t * t) - 1.0f); }
float circleOut(float t) {
    const float u = t - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float circleInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
    const float v = u - 2.0f;
    return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
}

float elasticIn(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * elasticWave(u, period);
}

float elasticOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    return std::exp2(-10.0f * t) * elasticWave(t, period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const float p = period == 0.0f ? 0.3f * 1.5f : period;
    const float u = 2.0f * t - 1.0f;
    if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * elasticWave(u, p);
    return 0.5f * std::exp2(-10.0f * u) * elasticWave(u, p) + 1.0f;
}

float backIn(float t) { return t * t * (kBackScale * t - kBackOvershoot); }
float backOut(float t) {
    const float u = t - 1.0f;
    return u * u * (kBackScale * u + kBackOvershoot) + 1.0f;
}
float backInOut(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * (kBackInOutScale * u - kBackInOutOvershoot);
    const float v = u - 2.0f;
    return 0.5f * v * v * (kBackInOutScale * v + kBackInOutOvershoot) + 1.0f;
}

float bounceCurve(float t) {
    const double wide = t;
    if (wide < 1.0 / 2.75) return 7.5625f * t * t;
    if (wide < 2.0 / 2.75) {
        const float u = t - 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (wide < 2.5 / 2.75) {
        const float u = t - 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    const float u = t - 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceCurve(1.0f - t); }
float bounceOut(float t) { return bounceCurve(t); }
float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - bounceCurve(1.0f - 2.0f * t));
    return 0.5f * bounceCurve(2.0f * t - 1.0f) + 0.5f;
}

float powerIn(float t, float rate) { return std::pow(t, rate); }
float powerOut(float t, float rate) { return std::pow(t, 1.0f / rate); }
float powerInOut(float t, float rate) {
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * std::pow(u, rate);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

float cubicBezier(float a, float b, float c, float d, float t) {
    const float s = 1.0f - t;
    return a * std::pow(s, 3.0f) + b * 3.0f * t * s * s + c * 3.0f * t * t * s + d * std::pow(t, 3.0f);
}

}  // namespace sg::easing
