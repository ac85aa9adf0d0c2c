#include "audio/SAPropertyModifier.h"

#include <cmath>

#include "audio/SAAudioManager.h"
#include "audio/SASoundEngine.h"

namespace sg {

SAFloatInterpolator::SAFloatInterpolator(int type, float startVal, float endVal)
    : start(startVal), end(endVal), interpolationType(type) {}

float SAFloatInterpolator::interpolate(float t) const {
    if (!(t < 1.0f)) return end;  // also for NaN
    switch (interpolationType) {
    case kCDInterpolationLinear:
        return start + (end - start) * t;
    case kCDInterpolationSmooth: {
        const double td = t;
        return start + static_cast<float>((3.0 * td * td - 2.0 * td * td * td) * (end - start));
    }
    case kCDInterpolationExponential:
        if (end > start) {
            const float k = t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
            return start + (end - start) * k;
        }
        return start + (end - start) * (1.0f - std::pow(2.0f, -10.0f * t));
    default:
        return 0.0f;
    }
}

SAPropertyModifier::SAPropertyModifier() = default;

SAPropertyModifier::~SAPropertyModifier() {
    if (target_) target_->release();
    delete interpolator_;
}

bool SAPropertyModifier::init(Ref* target, int interpolationType, float startVal, float endVal) {
    if (!_allowableType(target)) return false;
    if (target) target->retain();
    if (target_) target_->release();
    target_ = target;
    startValue_ = startVal;
    endValue_ = endVal;
    delete interpolator_;
    interpolator_ = new SAFloatInterpolator(interpolationType, startVal, endVal);
    stopTargetWhenComplete_ = false;
    return true;
}

void SAPropertyModifier::modify(float t) {
    if (t < 1.0f) {
        _setTargetProperty(interpolator_ ? interpolator_->interpolate(t) : startValue_);
        return;
    }
    _setTargetProperty(endValue_);
    if (stopTargetWhenComplete_) _stopTarget();
}

void SAPropertyModifier::setStartValue(float value) {
    startValue_ = value;
    if (interpolator_) interpolator_->start = value;
}

void SAPropertyModifier::setEndValue(float value) {
    endValue_ = value;
    if (interpolator_) interpolator_->end = value;
}

void SAPropertyModifier::setInterpolationType(int type) {
    if (interpolator_) interpolator_->interpolationType = type;
}

void SAPropertyModifier::_setTargetProperty(float) {}
float SAPropertyModifier::_getTargetProperty() { return 0.0f; }
void SAPropertyModifier::_stopTarget() {}
bool SAPropertyModifier::_allowableType(Ref*) const { return true; }

namespace {
SASoundSource* soundSource(Ref* target) { return dynamic_cast<SASoundSource*>(target); }
}  // namespace

void SASoundSourceFader::_setTargetProperty(float value) { soundSource(target())->setGain(value); }
float SASoundSourceFader::_getTargetProperty() { return soundSource(target())->gain(); }
void SASoundSourceFader::_stopTarget() { soundSource(target())->stop(); }
bool SASoundSourceFader::_allowableType(Ref* target) const { return soundSource(target) != nullptr; }

void SASoundSourcePanner::_setTargetProperty(float value) { soundSource(target())->setPan(value); }
float SASoundSourcePanner::_getTargetProperty() { return soundSource(target())->pan(); }
void SASoundSourcePanner::_stopTarget() { soundSource(target())->stop(); }
bool SASoundSourcePanner::_allowableType(Ref* target) const { return soundSource(target) != nullptr; }

void SASoundSourcePitchBender::_setTargetProperty(float value) { soundSource(target())->setPitch(value); }
float SASoundSourcePitchBender::_getTargetProperty() { return soundSource(target())->pitch(); }
void SASoundSourcePitchBender::_stopTarget() { soundSource(target())->stop(); }
bool SASoundSourcePitchBender::_allowableType(Ref* target) const { return soundSource(target) != nullptr; }

void SASoundEngineFader::_setTargetProperty(float value) { static_cast<SASoundEngine*>(target())->setMasterGain(value); }
float SASoundEngineFader::_getTargetProperty() { return static_cast<SASoundEngine*>(target())->masterGain(); }
void SASoundEngineFader::_stopTarget() { static_cast<SASoundEngine*>(target())->stopAllSounds(); }
bool SASoundEngineFader::_allowableType(Ref* target) const { return dynamic_cast<SASoundEngine*>(target) != nullptr; }

void SALongAudioSourceFader::_setTargetProperty(float value) { static_cast<SALongAudioSource*>(target())->setVolume(value); }
float SALongAudioSourceFader::_getTargetProperty() { return static_cast<SALongAudioSource*>(target())->volume(); }
void SALongAudioSourceFader::_stopTarget() { static_cast<SALongAudioSource*>(target())->pause(); }
bool SALongAudioSourceFader::_allowableType(Ref* target) const {
    return dynamic_cast<SALongAudioSource*>(target) != nullptr;
}

}  // namespace sg
