#include "platform/linux/NativeView.h"

#include <algorithm>

#include "2d/TextFieldTTF.h"
#include "base/Director.h"
#include "platform/linux/GLView.h"

namespace sg {

// ---- plain native views

NativeView::~NativeView() {
    for (auto& view : subviews_) view->superview_ = nullptr;
}

void NativeView::addSubview(const std::shared_ptr<NativeView>& view) {
    if (!view || view.get() == this) return;
    view->removeFromSuperview();
    view->superview_ = this;
    subviews_.push_back(view);
}

void NativeView::removeFromSuperview() {
    NativeView* parent = superview_;
    if (!parent) return;
    superview_ = nullptr;
    auto& list = parent->subviews_;
    auto found = std::find_if(list.begin(), list.end(), [this](const auto& v) { return v.get() == this; });
    if (found != list.end()) {
        // Keep this view alive while it leaves the list.
        std::shared_ptr<NativeView> keep = *found;
        list.erase(found);
    }
}

bool NativeView::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    firstResponder_ = true;
    return true;
}

bool NativeView::resignFirstResponder() {
    firstResponder_ = false;
    return true;
}

// ---- the GL view's native view

NativeGLView* NativeGLView::shared() {
    static auto* view = new std::shared_ptr<NativeGLView>(std::make_shared<NativeGLView>());
    return view->get();
}

NativeGLView::NativeGLView() : NativeView("SGEAGLView") {}

NativeGLView::~NativeGLView() = default;

bool NativeGLView::canBecomeFirstResponder() {
    markedText_.reset();
    return !isUseUITextField_;
}

bool NativeGLView::becomeFirstResponder() {
    isUseUITextField_ = false;
    return NativeView::becomeFirstResponder();
}

bool NativeGLView::resignFirstResponder() {
    isUseUITextField_ = true;
    return NativeView::resignFirstResponder();
}

namespace {
// Whether the bytes are well-formed UTF-8.
bool isUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        uint32_t min;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        uint32_t value = c & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

void sendText(const std::string& text) {
    if (text.empty() || !isUtf8(text)) return;
    IMEDelegateHub::instance()->deliverText(text.data(), text.size());
}

std::string encodeUtf8(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}
}  // namespace

void NativeGLView::insertText(const std::string& text) {
    markedText_.reset();
    sendText(text);
}

void NativeGLView::deleteBackward() {
    markedText_.reset();
    IMEDelegateHub::instance()->deliverDeleteBackward();
}

void NativeGLView::setMarkedText(const std::string& text) { markedText_ = text; }

void NativeGLView::unmarkText() {
    if (!markedText_) return;
    sendText(*markedText_);
    markedText_.reset();
}

void NativeGLView::onWindowCharacter(uint32_t codePoint) {
    // Only while the engine has asked for the keyboard.
    if (!isFirstResponder()) return;
    // Surrogates and values past the last code point have no UTF-8 form.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return;
    insertText(encodeUtf8(codePoint));
}

void NativeGLView::onWindowBackspace() {
    if (isFirstResponder()) deleteBackward();
}

// ---- keyboard

void NativeGLView::didMoveToWindow() { observing_ = true; }

void NativeGLView::onUIKeyboardNotification(const KeyboardNotification& notification) {
    if (!observing_) return;
    Rect begin = notification.beginFrame;
    Rect end = notification.endFrame;
    Size viewSize = getFrame().size;

    if (portraitRules()) {
        begin.origin.y = viewSize.height - begin.origin.y - begin.size.height;
        end.origin.y = viewSize.height - end.origin.y - end.size.height;
    } else {
        switch (orientation_) {
            case PortraitUpsideDown:
                begin.origin.x = viewSize.width - (begin.origin.x + begin.size.width);
                end.origin.x = viewSize.width - (end.origin.x + end.size.width);
                break;
            case LandscapeRight:
            case LandscapeLeft:
                for (Rect* r : {&begin, &end}) {
                    std::swap(r->origin.x, r->origin.y);
                    std::swap(r->size.width, r->size.height);
                }
                std::swap(viewSize.width, viewSize.height);
                if (orientation_ == LandscapeLeft) {
                    // The old x is the swapped y.
                    for (Rect* r : {&begin, &end}) r->origin.y = viewSize.height - r->origin.y - r->size.height;
                }
                break;
            default:
                break;
        }
    }

    for (Rect* r : {&begin, &end}) {
        r->origin.x *= contentScale_;
        r->origin.y *= contentScale_;
        r->size.width *= contentScale_;
        r->size.height *= contentScale_;
    }

    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (GLView* view = Director::getInstance()->getGLView()) {
        const float viewportY = view->getViewportRect().origin.y;
        if (viewportY < 0.0f) {
            begin.origin.y += viewportY;
            begin.size.height -= viewportY;
            end.size.height -= viewportY;
        }
        scaleX = view->getScaleX();
        scaleY = view->getScaleY();
    }
    for (Rect* r : {&begin, &end}) {
        r->origin.x /= scaleX;
        r->size.width /= scaleX;
        r->origin.y /= scaleY;
        r->size.height /= scaleY;
    }

    KeyboardMotionInfo info;
    info.beginRect = begin;
    info.endRect = end;
    info.duration = static_cast<float>(notification.duration);
    IMEDelegateHub* hub = IMEDelegateHub::instance();
    switch (notification.event) {
        case KeyboardEvent::WillShow:
            keyboardShowNotification_ = notification;
            hub->announceKeyboardWillShow(info);
            break;
        case KeyboardEvent::DidShow:
            hub->announceKeyboardDidShow(info);
            caretRect_ = end;
            caretRect_.origin.y = viewSize.height - (end.origin.y + end.size.height + kSmallSystemFontSize);
            caretRect_.size.height = 0.0f;
            isKeyboardShown_ = true;
            break;
        case KeyboardEvent::WillHide:
            hub->announceKeyboardWillHide(info);
            break;
        case KeyboardEvent::DidHide:
            caretRect_ = Rect::ZERO;
            hub->announceKeyboardDidHide(info);
            isKeyboardShown_ = false;
            break;
    }
}

void NativeGLView::doAnimationWhenKeyboardMoveWithDuration(double duration, float distance) {
    lastAnimationDuration_ = duration;
    float scaleY = 1.0f;
    if (GLView* view = Director::getInstance()->getGLView()) scaleY = view->getScaleY();
    const float moved = (distance > 0.0f ? distance : 0.0f) * scaleY / contentScale_;
    Vec2 origin = originalRect_.origin;
    if (portraitRules()) {
        origin.y -= moved;
    } else {
        switch (orientation_) {
            case PortraitUpsideDown: origin.y += moved; break;
            case LandscapeRight: origin.x += moved; break;
            case LandscapeLeft: origin.x -= moved; break;
            default: return;
        }
    }
    setFrame(Rect(origin, originalRect_.size));
}

void NativeGLView::doAnimationWhenAnotherEditBeClicked() {
    if (keyboardShowNotification_) onUIKeyboardNotification(*keyboardShowNotification_);
}

void NativeGLView::handleTouchesAfterKeyboardShow() {
    for (const auto& view : getSubviews()) {
        const std::string& name = view->getClassName();
        if ((name == "SGCustomUITextField" || name == "UICustomUITextField") && view->isFirstResponder()) {
            view->resignFirstResponder();
            return;
        }
    }
}

}  // namespace sg
