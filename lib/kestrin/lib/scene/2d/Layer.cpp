#include "2d/Layer.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <new>

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "base/Logging.h"
#include "common/DLog.h"
#include "platform/Device.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace sg {

namespace {

template <class T, class Init>
T* makeLayer(T* layer, Init&& initialise) {
    if (!layer) return nullptr;
    if (!initialise(layer)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace

// ---- Layer

Layer* Layer::make() {
    return makeLayer(new (std::nothrow) Layer(), [](Layer* l) { return l->init(); });
}

Layer::Layer() {
    anchorIgnoredForPosition = true;
    setAnchor(Vec2(0.5f, 0.5f));
}

Layer::~Layer() = default;

std::string Layer::getDescriptionText() const { return formatString("<Layer | Tag = %d>", intTag); }

bool Layer::init() {
    setContentSize(owningDirector->getWindowSize());
    return true;
}

bool Layer::legacySingleTouchBegan(Touch*, Event*) { return false; }
void Layer::legacySingleTouchMoved(Touch*, Event*) {}
void Layer::legacySingleTouchEnded(Touch*, Event*) {}
void Layer::legacySingleTouchCancelled(Touch*, Event*) {}
void Layer::legacyMultiTouchBegan(std::set<Touch*>*, Event*) {}
void Layer::legacyMultiTouchMoved(std::set<Touch*>*, Event*) {}
void Layer::legacyMultiTouchEnded(std::set<Touch*>*, Event*) {}
void Layer::legacyMultiTouchCancelled(std::set<Touch*>*, Event*) {}
bool Layer::onSingleTouchBegan(Touch*, Event*) { return true; }
void Layer::onSingleTouchMoved(Touch*, Event*) {}
void Layer::onSingleTouchEnded(Touch*, Event*) {}
void Layer::onSingleTouchCancelled(Touch*, Event*) {}
void Layer::onMultiTouchBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onMultiTouchMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onMultiTouchEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onMultiTouchCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::legacyAccelerated(Acceleration*) {}
void Layer::onAccelerationEvent(Acceleration*, Event*) {}
void Layer::legacyRegisterForTouches() {}
void Layer::legacyKeyPressed(int32_t) {}
void Layer::legacyKeyReleased(int32_t) {}
void Layer::onKeyDown(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyUp(EventKeyboard::KeyCode, Event*) {}
void Layer::legacyBackClicked() {}
void Layer::legacyMenuClicked() {}

void Layer::setTouchInputEnabled(bool enabled) {
    if (enabled == touchEnabled) return;
    touchEnabled = enabled;
    if (!enabled) {
        nodeEventDispatcher->removeListener(touchListener);
        touchListener = nullptr;
        return;
    }
    if (touchListener) return;
    if (touchDispatchMode != 0) {
        auto* listener = EventListenerTouchOneByOne::make();
        listener->setTouchFlag(touchSwallowing);
        listener->beganHandler = [this](Touch* t, Event* e) { return onSingleTouchBegan(t, e); };
        listener->movedHandler = [this](Touch* t, Event* e) { onSingleTouchMoved(t, e); };
        listener->endedHandler = [this](Touch* t, Event* e) { onSingleTouchEnded(t, e); };
        listener->cancelledHandler = [this](Touch* t, Event* e) { onSingleTouchCancelled(t, e); };
        touchListener = listener;
    } else {
        auto* listener = EventListenerTouchAllAtOnce::make();
        listener->beganHandler = [this](const std::vector<Touch*>& t, Event* e) { onMultiTouchBegan(t, e); };
        listener->movedHandler = [this](const std::vector<Touch*>& t, Event* e) { onMultiTouchMoved(t, e); };
        listener->endedHandler = [this](const std::vector<Touch*>& t, Event* e) { onMultiTouchEnded(t, e); };
        listener->cancelledHandler = [this](const std::vector<Touch*>& t, Event* e) { onMultiTouchCancelled(t, e); };
        touchListener = listener;
    }
    nodeEventDispatcher->addListenerForNode(touchListener, this);
}

void Layer::setTouchDispatchMode(int32_t mode) {
    if (mode == touchDispatchMode) return;
    touchDispatchMode = mode;
    if (touchEnabled) {
        setTouchInputEnabled(false);
        setTouchInputEnabled(true);
    }
}

int32_t Layer::getTouchDispatchMode() const { return touchDispatchMode; }

void Layer::setTouchSwallowing(bool swallow) {
    if (swallow == touchSwallowing) return;
    touchSwallowing = swallow;
    if (touchEnabled) {
        setTouchInputEnabled(false);
        setTouchInputEnabled(true);
    }
}

bool Layer::isTouchSwallowing() const { return touchSwallowing; }
bool Layer::isAccelerationInputEnabled() const { return accelerationEnabled; }

void Layer::setAccelerationInputEnabled(bool enabled) {
    if (enabled == accelerationEnabled) return;
    accelerationEnabled = enabled;
    Device::setAccelerometerEnabled(enabled);
    nodeEventDispatcher->removeListener(accelerationListener);
    accelerationListener = nullptr;
    if (enabled) {
        accelerationListener =
            EventListenerAcceleration::make([this](Acceleration* a, Event* e) { onAccelerationEvent(a, e); });
        nodeEventDispatcher->addListenerForNode(accelerationListener, this);
    }
}

void Layer::setAccelerationInterval(double seconds) {
    if (accelerationEnabled && runningFlag) Device::setAccelerometerInterval(static_cast<float>(seconds));
}

bool Layer::isKeyboardInputEnabled() const { return keyboardEnabled; }

void Layer::setKeyboardInputEnabled(bool enabled) {
    if (enabled == keyboardEnabled) return;
    keyboardEnabled = enabled;
    nodeEventDispatcher->removeListener(keyboardListener);
    keyboardListener = nullptr;
    if (enabled) {
        auto* listener = EventListenerKeyboard::make();
        listener->pressedHandler = [this](EventKeyboard::KeyCode k, Event* e) { onKeyDown(k, e); };
        listener->releasedHandler = [this](EventKeyboard::KeyCode k, Event* e) { onKeyUp(k, e); };
        keyboardListener = listener;
        nodeEventDispatcher->addListenerForNode(keyboardListener, this);
    }
}

bool Layer::isKeypadInputEnabled() const { return keyboardEnabled; }
void Layer::setKeypadInputEnabled(bool enabled) { setKeyboardInputEnabled(enabled); }

// ---- LayerColor

LayerColor* LayerColor::make() {
    return makeLayer(new (std::nothrow) LayerColor(), [](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::make(const Color4B& color, float width, float height) {
    return makeLayer(new (std::nothrow) LayerColor(), [&](LayerColor* l) {
        l->initWithColorAndSize(color, width, height);
        return true;
    });
}

LayerColor* LayerColor::make(const Color4B& color) {
    return makeLayer(new (std::nothrow) LayerColor(), [&](LayerColor* l) { return l->initWithColorFillingWindow(color); });
}

LayerColor::LayerColor() = default;
LayerColor::~LayerColor() = default;

std::string LayerColor::getDescriptionText() const { return formatString("<LayerColor | Tag = %d>", intTag); }

bool LayerColor::init() {
    const Size& window = owningDirector->getWindowSize();
    return initWithColorAndSize(Color4B(0, 0, 0, 0), window.width, window.height);
}

bool LayerColor::initWithColorAndSize(const Color4B& color, float width, float height) {
    setContentSize(owningDirector->getWindowSize());
    blend = kBlendAlphaNonPremultiplied;
    ownColor = shownColor = Color3B(color.r, color.g, color.b);
    ownOpacity = shownOpacity = color.a;
    for (Vec2& corner : cornerPositions) corner = Vec2::ZERO;
    updateColor();
    setContentSize(Size(width, height));
    setGLProgramState(GLProgramState::getOrCreateForProgramName("ShaderPositionColor_noMVP"));
    return true;
}

bool LayerColor::initWithColorFillingWindow(const Color4B& color) {
    const Size& window = owningDirector->getWindowSize();
    return initWithColorAndSize(color, window.width, window.height);
}

void LayerColor::setContentSize(const Size& size) {
    cornerPositions[1].x = size.width;
    cornerPositions[2].y = size.height;
    cornerPositions[3].x = size.width;
    cornerPositions[3].y = size.height;
    Layer::setContentSize(size);
}

void LayerColor::updateColor() {
    const Color4F color(shownColor.r / 255.0f, shownColor.g / 255.0f, shownColor.b / 255.0f, shownOpacity / 255.0f);
    for (Color4F& corner : cornerColors) corner = color;
}

const BlendFunc& LayerColor::getBlend() const { return blend; }
void LayerColor::setBlend(const BlendFunc& value) { blend = value; }

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    drawCommand.init(globalOrder, transform, flags);
    drawCommand.func = [this, transform, flags] { renderSquare(transform, flags); };
    renderer->addCommand(&drawCommand);
    for (int i = 0; i < 4; ++i) {
        Vec4 corner;
        modelView.transformVector(Vec4(cornerPositions[i].x, cornerPositions[i].y, zPosition, 1.0f), &corner);
        transformedCorners[i] = Vec3(corner.x / corner.w, corner.y / corner.w, corner.z / corner.w);
    }
}

void LayerColor::renderSquare(const Mat4& transform, uint32_t) {
    static constexpr const char* kSource = "lib/kestrin/lib/scene/2d/Layer";
    GLProgram* program = getGLProgram();
    if (!program)
        Vrn::Log::raiseAssertion(Vrn::Log::formatAssertion("invalid glProgram in LayerColor", kSource, 596), kSource, 596);
    program->use();
    program->setUniformsForBuiltins(transform);
    GL::enableVertexAttribs(1 | 2);
    const bool depthWasOn = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    if (depthWasOn) glDisable(GL_DEPTH_TEST);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, transformedCorners);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, cornerColors);
    GLState::setBlend(blend.src, blend.dst);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (depthWasOn) glEnable(GL_DEPTH_TEST);
    Renderer* renderer = owningDirector->getRenderer();
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(4);
}

// ---- LayerGradient

LayerGradient* LayerGradient::make() {
    return makeLayer(new (std::nothrow) LayerGradient(), [](LayerGradient* l) { return l->init(); });
}

LayerGradient::LayerGradient() = default;
LayerGradient::~LayerGradient() = default;

std::string LayerGradient::getDescriptionText() const { return formatString("<LayerGradient | Tag = %d>", intTag); }

bool LayerGradient::init() { return initWithColors(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255)); }

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end) {
    return initWithColors(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end, const Vec2& value) {
    endColor = Color3B(end.r, end.g, end.b);
    endOpacity = end.a;
    startOpacity = start.a;
    direction = value;
    compressedInterpolation = true;
    return initWithColorFillingWindow(Color4B(start.r, start.g, start.b, 255));
}

void LayerGradient::setGradientStart(const Color3B& color) { setColor(color); }

void LayerGradient::setGradientEnd(const Color3B& color) {
    endColor = color;
    updateColor();
}

void LayerGradient::setGradientDirection(const Vec2& value) {
    direction = value;
    updateColor();
}

void LayerGradient::updateColor() {
    LayerColor::updateColor();
    const float h = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (h == 0.0f) return;
    Vec2 u(direction.x / h, direction.y / h);
    if (compressedInterpolation) u = u * ((1.0f / (std::fabs(u.x) + std::fabs(u.y))) * 1.4142135f);
    const float f = shownOpacity / 255.0f;
    const Color4F s(shownColor.r / 255.0f, shownColor.g / 255.0f, shownColor.b / 255.0f, startOpacity * f / 255.0f);
    const Color4F e(endColor.r / 255.0f, endColor.g / 255.0f, endColor.b / 255.0f, endOpacity * f / 255.0f);
    constexpr float c = 1.4142135f;
    constexpr float twoC = 2.828427f;
    const float w[4] = {(c + u.x + u.y) / twoC, (c - u.x + u.y) / twoC, (c + u.x - u.y) / twoC, (c - u.x - u.y) / twoC};
    for (int i = 0; i < 4; ++i) {
        cornerColors[i] = Color4F(e.r + (s.r - e.r) * w[i], e.g + (s.g - e.g) * w[i], e.b + (s.b - e.b) * w[i],
                                  e.a + (s.a - e.a) * w[i]);
    }
}

}  // namespace sg
