#include "ui/UILayout.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <new>

#include "2d/DrawNode.h"
#include "2d/Layer.h"
#include "base/Director.h"
#include "base/ObjectFactory.h"
#include "common/DLog.h"
#include "platform/linux/GLView.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "ui/UIScale9Sprite.h"

namespace sg::ui {

namespace {
const char* const kSourceName = "lib/kestrin/lib/scene/ui/UILayout";

int32_t stencilLevel = -1;

[[noreturn]] void failAssertion(const char* message, uint64_t line) {
    const std::string text = Vrn::Log::formatAssertion("%s", kSourceName, line, message);
    Vrn::Log::raiseAssertion(text, kSourceName, line);
}

Ref* createLayout() { return Layout::make(); }
const ObjectFactory::TypeRecord layoutRecord("Layout", createLayout);
}  // namespace

Layout* Layout::make() {
    auto* layout = new (std::nothrow) Layout();
    if (!layout) return nullptr;
    if (!layout->init()) {
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

Layout::Layout() = default;

Layout::~Layout() {
    if (clippingStencil) clippingStencil->release();
    clippingStencil = nullptr;
}

std::string Layout::getDescriptionText() const { return "Layout"; }

bool Layout::init() {
    if (!Widget::init()) return false;
    setFollowRendererSize(false);
    setContentSize(Size::ZERO);
    setAnchor(Vec2::ZERO);
    childEntrySearch = [this](FocusDirection direction, Widget* base) { return nearestChildIndex(direction, base); };
    return true;
}

int32_t Layout::getStencilLevel() { return stencilLevel; }

// ---- children

void Layout::attachChild(Node* child) { attachChildWithTag(child, child->getLocalOrder(), child->getTag()); }

void Layout::attachChildWithOrder(Node* child, int32_t order) { attachChildWithTag(child, order, child->getTag()); }

void Layout::attachChildWithTag(Node* child, int32_t order, int32_t tag) {
    if (auto* widget = dynamic_cast<Widget*>(child)) ensureChildLayoutParameter(widget);
    Widget::attachChildWithTag(child, order, tag);
    layoutDirty = true;
}

void Layout::attachChildWithName(Node* child, int32_t order, const std::string& name) {
    if (auto* widget = dynamic_cast<Widget*>(child)) ensureChildLayoutParameter(widget);
    Widget::attachChildWithName(child, order, name);
    layoutDirty = true;
}

void Layout::removeChildNode(Node* child, bool cleanup) {
    Widget::removeChildNode(child, cleanup);
    layoutDirty = true;
}

void Layout::removeAllChildNodes() {
    Widget::removeAllChildNodes();
    layoutDirty = true;
}

void Layout::removeAllChildNodesWithCleanup(bool cleanup) {
    Widget::removeAllChildNodesWithCleanup(cleanup);
    layoutDirty = true;
}

// ---- lifecycle

void Layout::onEnterScene() {
    Widget::onEnterScene();
    if (clippingStencil) clippingStencil->onEnterScene();
    layoutDirty = true;
    clippingRectDirty = true;
}

void Layout::onExitScene() {
    Widget::onExitScene();
    if (clippingStencil) clippingStencil->onExitScene();
}

// ---- drawing

void Layout::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visibleFlag) return;
    fitRenderers();
    applyLayout();
    if (!clippingEnabled) {
        Widget::visitNode(renderer, parentTransform, parentFlags);
        return;
    }
    switch (clipMode) {
        case ClipMode::Stencil:
            visitWithStencil(renderer, parentTransform, parentFlags);
            break;
        case ClipMode::Scissor:
            visitWithScissor(renderer, parentTransform, parentFlags);
            break;
    }
}

void Layout::visitWithStencil(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const uint32_t flags = computeVisitFlags(parentTransform, parentFlags);
    owningDirector->pushMatrix(0);
    owningDirector->loadMatrix(0, modelView);

    groupCommand.init(globalOrder);
    renderer->addCommand(&groupCommand);
    renderer->pushGroup(groupCommand.renderQueueId);

    beginStencilCommand.initWithOrder(globalOrder);
    beginStencilCommand.func = [this] { beginStencilClip(); };
    renderer->addCommand(&beginStencilCommand);

    if (clippingStencil) clippingStencil->visitNode(renderer, modelView, flags);

    afterStencilDrawCommand.initWithOrder(globalOrder);
    afterStencilDrawCommand.func = [this] { applyStencilTest(); };
    renderer->addCommand(&afterStencilDrawCommand);

    visitAllChildrenAroundDraw(renderer, flags, false);

    endStencilCommand.initWithOrder(globalOrder);
    endStencilCommand.func = [this] { endStencilClip(); };
    renderer->addCommand(&endStencilCommand);

    renderer->popGroup();
    owningDirector->popMatrix(0);
}

void Layout::beginStencilClip() {
    ++stencilLevel;
    const uint32_t maskLayer = 1u << stencilLevel;
    stencilLayerMask = maskLayer | (maskLayer - 1);

    savedStencilEnabled = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    GLint value = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &value);
    savedStencilWriteMask = static_cast<uint32_t>(value);
    glGetIntegerv(GL_STENCIL_FUNC, &value);
    savedStencilFunc = static_cast<uint32_t>(value);
    glGetIntegerv(GL_STENCIL_REF, &value);
    savedStencilRef = value;
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &value);
    savedStencilValueMask = static_cast<uint32_t>(value);
    glGetIntegerv(GL_STENCIL_FAIL, &value);
    savedStencilFail = static_cast<uint32_t>(value);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &value);
    savedStencilDepthFail = static_cast<uint32_t>(value);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &value);
    savedStencilDepthPass = static_cast<uint32_t>(value);

    glEnable(GL_STENCIL_TEST);
    glStencilMask(maskLayer);

    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    savedDepthWriteMask = depthMask == GL_TRUE;
    glDepthMask(GL_FALSE);

    glStencilFunc(GL_NEVER, static_cast<GLint>(maskLayer), maskLayer);
    glStencilOp(GL_ZERO, GL_KEEP, GL_KEEP);
    drawFullScreenQuadClearStencil();

    glStencilFunc(GL_NEVER, static_cast<GLint>(maskLayer), maskLayer);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
}

void Layout::applyStencilTest() {
    glDepthMask(savedDepthWriteMask ? GL_TRUE : GL_FALSE);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(stencilLayerMask), stencilLayerMask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Layout::endStencilClip() {
    glStencilFunc(savedStencilFunc, savedStencilRef, savedStencilValueMask);
    glStencilOp(savedStencilFail, savedStencilDepthFail, savedStencilDepthPass);
    glStencilMask(savedStencilWriteMask);
    if (!savedStencilEnabled) glDisable(GL_STENCIL_TEST);
    --stencilLevel;
}

void Layout::drawFullScreenQuadClearStencil() {
    Director* director = Director::getInstance();
    if (!director) failAssertion("Director is null when setting matrix stack", 360);
    director->pushMatrix(static_cast<int>(Director::MatrixStack::ModelView));
    director->loadIdentity(static_cast<int>(Director::MatrixStack::ModelView));
    director->pushMatrix(static_cast<int>(Director::MatrixStack::Projection));
    director->loadIdentity(static_cast<int>(Director::MatrixStack::Projection));

    GLProgram* program = GLProgramCache::getInstance()->getProgram("ShaderPosition_uColor");
    if (!program) failAssertion("invalid glProgram in Layout::drawFullScreenQuadClearStencil", 377);
    program->use();
    program->setUniformsForBuiltins();
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    program->setUniformLocationWith4fv(program->getBuiltinUniformLocation(GLProgram::UNIFORM_U_COLOR), white, 1);

    const GLfloat vertices[8] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GL::enableVertexAttribs(1u << VERTEX_ATTRIB_POSITION);
    glVertexAttribPointer(VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    if (Renderer* renderer = director->getRenderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(4);
    }

    director->popMatrix(static_cast<int>(Director::MatrixStack::Projection));
    director->popMatrix(static_cast<int>(Director::MatrixStack::ModelView));
}

void Layout::refreshStencilShape() {
    if (!clippingEnabled || clipMode != ClipMode::Stencil || !clippingStencil) return;
    clippingStencil->clearAll();
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(contentExtent.width, 0), Vec2(contentExtent.width, contentExtent.height),
                             Vec2(0, contentExtent.height)};
    const Color4F green(0.0f, 1.0f, 0.0f, 1.0f);
    clippingStencil->addPolygon(corners, 4, green, 0.0f, green);
}

void Layout::visitWithScissor(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    beginScissorCommand.initWithOrder(globalOrder);
    beginScissorCommand.func = [this] { onBeforeVisitScissor(); };
    renderer->addCommand(&beginScissorCommand);
    Widget::visitNode(renderer, parentTransform, parentFlags);
    endScissorCommand.initWithOrder(globalOrder);
    endScissorCommand.func = [this] { endScissorClip(); };
    renderer->addCommand(&endScissorCommand);
}

void Layout::onBeforeVisitScissor() {
    const Rect r = computeClippingRect();
    glEnable(GL_SCISSOR_TEST);
    GLView* view = Director::getInstance()->getGLView();
    if (!view) failAssertion("invalid glview in Layout::onBeforeVisitScissor", 424);
    view->applyScissor(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void Layout::endScissorClip() { glDisable(GL_SCISSOR_TEST); }

Rect Layout::computeClippingRect() {
    // A move of this layout or of any ancestor changes the world transform: recompute then too.
    const Mat4 world = getWorldTransform();
    if (!clippingRectDirty && std::memcmp(world.m, clippingRectTransform.m, sizeof world.m) == 0 && !clippingParent) return clippingRect;

    const Vec2 w = nodePointToWorldSpace(Vec2::ZERO);
    const AffineTransform t = getWorldAffine();
    const float scaledWidth = contentExtent.width * t.a;
    const float scaledHeight = contentExtent.height * t.d;

    Layout* found = nullptr;
    for (Node* up = parentNode; up;) {
        auto* layout = dynamic_cast<Layout*>(up);
        if (!layout) break;
        if (layout->isClipping()) {
            found = layout;
            break;
        }
        up = layout->getParentNode();
    }
    // No clipping layout above any more: forget the old one.
    clippingParent = found;

    Rect r(w.x - scaledWidth * anchor.x, w.y - scaledHeight * anchor.y, scaledWidth, scaledHeight);
    if (clippingParent) {
        const Rect P = clippingParent->computeClippingRect();
        if (w.x - P.origin.x < 0.0f) {
            r.origin.x = P.origin.x;
            r.size.width += w.x - P.origin.x;
        }
        const float overRight = (w.x + scaledWidth) - (P.origin.x + P.size.width);
        if (overRight > 0.0f) r.size.width -= overRight;
        const float overTop = (w.y + scaledHeight) - (P.origin.y + P.size.height);
        if (overTop > 0.0f) r.size.height -= overTop;
        if (w.y - P.origin.y < 0.0f) {
            r.origin.y = P.origin.y;
            r.size.height += w.y - P.origin.y;
        }
        if (r.size.width < 0.0f) r.size.width = 0.0f;
        if (r.size.height < 0.0f) r.size.height = 0.0f;
    }
    clippingRect = r;
    clippingRectTransform = world;
    clippingRectDirty = false;
    return clippingRect;
}

// ---- clipping switches

void Layout::setClipping(bool on) {
    if (clippingEnabled == on) return;
    clippingEnabled = on;
    if (clipMode != ClipMode::Stencil) return;
    if (on) {
        clippingStencil = DrawNode::make();
        if (runningFlag) clippingStencil->onEnterScene();
        clippingStencil->retain();
        refreshStencilShape();
    } else if (clippingStencil) {
        if (runningFlag) clippingStencil->onExitScene();
        clippingStencil->release();
        clippingStencil = nullptr;
    }
}

bool Layout::isClipping() const { return clippingEnabled; }

void Layout::setClipMode(ClipMode mode) {
    if (clipMode == mode) return;
    const bool wasClipping = clippingEnabled;
    setClipping(false);
    clipMode = mode;
    setClipping(wasClipping);
}

// ---- arrangement

void Layout::setArrangement(Arrangement value) {
    arrangement = value;
    for (Node* child : childNodes) {
        if (auto* widget = dynamic_cast<Widget*>(child)) ensureChildLayoutParameter(widget);
    }
    layoutDirty = true;
}

Layout::Arrangement Layout::getArrangement() const { return arrangement; }

void Layout::forceLayout() {
    layoutDirty = true;
    applyLayout();
}

void Layout::applyLayout() {
    if (!layoutDirty) return;
    sortChildNodes();
    if (LayoutManager* manager = makeLayoutManager()) manager->arrangeChildren(this);
    layoutDirty = false;
}

LayoutManager* Layout::makeLayoutManager() {
    switch (arrangement) {
        case Arrangement::Vertical:
            return LinearVerticalLayoutManager::make();
        case Arrangement::Horizontal:
            return LinearHorizontalLayoutManager::make();
        case Arrangement::Relative:
            return RelativeLayoutManager::make();
        default:
            return nullptr;
    }
}

Size Layout::getLayoutAreaSize() const { return contentExtent; }
const std::vector<Node*>& Layout::getLayoutChildren() const { return childNodes; }

void Layout::ensureChildLayoutParameter(Widget* child) {
    LayoutParameter* active = child->getActiveLayoutParameter();
    switch (arrangement) {
        case Arrangement::Vertical:
        case Arrangement::Horizontal:
            if (!dynamic_cast<LinearLayoutParameter*>(active)) child->useLayoutParameter(LinearLayoutParameter::make());
            break;
        case Arrangement::Relative:
            if (!dynamic_cast<RelativeLayoutParameter*>(active)) {
                child->useLayoutParameter(RelativeLayoutParameter::make());
            }
            break;
        default:
            break;
    }
}

// ---- background

void Layout::removeBackgroundLayers(BackgroundKind kind) {
    if ((kind == BackgroundKind::None || kind == BackgroundKind::Solid) && colorLayer) {
        removeProtectedChildNode(colorLayer, true);
        colorLayer = nullptr;
    }
    if ((kind == BackgroundKind::None || kind == BackgroundKind::Gradient) && gradientLayer) {
        removeProtectedChildNode(gradientLayer, true);
        gradientLayer = nullptr;
    }
}

void Layout::setBackgroundKind(BackgroundKind kind) {
    if (backgroundKind == kind) return;
    removeBackgroundLayers(backgroundKind);
    backgroundKind = kind;
    if (kind == BackgroundKind::Solid) {
        colorLayer = LayerColor::make(Color4B(backgroundColor.r, backgroundColor.g, backgroundColor.b, 255),
                                      contentExtent.width, contentExtent.height);
        colorLayer->setContentSize(contentExtent);
        colorLayer->setOpacity(backgroundOpacity);
        colorLayer->setColor(backgroundColor);
        attachProtectedChildWithTag(colorLayer, -2, -1);
    } else if (kind == BackgroundKind::Gradient) {
        gradientLayer = LayerGradient::make();
        gradientLayer->setContentSize(contentExtent);
        gradientLayer->setOpacity(backgroundOpacity);
        gradientLayer->setColor(gradientStartColor);
        gradientLayer->setGradientStart(gradientStartColor);
        gradientLayer->setGradientEnd(gradientEndColor);
        gradientLayer->setGradientDirection(gradientVector);
        attachProtectedChildWithTag(gradientLayer, -2, -1);
    }
}

void Layout::setBackgroundColor(const Color3B& color) {
    backgroundColor = color;
    if (colorLayer) colorLayer->setColor(color);
}

void Layout::setBackgroundGradientColors(const Color3B& start, const Color3B& end) {
    gradientStartColor = start;
    gradientEndColor = end;
    if (gradientLayer) {
        gradientLayer->setGradientStart(start);
        gradientLayer->setGradientEnd(end);
    }
}

void Layout::setBackgroundGradientVector(const Vec2& vector) {
    gradientVector = vector;
    if (gradientLayer) gradientLayer->setGradientDirection(vector);
}

void Layout::setBackgroundOpacity(uint8_t opacity) {
    backgroundOpacity = opacity;
    if (backgroundKind == BackgroundKind::Solid && colorLayer) colorLayer->setOpacity(opacity);
    if (backgroundKind == BackgroundKind::Gradient && gradientLayer) gradientLayer->setOpacity(opacity);
}

void Layout::createBackgroundImage() {
    backgroundImage = Scale9Sprite::make();
    backgroundImage->setNineSliceEnabled(false);
    attachProtectedChildWithTag(backgroundImage, -1, -1);
    backgroundImage->setPositionFromVec2(Vec2(contentExtent.width / 2, contentExtent.height / 2));
}

void Layout::setBackgroundNineSlice(bool on) {
    if (backgroundNineSlice == on) return;
    backgroundNineSlice = on;
    if (!backgroundImage) {
        createBackgroundImage();
        setBackgroundImage(backgroundImageFile, backgroundImageSource);
    }
    backgroundImage->setNineSliceEnabled(on);
    setBackgroundCapInsets(backgroundCapInsets);
}

void Layout::setBackgroundImage(const std::string& file, ImageSource source) {
    if (file.empty()) return;
    if (!backgroundImage) {
        createBackgroundImage();
        backgroundImage->setNineSliceEnabled(backgroundNineSlice);
    }
    backgroundImageFile = file;
    backgroundImageSource = source;
    if (source == ImageSource::LocalFile) {
        backgroundImage->initFromFile(file);
    } else if (source == ImageSource::SpriteFrame) {
        backgroundImage->initFromFrameName(file);
    }
    if (backgroundNineSlice) backgroundImage->setTargetSize(contentExtent);
    backgroundImage->setPositionFromVec2(Vec2(contentExtent.width / 2, contentExtent.height / 2));
    backgroundImage->setColor(backgroundImageColor);
    backgroundImage->setOpacity(backgroundImageOpacity);
}

void Layout::setBackgroundCapInsets(const Rect& insets) {
    backgroundCapInsets = insets;
    if (backgroundNineSlice && backgroundImage) backgroundImage->changeCapInsets(insets);
}

void Layout::onWidgetSizeChanged() {
    Widget::onWidgetSizeChanged();
    refreshStencilShape();
    layoutDirty = true;
    clippingRectDirty = true;
    if (backgroundImage) {
        backgroundImage->setPositionFromVec2(Vec2(contentExtent.width / 2, contentExtent.height / 2));
        if (backgroundNineSlice) backgroundImage->setTargetSize(contentExtent);
    }
    if (colorLayer) colorLayer->setContentSize(contentExtent);
    if (gradientLayer) gradientLayer->setContentSize(contentExtent);
}

// ---- cloning

Widget* Layout::makeCloneInstance() { return Layout::make(); }

void Layout::copyOwnProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) return;
    setBackgroundNineSlice(layout->backgroundNineSlice);
    setBackgroundImage(layout->backgroundImageFile, layout->backgroundImageSource);
    setBackgroundCapInsets(layout->backgroundCapInsets);
    setBackgroundKind(layout->backgroundKind);
    setBackgroundColor(layout->backgroundColor);
    setBackgroundGradientColors(layout->gradientStartColor, layout->gradientEndColor);
    setBackgroundOpacity(layout->backgroundOpacity);
    setBackgroundGradientVector(layout->gradientVector);
    setArrangement(layout->arrangement);
    setClipping(layout->clippingEnabled);
    setClipMode(layout->clipMode);
    loopFocus = layout->loopFocus;
    passFocusToChild = layout->passFocusToChild;
}

}  // namespace sg::ui
