#include "2d/ActionAppearance.h"

#include <cmath>
#include <new>

#include "2d/ActionFinish.h"
#include "2d/Node.h"

namespace sg {

namespace {

// Drops the fraction; the setters keep the low 8 bits.
uint8_t toChannel(float value) { return static_cast<uint8_t>(static_cast<int32_t>(value)); }

}  // namespace

// ---- Blink

Blink* Blink::make(float d, int32_t blinks) {
    auto* action = new (std::nothrow) Blink();
    if (!action) return nullptr;
    if (blinks >= 0) action->times = blinks;
    return finishIntervalAction(action, d);
}

Blink* Blink::cloneAction() const { return make(duration, times); }
Blink* Blink::makeReverse() const { return make(duration, times); }

void Blink::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startVisible = node->isVisible();
}

void Blink::stopAction() {
    if (target) target->setVisible(startVisible);
    ActionInterval::stopAction();
}

void Blink::applyProgress(float t) {
    if (!target || isFinished()) return;
    const float slice = 1.0f / static_cast<float>(times);
    target->setVisible(std::fmod(t, slice) > slice / 2.0f);
}

// ---- FadeTo

FadeTo* FadeTo::make(float d, uint8_t opacity) {
    auto* action = new (std::nothrow) FadeTo();
    if (!action) return nullptr;
    action->toOpacity = opacity;
    return finishIntervalAction(action, d);
}

FadeTo* FadeTo::cloneAction() const { return make(duration, toOpacity); }
ActionInterval* FadeTo::makeReverse() const { return nullptr; }

void FadeTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    fromOpacity = node->getOpacity();
}

void FadeTo::applyProgress(float t) {
    if (!target) return;
    const float from = fromOpacity;
    target->setOpacity(toChannel(from + (static_cast<float>(toOpacity) - from) * t));
}

// ---- FadeIn / FadeOut

FadeIn* FadeIn::make(float d) {
    auto* action = new (std::nothrow) FadeIn();
    if (!action) return nullptr;
    action->toOpacity = 255;
    return finishIntervalAction(action, d);
}

FadeIn::~FadeIn() {
    if (partner) partner->release();
}

FadeIn* FadeIn::cloneAction() const { return make(duration); }

ActionInterval* FadeIn::makeReverse() const {
    FadeOut* reverse = FadeOut::make(duration);
    if (reverse) reverse->setPartner(const_cast<FadeIn*>(this));
    return reverse;
}

void FadeIn::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    toOpacity = partner ? partner->getFromOpacity() : 255;
    fromOpacity = node->getOpacity();
}

void FadeIn::setPartner(FadeTo* action) {
    if (action == partner) return;
    if (action) action->retain();
    if (partner) partner->release();
    partner = action;
}

FadeOut* FadeOut::make(float d) {
    auto* action = new (std::nothrow) FadeOut();
    if (!action) return nullptr;
    action->toOpacity = 0;
    return finishIntervalAction(action, d);
}

FadeOut::~FadeOut() {
    if (partner) partner->release();
}

FadeOut* FadeOut::cloneAction() const { return make(duration); }

ActionInterval* FadeOut::makeReverse() const {
    FadeIn* reverse = FadeIn::make(duration);
    if (reverse) reverse->setPartner(const_cast<FadeOut*>(this));
    return reverse;
}

void FadeOut::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    toOpacity = partner ? partner->getFromOpacity() : 0;
    fromOpacity = node->getOpacity();
}

void FadeOut::setPartner(FadeTo* action) {
    if (action == partner) return;
    if (action) action->retain();
    if (partner) partner->release();
    partner = action;
}

// ---- TintTo

TintTo* TintTo::make(float d, uint8_t r, uint8_t g, uint8_t b) { return make(d, Color3B(r, g, b)); }

TintTo* TintTo::make(float d, const Color3B& color) {
    auto* action = new (std::nothrow) TintTo();
    if (!action) return nullptr;
    action->toColor = color;
    return finishIntervalAction(action, d);
}

TintTo* TintTo::cloneAction() const { return make(duration, toColor); }
ActionInterval* TintTo::makeReverse() const { return nullptr; }

void TintTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    fromColor = node->getColor();
}

void TintTo::applyProgress(float t) {
    if (!target) return;
    auto channel = [t](uint8_t from, uint8_t to) {
        return toChannel(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
    };
    target->setColor(Color3B(channel(fromColor.r, toColor.r), channel(fromColor.g, toColor.g),
                             channel(fromColor.b, toColor.b)));
}

// ---- TintBy

TintBy* TintBy::make(float d, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    auto* action = new (std::nothrow) TintBy();
    if (!action) return nullptr;
    action->deltaR = deltaR;
    action->deltaG = deltaG;
    action->deltaB = deltaB;
    return finishIntervalAction(action, d);
}

TintBy* TintBy::cloneAction() const { return make(duration, deltaR, deltaG, deltaB); }

TintBy* TintBy::makeReverse() const {
    return make(duration, static_cast<int16_t>(-deltaR), static_cast<int16_t>(-deltaG), static_cast<int16_t>(-deltaB));
}

void TintBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    const Color3B& color = node->getColor();
    fromR = color.r;
    fromG = color.g;
    fromB = color.b;
}

void TintBy::applyProgress(float t) {
    if (!target) return;
    auto channel = [t](int16_t from, int16_t delta) {
        return toChannel(static_cast<float>(from) + static_cast<float>(delta) * t);
    };
    target->setColor(Color3B(channel(fromR, deltaR), channel(fromG, deltaG), channel(fromB, deltaB)));
}

}  // namespace sg
