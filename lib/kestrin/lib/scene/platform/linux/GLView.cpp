#include "platform/linux/GLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/Touch.h"

namespace sg {

namespace {

ContextAttributes g_contextAttributes;

// The live touches: one slot per finger, the table holding one reference to each.
Touch* g_touchSlots[GLView::maxTouches] = {};
uint32_t g_usedSlotBits = 0;
std::map<intptr_t, int> g_touchIdToSlot;

void updateTouch(Touch* touch, int slot, const Vec2& point, float force, float maxForce) {
    touch->recordPosition(slot, point.x, point.y);
    touch->recordForce(force, maxForce);
}

void dispatch(EventTouch& event, EventTouch::Phase phase) {
    event.setPhase(phase);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

GLView::~GLView() = default;

void GLView::setContextAttributes(const ContextAttributes& attributes) { g_contextAttributes = attributes; }

const ContextAttributes& GLView::getContextAttributes() { return g_contextAttributes; }

void GLView::assignFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    designSize_ = frameSize_;
}

void GLView::setDesignResolution(float width, float height, ResolutionPolicy fit) {
    if (width == 0.0f || height == 0.0f) return;
    designSize_ = Size(width, height);
    policy_ = fit;
    refitToDesign();
}

void GLView::refitToDesign() {
    if (frameSize_.width <= 0.0f || frameSize_.height <= 0.0f || designSize_.width <= 0.0f ||
        designSize_.height <= 0.0f)
        return;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::Cover: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
        case ResolutionPolicy::Contain: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
        case ResolutionPolicy::FitHeight:
            scaleX_ = scaleY_;
            designSize_.width = std::ceil(frameSize_.width / scaleX_);
            break;
        case ResolutionPolicy::FitWidth:
            scaleY_ = scaleX_;
            designSize_.height = std::ceil(frameSize_.height / scaleY_);
            break;
        default: break;
    }
    const float vw = designSize_.width * scaleX_;
    const float vh = designSize_.height * scaleY_;
    viewport_ = Rect((frameSize_.width - vw) / 2.0f, (frameSize_.height - vh) / 2.0f, vw, vh);

    Director* director = Director::getInstance();
    director->setWindowSize(designSize_);
    director->buildStatsLabels();
    director->applyDefaultGLState();
}

Vec2 GLView::visibleOrigin() const {
    if (policy_ != ResolutionPolicy::Cover) return Vec2(0.0f, 0.0f);
    return Vec2((designSize_.width - frameSize_.width / scaleX_) / 2.0f,
                (designSize_.height - frameSize_.height / scaleY_) / 2.0f);
}

Size GLView::visibleSize() const {
    if (policy_ != ResolutionPolicy::Cover) return designSize_;
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
}

Rect GLView::visibleRect() const {
    const Vec2 origin = visibleOrigin();
    const Size size = visibleSize();
    return Rect(origin.x, origin.y, size.width, size.height);
}

void GLView::applyViewport(float x, float y, float width, float height) {
    glViewport(static_cast<GLint>(x * scaleX_ + viewport_.origin.x), static_cast<GLint>(y * scaleY_ + viewport_.origin.y),
               static_cast<GLsizei>(width * scaleX_), static_cast<GLsizei>(height * scaleY_));
}

void GLView::applyScissor(float x, float y, float width, float height) {
    glScissor(static_cast<GLint>(x * scaleX_ + viewport_.origin.x), static_cast<GLint>(y * scaleY_ + viewport_.origin.y),
              static_cast<GLsizei>(width * scaleX_), static_cast<GLsizei>(height * scaleY_));
}

bool GLView::scissorEnabled() const { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

Rect GLView::scissorRect() const {
    GLfloat box[4] = {0, 0, 0, 0};
    glGetFloatv(GL_SCISSOR_BOX, box);
    return Rect((box[0] - viewport_.origin.x) / scaleX_, (box[1] - viewport_.origin.y) / scaleY_, box[2] / scaleX_,
                box[3] / scaleY_);
}

// ---- touches

Vec2 GLView::toDesign(float px, float py) const {
    return Vec2((px - viewport_.origin.x) / scaleX_, (py - viewport_.origin.y) / scaleY_);
}

Touch* GLView::touchInSlot(int slot) { return slot >= 0 && slot < maxTouches ? g_touchSlots[slot] : nullptr; }

uint32_t GLView::usedSlotBits() { return g_usedSlotBits; }

void GLView::resetTouchTable() {
    for (Touch*& touch : g_touchSlots) {
        if (touch) touch->release();
        touch = nullptr;
    }
    g_usedSlotBits = 0;
    g_touchIdToSlot.clear();
}

void GLView::onTouchesBegan(int count, const intptr_t* ids, const float* xs, const float* ys) {
    EventTouch event;
    for (int i = 0; i < count; ++i) {
        if (g_touchIdToSlot.count(ids[i])) continue;
        int slot = -1;
        for (int s = 0; s < maxTouches; ++s) {
            if (!(g_usedSlotBits & (1u << s))) {
                slot = s;
                break;
            }
        }
        if (slot < 0) continue;
        g_usedSlotBits |= 1u << slot;
        auto* touch = new Touch();
        g_touchSlots[slot] = touch;
        updateTouch(touch, slot, toDesign(xs[i], ys[i]), 0.0f, 0.0f);
        g_touchIdToSlot[ids[i]] = slot;
        event.addTouch(touch);
    }
    if (!event.getTouches().empty()) dispatch(event, EventTouch::Phase::Began);
}

void GLView::onTouchesMoved(int count, const intptr_t* ids, const float* xs, const float* ys) {
    onTouchesMovedWithForce(count, ids, xs, ys, nullptr, nullptr);
}

void GLView::onTouchesMovedWithForce(int count, const intptr_t* ids, const float* xs, const float* ys,
                                     const float* forces, const float* maxForces) {
    EventTouch event;
    for (int i = 0; i < count; ++i) {
        auto it = g_touchIdToSlot.find(ids[i]);
        if (it == g_touchIdToSlot.end()) continue;
        Touch* touch = touchInSlot(it->second);
        if (!touch) return;
        updateTouch(touch, it->second, toDesign(xs[i], ys[i]), forces ? forces[i] : 0.0f,
                    maxForces ? maxForces[i] : 0.0f);
        event.addTouch(touch);
    }
    if (!event.getTouches().empty()) dispatch(event, EventTouch::Phase::Moved);
}

void GLView::onTouchesEnded(int count, const intptr_t* ids, const float* xs, const float* ys) {
    endTouches(static_cast<int>(EventTouch::Phase::Ended), count, ids, xs, ys);
}

void GLView::onTouchesCancelled(int count, const intptr_t* ids, const float* xs, const float* ys) {
    endTouches(static_cast<int>(EventTouch::Phase::Cancelled), count, ids, xs, ys);
}

void GLView::endTouches(int phase, int count, const intptr_t* ids, const float* xs, const float* ys) {
    EventTouch event;
    for (int i = 0; i < count; ++i) {
        auto it = g_touchIdToSlot.find(ids[i]);
        if (it == g_touchIdToSlot.end()) continue;
        const int slot = it->second;
        Touch* touch = touchInSlot(slot);
        if (!touch) {
            // An inconsistent table: nothing is dispatched; touches already taken out are freed.
            for (Touch* taken : event.getTouches()) taken->release();
            return;
        }
        updateTouch(touch, slot, toDesign(xs[i], ys[i]), 0.0f, 0.0f);
        event.addTouch(touch);
        g_touchSlots[slot] = nullptr;
        g_usedSlotBits &= ~(1u << slot);
        g_touchIdToSlot.erase(it);
    }
    if (event.getTouches().empty()) return;
    dispatch(event, static_cast<EventTouch::Phase>(phase));
    // The table's references: a touch lives on only where a listener kept it.
    for (Touch* touch : event.getTouches()) touch->release();
}

}  // namespace sg
