#pragma once
// The scene engine's view of the drawing surface: its size in pixels, the design resolution
// the scenes are laid out in, how one is fitted into the other, and the table of live touches
// that turns the platform's pixel touches into touch events. Presenting a frame needs the
// platform's GL surface, which a subclass supplies.

#include <cstdint>
#include <map>
#include <string>

#include <cstdint>

#include "base/Ref.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace sg {

class Touch;

enum class ResolutionPolicy : int { Stretch = 0, Cover = 1, Contain = 2, FitHeight = 3, FitWidth = 4, Unset = 5 };
using ResolutionFit = ResolutionPolicy;

// Bit depths of the GL context's buffers.
struct ContextAttributes {
    int32_t redBits = 5;
    int32_t greenBits = 6;
    int32_t blueBits = 5;
    int32_t alphaBits = 0;
    int32_t depthBits = 16;
    int32_t stencilBits = 0;
};

class GLView : public Ref {
public:
    static constexpr int maxTouches = 15;
    // Touches taken from one platform event at most.
    static constexpr int kMaxTouchesPerPlatformEvent = 10;

    ~GLView() override;

    virtual void shutDown() {}
    virtual bool isReady() const { return true; }
    // Makes the drawn frame visible (buffer swap).
    virtual void presentFrame() = 0;
    virtual void setKeyboardOpen(bool) {}
    virtual void setKeyboardKind(int) {}
    virtual void setSecureTextEntry(bool) {}
    virtual bool shouldClose() const { return false; }
    virtual void processEvents() { processInputEvents(); }
    // Pending platform input, taken at the start of every frame.
    virtual void processInputEvents() {}
    virtual Size frameSize() const { return frameSize_; }
    // Sets the frame size and the design resolution to it.
    virtual void assignFrameSize(float width, float height);
    virtual void platformHookA() {}
    virtual float platformScaleA() const { return 1.0f; }
    virtual void platformHookB() {}
    virtual int platformScaleB() const { return 1; }
    virtual bool setContentScale(float) { return false; }
    virtual float contentScale() const { return 1.0f; }
    virtual bool isDoubleDensity() const { return false; }
    virtual void* getNativeView() const { return nullptr; }
    virtual Size visibleSize() const;
    virtual Vec2 visibleOrigin() const;
    virtual Rect visibleRect() const;
    // Fits the design resolution into the frame and tells the director.
    virtual void setDesignResolution(float width, float height, ResolutionPolicy fit);
    virtual Size designResolution() const { return designSize_; }
    // The GL viewport and scissor box, from design units.
    virtual void applyViewport(float x, float y, float width, float height);
    virtual void applyScissor(float x, float y, float width, float height);
    virtual bool scissorEnabled() const;
    virtual Rect scissorRect() const;
    virtual void assignViewName(const std::string& name) { viewName_ = name; }

    // Touches in surface pixels (y down); ids are the platform's touch identities.
    virtual void onTouchesBegan(int count, const intptr_t* ids, const float* xs, const float* ys);
    virtual void onTouchesMoved(int count, const intptr_t* ids, const float* xs, const float* ys);
    virtual void onTouchesMovedWithForce(int count, const intptr_t* ids, const float* xs, const float* ys,
                                         const float* forces, const float* maxForces);
    virtual void onTouchesEnded(int count, const intptr_t* ids, const float* xs, const float* ys);
    virtual void onTouchesCancelled(int count, const intptr_t* ids, const float* xs, const float* ys);

    const Rect& viewportRect() const { return viewport_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    ResolutionPolicy resolutionFit() const { return policy_; }
    const std::string& viewName() const { return viewName_; }
    void refitToDesign();

    static void setContextAttributes(const ContextAttributes& attributes);
    static const ContextAttributes& getContextAttributes();

    // The touch table (process-wide): the live touch of a slot, or null.
    static Touch* touchInSlot(int slot);
    static uint32_t usedSlotBits();
    // Forgets every live touch (releasing them), as at start-up.
    static void resetTouchTable();

    // Earlier names of the operations above.
    void pollInput() { processInputEvents(); }
    Size getFrameSize() const { return frameSize(); }
    void setFrameSize(float width, float height) { assignFrameSize(width, height); }
    Size getDesignSize() const { return designResolution(); }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    void setViewportInPoints(float x, float y, float width, float height) { applyViewport(x, y, width, height); }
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

    // Scales x and y (both) after a content-scale change.
    void setScale(float scale) {
        scaleX_ = scale;
        scaleY_ = scale;
    }

private:
    Vec2 toDesign(float px, float py) const;
    void endTouches(int phase, int count, const intptr_t* ids, const float* xs, const float* ys);

    Size frameSize_;
    Size designSize_;
    Rect viewport_;
    std::string viewName_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    ResolutionPolicy policy_ = ResolutionPolicy::Unset;
    bool keyboardVisible_ = false;
    int32_t keyboardFormat_ = 0;
    bool secureTextInput_ = false;
};

}  // namespace sg
