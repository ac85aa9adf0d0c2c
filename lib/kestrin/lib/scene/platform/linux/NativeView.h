#pragma once
// The native views of the Linux port: there is no platform toolkit above the GL surface, so a
// native view is a small record of what it was asked (class name, frame, hidden, first
// responder, superview and subviews). The GL view's native view, which also is the keyboard's
// text-input client, is the root that the platform view wrappers add their views to.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "math/Rect.h"

namespace sg {

// The input-method hub and the keyboard frames it hands to the input delegates.
class TextInputDispatcher;
struct KeyboardFrameInfo;
using IMEDelegateHub = TextInputDispatcher;
using KeyboardMotionInfo = KeyboardFrameInfo;

class NativeView : public std::enable_shared_from_this<NativeView> {
public:
    explicit NativeView(std::string className, const Rect& frame = Rect::ZERO)
        : className_(std::move(className)), frame_(frame) {}
    virtual ~NativeView();
    NativeView(const NativeView&) = delete;
    NativeView& operator=(const NativeView&) = delete;

    const std::string& getClassName() const { return className_; }
    const Rect& getFrame() const { return frame_; }
    virtual void setFrame(const Rect& frame) { frame_ = frame; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    // A view has at most one superview; adding it elsewhere moves it.
    void addSubview(const std::shared_ptr<NativeView>& view);
    void removeFromSuperview();
    NativeView* getSuperview() const { return superview_; }
    const std::vector<std::shared_ptr<NativeView>>& getSubviews() const { return subviews_; }

    virtual bool canBecomeFirstResponder() { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder_; }

private:
    std::string className_;
    Rect frame_;
    bool hidden_ = false;
    bool firstResponder_ = false;
    NativeView* superview_ = nullptr;
    std::vector<std::shared_ptr<NativeView>> subviews_;
};

// The GL view's native view as the keyboard's text-input client: typed text and deletions go to
// the text-input dispatcher; keyboard frames are converted into design units and reported to every
// input delegate; the view slides out of the keyboard's way on request.
class NativeGLView : public NativeView {
public:
    enum class KeyboardEvent : int32_t { WillShow, DidShow, WillHide, DidHide };
    enum Orientation : int32_t { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

    // A keyboard notification: frames in points, y downwards, as the platform gives them.
    struct KeyboardNotification {
        KeyboardEvent event = KeyboardEvent::WillShow;
        Rect beginFrame;
        Rect endFrame;
        double duration = 0.0;
    };

    // The process-wide native view of the director's GL view.
    static NativeGLView* shared();

    NativeGLView();
    ~NativeGLView() override;

    // Responder.
    bool canBecomeFirstResponder() override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Key input.
    bool hasText() const { return false; }
    void insertText(const std::string& text);
    void deleteBackward();
    int64_t autocapitalizationType() const { return 0; }
    int64_t autocorrectionType() const { return usesSecureTextEntry_ ? 1 : 0; }
    bool isSecureTextEntry() const { return usesSecureTextEntry_; }
    int64_t keyboardType() const { return keyboardFormat_; }

    // Composed text.
    void setMarkedText(const std::string& text);
    void unmarkText();
    const std::optional<std::string>& markedText() const { return markedText_; }
    std::string textInRange() const { return std::string(); }
    int64_t comparePosition() const { return 0; }
    int64_t offsetFromPosition() const { return 0; }
    int64_t baseWritingDirectionForPosition() const { return -1; }
    Rect firstRectForRange() const { return Rect::ZERO; }
    const Rect& caretRectForPosition() const { return caretRect_; }

    // Window text events: a character code point, and the backspace key.
    void onWindowCharacter(uint32_t codePoint);
    void onWindowBackspace();

    // Keyboard.
    void didMoveToWindow();
    void onUIKeyboardNotification(const KeyboardNotification& notification);
    void doAnimationWhenKeyboardMoveWithDuration(double duration, float distance);
    void doAnimationWhenAnotherEditBeClicked();
    void handleTouchesAfterKeyboardShow();

    bool isKeyboardShown() const { return isKeyboardShown_; }
    const std::optional<KeyboardNotification>& keyboardShowNotification() const { return keyboardShowNotification_; }
    bool usesSecureTextEntry() const { return usesSecureTextEntry_; }
    void setUsesSecureTextEntry(bool secure) { usesSecureTextEntry_ = secure; }
    int64_t keyboardFormat() const { return keyboardFormat_; }
    void setKeyboardFormat(int64_t format) { keyboardFormat_ = format; }
    bool isUseUITextField() const { return isUseUITextField_; }

    // The platform facts the conversions read.
    void setOriginalRect(const Rect& rect) { originalRect_ = rect; }
    const Rect& getOriginalRect() const { return originalRect_; }
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    float getContentScaleFactor() const { return contentScale_; }
    void setStatusBarOrientation(int32_t orientation) { orientation_ = orientation; }
    void setSystemVersion(float version) { systemVersion_ = version; }
    double getLastAnimationDuration() const { return lastAnimationDuration_; }

    static constexpr float kSmallSystemFontSize = 12.0f;

private:
    bool portraitRules() const { return systemVersion_ >= 8.0f || orientation_ == Portrait; }

    bool isUseUITextField_ = true;
    std::optional<std::string> markedText_;
    Rect caretRect_;
    std::optional<KeyboardNotification> keyboardShowNotification_;
    bool isKeyboardShown_ = false;
    bool usesSecureTextEntry_ = false;
    int64_t keyboardFormat_ = 0;
    bool observing_ = false;
    Rect originalRect_;
    float contentScale_ = 1.0f;
    int32_t orientation_ = Portrait;
    float systemVersion_ = 8.0f;
    double lastAnimationDuration_ = 0.0;
};

}  // namespace sg
