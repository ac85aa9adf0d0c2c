#pragma once
// The scene engine's view of the drawing surface: its size in pixels, the design resolution
// the scenes are laid out in, and how one is fitted into the other. Presenting a frame needs
// the platform's GL surface, which a subclass supplies.

#include <cstdint>

#include "base/Ref.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace sg {

enum class ResolutionPolicy : int { Stretch = 0, Cover = 1, Contain = 2, FitHeight = 3, FitWidth = 4, Unset = 5 };

class GLView : public Ref {
public:
    // Makes the drawn frame visible (buffer swap).
    virtual void presentFrame() = 0;
    // Pending platform input; nothing here.
    virtual void pollInput() {}

    Size getFrameSize() const { return frameSize_; }
    // Sets the frame size and the design resolution to it.
    void setFrameSize(float width, float height);

    Size getDesignSize() const { return designSize_; }
    // Fits the design resolution into the frame and tells the director.
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    Vec2 visibleOrigin() const;
    Size visibleSize() const;
    // The GL viewport, from design units.
    void setViewportInPoints(float x, float y, float width, float height);

    const Rect& getViewportRect() const { return viewport_; }

    // The platform keyboard for text entry. The desktop's keyboard is always there, so the view
    // records what a text field asked for.
    virtual void setKeyboardVisible(bool visible) { keyboardVisible_ = visible; }
    virtual void setKeyboardFormatCode(int32_t code) { keyboardFormat_ = code; }
    virtual void setSecureTextInput(bool secure) { secureTextInput_ = secure; }
    bool isKeyboardVisible() const { return keyboardVisible_; }
    int32_t getKeyboardFormatCode() const { return keyboardFormat_; }
    bool isSecureTextInput() const { return secureTextInput_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

protected:
    GLView() = default;

private:
    void refitToDesign();

    Size frameSize_;
    Size designSize_;
    Rect viewport_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    ResolutionPolicy policy_ = ResolutionPolicy::Unset;
    bool keyboardVisible_ = false;
    int32_t keyboardFormat_ = 0;
    bool secureTextInput_ = false;
};

}  // namespace sg
