#pragma once
// Ramps for one float property of an audio object: an interpolator maps progress 0 … 1 onto a
// curve between two values, and a modifier writes the value into its target when told the
// progress. The caller keeps the clock.

#include "base/Ref.h"

namespace sg {

enum SAInterpolationType : int {
    kCDInterpolationLinear = 0,
    kCDInterpolationSmooth = 1,
    kCDInterpolationExponential = 2,
};

class SAFloatInterpolator {
public:
    SAFloatInterpolator(int type, float startVal, float endVal);

    float interpolate(float t) const;

    float start = 0.0f;
    float end = 0.0f;
    float lastValue = 0.0f;
    int interpolationType = kCDInterpolationLinear;
};

class SAPropertyModifier : public Ref {
public:
    SAPropertyModifier();
    ~SAPropertyModifier() override;

    // Retains the target (releasing an earlier one) and sets both values and the curve; false when
    // the target is not of the kind this modifier drives.
    bool init(Ref* target, int interpolationType, float startVal, float endVal);

    // Writes the value for progress t; at t >= 1 the end value, then stops the target when asked.
    void modify(float t);

    float startValue() const { return startValue_; }
    void setStartValue(float value);
    float endValue() const { return endValue_; }
    void setEndValue(float value);
    int interpolationType() const { return interpolator_ ? interpolator_->interpolationType : kCDInterpolationLinear; }
    void setInterpolationType(int type);
    bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
    void setStopTargetWhenComplete(bool stop) { stopTargetWhenComplete_ = stop; }
    Ref* target() const { return target_; }

protected:
    virtual void _setTargetProperty(float value);
    virtual float _getTargetProperty();
    virtual void _stopTarget();
    // Whether the object is of the kind this modifier drives.
    virtual bool _allowableType(Ref* target) const;

private:
    SAFloatInterpolator* interpolator_ = nullptr;
    float startValue_ = 0.0f;
    float endValue_ = 0.0f;
    Ref* target_ = nullptr;
    bool stopTargetWhenComplete_ = false;
};

// A sound source's gain.
class SASoundSourceFader : public SAPropertyModifier {
protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    bool _allowableType(Ref* target) const override;
};

// A sound source's pan.
class SASoundSourcePanner : public SAPropertyModifier {
protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    bool _allowableType(Ref* target) const override;
};

// A sound source's pitch.
class SASoundSourcePitchBender : public SAPropertyModifier {
protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    bool _allowableType(Ref* target) const override;
};

// The sound engine's master gain.
class SASoundEngineFader : public SAPropertyModifier {
protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    bool _allowableType(Ref* target) const override;
};

// A long audio source's volume.
class SALongAudioSourceFader : public SAPropertyModifier {
protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    bool _allowableType(Ref* target) const override;
};

}  // namespace sg
