#include "platform/linux/GLViewImpl.h"

#include "platform/linux/DirectorCaller.h"
#include "platform/linux/EAGLView.h"
#include "platform/linux/NativeView.h"

namespace sg {

GLViewImpl* GLViewImpl::createWithNativeView(std::unique_ptr<SGEAGLView> nativeView) {
    if (!nativeView) return nullptr;
    auto* view = new GLViewImpl();
    view->assignFrameSize(static_cast<float>(nativeView->getWidth()), static_cast<float>(nativeView->getHeight()));
    view->nativeView_ = std::move(nativeView);
    view->autorelease();
    return view;
}

GLViewImpl::~GLViewImpl() = default;

void GLViewImpl::shutDown() {
    SGDirectorCaller::destroy();
    nativeView_.reset();
    release();
}

void GLViewImpl::presentFrame() {
    if (nativeView_) nativeView_->swapBuffers();
}

bool GLViewImpl::shouldClose() const { return nativeView_ && nativeView_->closeRequested(); }

void GLViewImpl::processInputEvents() {
    if (nativeView_) nativeView_->pollEvents();
}

bool GLViewImpl::setContentScale(float scale) {
    setScale(scale);
    if (nativeView_) nativeView_->setNeedsLayout();
    return true;
}

int GLViewImpl::keyboardTypeForKind(int kind) {
    switch (kind) {
        case 1: return 7;
        case 2: return 3;
        case 3: return 4;
        case 4: return 5;
        default: return 0;
    }
}

float GLViewImpl::contentScale() const { return nativeView_ ? nativeView_->contentScaleFactor() : 1.0f; }

void GLViewImpl::setKeyboardOpen(bool open) {
    if (open) {
        NativeGLView::shared()->becomeFirstResponder();
    } else {
        NativeGLView::shared()->resignFirstResponder();
    }
}

void GLViewImpl::setKeyboardKind(int kind) {
    keyboardType_ = keyboardTypeForKind(kind);
    NativeGLView::shared()->setKeyboardFormat(keyboardType_);
}

void GLViewImpl::setSecureTextEntry(bool secure) {
    secureTextEntry_ = secure;
    NativeGLView::shared()->setUsesSecureTextEntry(secure);
}

}  // namespace sg
