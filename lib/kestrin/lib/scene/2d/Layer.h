#pragma once
// Layers: a node that fills the window and can hook itself up to touch, keyboard and
// acceleration input; a layer filled with one colour; and one with a colour gradient.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "2d/SpriteTypes.h"
#include "base/Event.h"
#include "renderer/RenderCommand.h"

namespace sg {

class EventListener;
class Touch;

class Layer : public Node {
public:
    static Layer* make();

    ~Layer() override;

    std::string getDescriptionText() const override;
    // Takes the window size.
    bool init() override;

    virtual bool legacySingleTouchBegan(Touch* touch, Event* event);
    virtual void legacySingleTouchMoved(Touch* touch, Event* event);
    virtual void legacySingleTouchEnded(Touch* touch, Event* event);
    virtual void legacySingleTouchCancelled(Touch* touch, Event* event);
    virtual void legacyMultiTouchBegan(std::set<Touch*>* touches, Event* event);
    virtual void legacyMultiTouchMoved(std::set<Touch*>* touches, Event* event);
    virtual void legacyMultiTouchEnded(std::set<Touch*>* touches, Event* event);
    virtual void legacyMultiTouchCancelled(std::set<Touch*>* touches, Event* event);
    // Claims every touch.
    virtual bool onSingleTouchBegan(Touch* touch, Event* event);
    virtual void onSingleTouchMoved(Touch* touch, Event* event);
    virtual void onSingleTouchEnded(Touch* touch, Event* event);
    virtual void onSingleTouchCancelled(Touch* touch, Event* event);
    virtual void onMultiTouchBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onMultiTouchMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onMultiTouchEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onMultiTouchCancelled(const std::vector<Touch*>& touches, Event* event);
    virtual void legacyAccelerated(Acceleration* acceleration);
    virtual void onAccelerationEvent(Acceleration* acceleration, Event* event);
    virtual void legacyRegisterForTouches();
    // 0: one listener for all touches of an event; otherwise one touch at a time.
    virtual void setTouchDispatchMode(int32_t mode);
    virtual int32_t getTouchDispatchMode() const;
    virtual void setTouchSwallowing(bool swallow);
    virtual bool isTouchSwallowing() const;
    virtual bool isAccelerationInputEnabled() const;
    virtual void setAccelerationInputEnabled(bool enabled);
    // Only while acceleration input is on and the layer runs; not remembered otherwise.
    virtual void setAccelerationInterval(double seconds);
    virtual bool isKeyboardInputEnabled() const;
    virtual void setKeyboardInputEnabled(bool enabled);
    virtual void legacyKeyPressed(int32_t keyCode);
    virtual void legacyKeyReleased(int32_t keyCode);
    virtual void onKeyDown(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyUp(EventKeyboard::KeyCode keyCode, Event* event);
    virtual bool isKeypadInputEnabled() const;
    virtual void setKeypadInputEnabled(bool enabled);
    virtual void legacyBackClicked();
    virtual void legacyMenuClicked();

    void setTouchInputEnabled(bool enabled);
    bool isTouchInputEnabled() const { return touchEnabled; }
    EventListener* getTouchListener() const { return touchListener; }
    EventListener* getKeyboardListener() const { return keyboardListener; }
    EventListener* getAccelerationListener() const { return accelerationListener; }

protected:
    Layer();

    bool touchEnabled = false;
    bool accelerationEnabled = false;
    bool keyboardEnabled = false;
    EventListener* touchListener = nullptr;
    EventListener* keyboardListener = nullptr;
    EventListener* accelerationListener = nullptr;
    int32_t touchDispatchMode = 0;
    bool touchSwallowing = true;
};

// A rectangle of the content size in one colour.
class LayerColor : public Layer, public BlendProtocol {
public:
    // Transparent black over the window.
    static LayerColor* make();
    static LayerColor* make(const Color4B& color, float width, float height);
    static LayerColor* make(const Color4B& color);

    ~LayerColor() override;

    std::string getDescriptionText() const override;
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    bool init() override;
    void updateColor() override;
    const BlendFunc& getBlend() const override;
    void setBlend(const BlendFunc& blend) override;

    bool initWithColorAndSize(const Color4B& color, float width, float height);
    bool initWithColorFillingWindow(const Color4B& color);

    const Vec2* getCornerPositions() const { return cornerPositions; }
    const Color4F* getCornerColors() const { return cornerColors; }
    const Vec3* getTransformedCorners() const { return transformedCorners; }

protected:
    LayerColor();

    void renderSquare(const Mat4& transform, uint32_t flags);

    // Triangle-strip order: (0, 0), (width, 0), (0, height), (width, height).
    Vec2 cornerPositions[4];
    Color4F cornerColors[4];
    CustomCommand drawCommand{this};
    Vec3 transformedCorners[4];
    BlendFunc blend = kBlendAlphaPremultiplied;
};

// Corner colours blended from a start colour (the node's colour) to an end colour along a
// direction.
class LayerGradient : public LayerColor {
public:
    // Opaque black to opaque black.
    static LayerGradient* make();

    ~LayerGradient() override;

    std::string getDescriptionText() const override;
    bool init() override;
    void updateColor() override;

    bool initWithColors(const Color4B& start, const Color4B& end);
    bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction);

    void setGradientStart(const Color3B& color);
    void setGradientEnd(const Color3B& color);
    void setGradientDirection(const Vec2& direction);
    const Color3B& getEndColor() const { return endColor; }
    const Vec2& getDirection() const { return direction; }
    bool isCompressedInterpolation() const { return compressedInterpolation; }

protected:
    LayerGradient();

    Color3B endColor{0, 0, 0};
    uint8_t startOpacity = 255;
    uint8_t endOpacity = 255;
    Vec2 direction{0.0f, -1.0f};
    bool compressedInterpolation = true;
};

}  // namespace sg
