#include "platform/linux/GLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "base/Director.h"

namespace sg {

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    designSize_ = frameSize_;
}

void GLView::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    if (width == 0.0f || height == 0.0f) return;
    designSize_ = Size(width, height);
    policy_ = policy;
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

void GLView::setViewportInPoints(float x, float y, float width, float height) {
    glViewport(static_cast<GLint>(x * scaleX_ + viewport_.origin.x), static_cast<GLint>(y * scaleY_ + viewport_.origin.y),
               static_cast<GLsizei>(width * scaleX_), static_cast<GLsizei>(height * scaleY_));
}

}  // namespace sg
