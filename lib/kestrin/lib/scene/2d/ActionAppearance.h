#pragma once
// Interval actions that change how a node looks: blinking, fades and tints.

#include <cstdint>

#include "2d/ActionInterval.h"
#include "math/Color.h"

namespace sg {

// Toggles visibility times times over the duration; the visibility found at start comes back
// when it stops.
class Blink : public ActionInterval {
public:
    // A negative count leaves times at 0.
    static Blink* make(float d, int32_t blinks);

    Blink* cloneAction() const override;
    Blink* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void stopAction() override;
    void applyProgress(float t) override;

private:
    int32_t times = 0;
    bool startVisible = false;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* make(float d, uint8_t opacity);

    FadeTo* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

    uint8_t getFromOpacity() const { return fromOpacity; }

protected:
    uint8_t toOpacity = 0;
    uint8_t fromOpacity = 0;
};

// Fades to full opacity, or back to where its partner started when it is a reverse.
class FadeIn : public FadeTo {
public:
    static FadeIn* make(float d);

    ~FadeIn() override;

    FadeIn* cloneAction() const override;
    // A FadeOut that returns to the opacity this fade started from.
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;

    // Kept alive (retained) until this action goes.
    void setPartner(FadeTo* partner);
    FadeTo* getPartner() const { return partner; }

private:
    FadeTo* partner = nullptr;
};

// Fades to transparent, or back to where its partner started when it is a reverse.
class FadeOut : public FadeTo {
public:
    static FadeOut* make(float d);

    ~FadeOut() override;

    FadeOut* cloneAction() const override;
    // A FadeIn that returns to the opacity this fade started from.
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;

    // Kept alive (retained) until this action goes.
    void setPartner(FadeTo* partner);
    FadeTo* getPartner() const { return partner; }

private:
    FadeTo* partner = nullptr;
};

class TintTo : public ActionInterval {
public:
    static TintTo* make(float d, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* make(float d, const Color3B& color);

    TintTo* cloneAction() const override;
    ActionInterval* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

private:
    Color3B toColor;
    Color3B fromColor;
};

// Changes each channel by a signed amount; a channel that leaves 0..255 wraps.
class TintBy : public ActionInterval {
public:
    static TintBy* make(float d, int16_t deltaR, int16_t deltaG, int16_t deltaB);

    TintBy* cloneAction() const override;
    TintBy* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

private:
    int16_t deltaR = 0;
    int16_t deltaG = 0;
    int16_t deltaB = 0;
    int16_t fromR = 0;
    int16_t fromG = 0;
    int16_t fromB = 0;
};

}  // namespace sg
