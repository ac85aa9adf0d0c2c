#include "base/Director.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "2d/ActionManager.h"
#include "2d/Animation.h"
#include "2d/FontAtlas.h"
#include "2d/FontFNT.h"
#include "2d/FontFreeType.h"
#include "2d/LabelAtlas.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/Configuration.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/Logging.h"
#include "base/Scheduler.h"
#include "base/StatsDigits.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "platform/FileUtils.h"
#include "platform/linux/Application.h"
#include "platform/linux/GLView.h"
#include "platform/linux/Image.h"
#include "renderer/GLStateCache.h"
#include "common/DLog.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {
Director* g_director = nullptr;
int g_legacyStackSelector = 0;
constexpr const char* kStatsTextureKey = "/sg_fps_images";
}  // namespace

Director* Director::getInstance() {
    if (!g_director) {
        g_director = new DisplayLinkDirector();
        g_director->setUp();
    }
    return g_director;
}

Director::Director() = default;

Director::~Director() {
    for (LabelAtlas* label : {fpsLabel_, drawCallLabel_, vertexLabel_})
        if (label) label->release();
    if (runningScene_) runningScene_->release();
    for (Scene* scene : sceneStack_) scene->release();
    if (glView_) glView_->release();
    for (EventCustom* event : {projectionChangedEvent_, afterDrawEvent_, afterVisitEvent_, afterUpdateEvent_})
        if (event) event->release();
    if (eventDispatcher_) eventDispatcher_->release();
    if (actionManager_) {
        if (scheduler_) scheduler_->stopUpdate(actionManager_);
        actionManager_->release();
    }
    if (textureCache_) {
        textureCache_->stopLoader();
        textureCache_->release();
    }
    GLProgramStateCache::destroyInstance();
    GLProgramCache::destroyInstance();
    if (scheduler_) scheduler_->release();
    if (g_director == this) {
        g_director = nullptr;
        // The process-wide caches and the font library end with the process-wide director.
        FontFNT::purgeConfigCache();
        SpriteFrameCache::destroyInstance();
        AnimationCache::destroyInstance();
        FontFreeType::shutdownLibrary();
    }
}

void Director::readSettings() {
    Configuration* config = Configuration::getInstance();

    const double fps = config->lookup("sg.x.fps", Value(60)).toDouble();
    frameInterval_ = previousFrameInterval_ = 1.0 / fps;

    displayStats_ = config->lookup("sg.x.display_fps", Value(false)).toBool();

    const std::string projection = config->lookup("sg.x.gl.projection", Value("3d")).toString();
    if (projection == "3d")
        projectionMode_ = Projection3D;
    else if (projection == "2d")
        projectionMode_ = Projection2D;
    else if (projection == "custom")
        projectionMode_ = ProjectionCustom;

    const std::string pixelFormat =
        config->lookup("sg.x.texture.pixel_format_for_png", Value("rgba8888")).toString();
    if (pixelFormat == "rgba8888")
        Texture2D::setDefaultPixelFormat(Texture2D::PixelFormat::RGBA8888);
    else if (pixelFormat == "rgba4444")
        Texture2D::setDefaultPixelFormat(Texture2D::PixelFormat::RGBA4444);
    else if (pixelFormat == "rgba5551")
        Texture2D::setDefaultPixelFormat(Texture2D::PixelFormat::RGB5A1);

    Image::setPVRPremultiplied(
        config->lookup("sg.x.texture.pvrv2_has_alpha_premultiplied", Value(false)).toBool());
}

bool Director::setUp() {
    readSettings();

    runningScene_ = nullptr;
    nextScene_ = nullptr;
    sceneStack_.reserve(15);
    frameRate_ = 0.0f;
    totalFrames_ = 0;
    lastFrameTime_ = std::make_unique<TimeOfDay>();
    secondsPerFrame_ = 1.0f;
    paused_ = false;
    windowSize_ = Size(0.0f, 0.0f);
    glView_ = nullptr;
    contentScale_ = 1.0f;

    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    scheduler_->scheduleUpdate(actionManager_, kSchedulerPrioritySystem, false);

    eventDispatcher_ = new EventDispatcher();
    afterDrawEvent_ = new EventCustom("director_after_draw");
    afterDrawEvent_->setUserData(this);
    afterVisitEvent_ = new EventCustom("director_after_visit");
    afterVisitEvent_->setUserData(this);
    afterUpdateEvent_ = new EventCustom("director_after_update");
    afterUpdateEvent_->setUserData(this);
    projectionChangedEvent_ = new EventCustom("director_projection_changed");
    projectionChangedEvent_->setUserData(this);

    seedMatrixStacks();
    renderer_ = std::make_unique<Renderer>();
    if (!textureCache_) textureCache_ = new TextureCache();
    return true;
}

void Director::purgeCaches() {
    FontFNT::purgeConfigCache();
    FontAtlasRegistry::purgeAll();
    if (glView_) {
        SpriteFrameCache::getInstance()->removeUnusedFrames();
        textureCache_->removeUnusedTextures();
        VRN_LOG_INFO("%s", textureCache_->cachedTextureInfo().c_str());
    }
    FileUtils::getInstance()->clearPathCache();
}

float Director::getAccumulatedTime() const { return scheduler_->getAccumulatedTime(); }

void Director::setFrameClock(FrameClock* clock) { clock_ = clock ? clock : &systemClock_; }

bool Director::readClock(TimeOfDay* out) { return clock_->now(out); }

float Director::secondsSinceLastFrame(const TimeOfDay& now) const {
    const float seconds = static_cast<float>(now.seconds - lastFrameTime_->seconds) +
                          static_cast<float>(now.microseconds - lastFrameTime_->microseconds) / 1000000.0f;
    return seconds < 0.0f ? 0.0f : seconds;
}

void Director::measureFrameTime() {
    TimeOfDay now;
    if (!readClock(&now)) {
        frameTime_ = 0.0f;
        return;
    }
    if (nextFrameTimeZero_) {
        nextFrameTimeZero_ = false;
        frameTime_ = 0.0f;
    } else {
        frameTime_ = secondsSinceLastFrame(now);
    }
    *lastFrameTime_ = now;
}

void Director::measureFrameWork() {
    TimeOfDay now;
    if (!readClock(&now)) return;
    smoothedWorkTime_ = secondsSinceLastFrame(now) * 0.1f + smoothedWorkTime_ * 0.9f;
    secondsPerFrame_ = smoothedWorkTime_;
}

void Director::drawFrame() {
    measureFrameTime();
    if (glView_) glView_->pollInput();

    if (!paused_) {
        scheduler_->tick(frameTime_);
        eventDispatcher_->dispatchEvent(afterUpdateEvent_);
    }

    renderer_->clearTarget();
    if (nextScene_) switchToNextScene();

    pushMatrix(static_cast<int>(MatrixStack::ModelView));
    if (runningScene_) {
        renderer_->clearDrawStats();
        runningScene_->renderScene(renderer_.get());
        eventDispatcher_->dispatchEvent(afterVisitEvent_);
    }
    if (displayStats_) updateStatsDisplay();

    renderer_->drawQueuedCommands();
    eventDispatcher_->dispatchEvent(afterDrawEvent_);

    popMatrix(static_cast<int>(MatrixStack::ModelView));
    ++totalFrames_;

    if (glView_) glView_->presentFrame();
    if (displayStats_) measureFrameWork();
}

void Director::switchToNextScene() {
    const bool runningIsTransition = runningScene_ && hooks_ && hooks_->isTransitionScene(runningScene_);
    const bool nextIsTransition = nextScene_ && hooks_ && hooks_->isTransitionScene(nextScene_);

    if (!nextIsTransition && runningScene_) {
        runningScene_->onExitTransitionStarted();
        runningScene_->onExitScene();
    }
    if (runningScene_) runningScene_->release();
    runningScene_ = nextScene_;
    if (runningScene_) runningScene_->retain();
    nextScene_ = nullptr;

    if (!runningIsTransition && runningScene_) {
        runningScene_->onEnterScene();
        runningScene_->onEnterTransitionFinished();
    }
}

void Director::presentScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    sceneStack_.push_back(scene);
    nextScene_ = scene;
    startFrames();
}

void Director::pauseDirector() {
    if (paused_) return;
    previousFrameInterval_ = frameInterval_;
    setFrameInterval(0.25);
    paused_ = true;
}

void Director::resumeDirector() {
    if (!paused_) return;
    setFrameInterval(previousFrameInterval_);
    paused_ = false;
    frameTime_ = 0.0f;
    nextFrameTimeZero_ = true;
}

void Director::attachGLView(GLView* view) {
    if (view == glView_) return;
    Configuration::getInstance()->probeGraphicsDriver();
    if (glView_) glView_->release();
    glView_ = view;
    if (!glView_) return;
    glView_->retain();
    windowSize_ = glView_->getDesignSize();
    buildStatsLabels();
    applyDefaultGLState();
    renderer_->prepareForView();
    eventDispatcher_->setEnabled(true);
}

void Director::setContentScale(float factor) {
    if (factor == contentScale_) return;
    contentScale_ = factor;
    buildStatsLabels();
}

void Director::setBackgroundColor(const Color4F& color) { renderer_->storeClearColor(color); }

void Director::enableDepthTest(bool enable) { renderer_->enableDepthTest(enable); }

void Director::applyDefaultGLState() {
    GLState::setBlend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    renderer_->enableDepthTest(false);
    setProjectionMode(projectionMode_);
}

void Director::buildStatsLabels() {
    std::string fpsText = "00.0";
    std::string drawCallText = "000";
    std::string vertexText = "00000";
    if (fpsLabel_ && drawCallLabel_ && vertexLabel_) {
        fpsText = fpsLabel_->getText();
        drawCallText = drawCallLabel_->getText();
        vertexText = vertexLabel_->getText();
    }
    const bool hadLabels = fpsLabel_ || drawCallLabel_ || vertexLabel_;
    for (LabelAtlas** label : {&fpsLabel_, &drawCallLabel_, &vertexLabel_}) {
        if (*label) (*label)->release();
        *label = nullptr;
    }
    if (hadLabels) {
        textureCache_->removeTextureForKey(kStatsTextureKey);
        FileUtils::getInstance()->clearPathCache();
    }

    const Texture2D::PixelFormat savedFormat = Texture2D::getDefaultPixelFormat();
    Texture2D::setDefaultPixelFormat(Texture2D::PixelFormat::RGBA4444);
    Image* image = makeStatsDigitsImage();
    Texture2D* texture = image ? textureCache_->addImageWithKey(image, kStatsTextureKey) : nullptr;
    if (image) image->release();
    if (!texture) {
        Texture2D::setDefaultPixelFormat(savedFormat);
        return;
    }

    const float scale = 2.0f / contentScale_;
    auto make = [&](const std::string& text) -> LabelAtlas* {
        LabelAtlas* label = LabelAtlas::make();
        if (!label) return nullptr;
        label->retain();
        label->setUsePixelSize(true);
        label->initWithText(text, texture, 12, 32, '.');
        label->setUniformScale(scale);
        label->setCameraMask(0xFF, true);
        return label;
    };
    fpsLabel_ = make(fpsText);
    drawCallLabel_ = make(drawCallText);
    vertexLabel_ = make(vertexText);
    Texture2D::setDefaultPixelFormat(savedFormat);

    const float spacing = std::floor(44.0f / contentScale_);
    const Vec2 origin = glView_ ? glView_->visibleOrigin() : Vec2(0.0f, 0.0f);
    if (vertexLabel_) vertexLabel_->setPositionFromVec2(Vec2(origin.x, origin.y + 2.0f * spacing));
    if (drawCallLabel_) drawCallLabel_->setPositionFromVec2(Vec2(origin.x, origin.y + spacing));
    if (fpsLabel_) fpsLabel_->setPositionFromVec2(origin);
}

void Director::updateStatsDisplay() {
    if (!displayStats_ || !fpsLabel_ || !drawCallLabel_ || !vertexLabel_) return;
    smoothedFrameTime_ = frameTime_ * 0.1f + smoothedFrameTime_ * 0.9f;
    frameRate_ = 1.0f / smoothedFrameTime_;
    fpsLabel_->setText(formatString("%.1f / %.3f", frameRate_, secondsPerFrame_));

    const uint64_t drawCalls = renderer_->getDrawnBatches();
    if (drawCalls != lastDrawCallsShown_) {
        lastDrawCallsShown_ = drawCalls;
        drawCallLabel_->setText(formatString("GL calls:%6lu", static_cast<unsigned long>(drawCalls)));
    }
    const uint64_t vertices = renderer_->getDrawnVertices();
    if (vertices != lastVerticesShown_) {
        lastVerticesShown_ = vertices;
        vertexLabel_->setText(formatString("GL verts:%6lu", static_cast<unsigned long>(vertices)));
    }

    const Mat4 identity;
    vertexLabel_->visitNode(renderer_.get(), identity, 0);
    drawCallLabel_->visitNode(renderer_.get(), identity, 0);
    fpsLabel_->visitNode(renderer_.get(), identity, 0);
}

// ---- matrix stacks and projection

namespace {
std::deque<Mat4>* stackFor(int kind, std::deque<Mat4>& mv, std::deque<Mat4>& proj, std::deque<Mat4>& tex) {
    switch (kind) {
        case 0: return &mv;
        case 1: return &proj;
        case 2: return &tex;
        default: return nullptr;
    }
}
}  // namespace

void Director::pushMatrix(int kind) {
    if (auto* stack = stackFor(kind, modelViewStack_, projectionStack_, textureStack_)) stack->push_back(stack->back());
}

void Director::popMatrix(int kind) {
    if (auto* stack = stackFor(kind, modelViewStack_, projectionStack_, textureStack_)) stack->pop_back();
}

void Director::loadIdentity(int kind) {
    if (auto* stack = stackFor(kind, modelViewStack_, projectionStack_, textureStack_)) stack->back() = Mat4();
}

void Director::loadMatrix(int kind, const Mat4& matrix) {
    if (auto* stack = stackFor(kind, modelViewStack_, projectionStack_, textureStack_)) stack->back() = matrix;
}

const Mat4& Director::getMatrix(int kind) const {
    if (kind == 1) return projectionStack_.back();
    if (kind == 2) return textureStack_.back();
    return modelViewStack_.back();
}

void Director::seedMatrixStacks() {
    for (auto* stack : {&modelViewStack_, &projectionStack_, &textureStack_}) {
        stack->clear();
        stack->push_back(Mat4());
    }
}

float Director::getEyeDistance() const { return windowSize_.height / 1.1566f; }

void Director::setProjectionMode(uint32_t mode) {
    const float w = windowSize_.width;
    const float h = windowSize_.height;
    if (glView_) glView_->setViewportInPoints(0.0f, 0.0f, w, h);

    if (mode == Projection3D) {
        Mat4& projection = projectionStack_.back();
        projection = Mat4();
        Mat4 perspective;
        Mat4::makePerspective(60.0f, w / h, 10.0f, getEyeDistance() + h / 2.0f, &perspective);
        projection.multiply(perspective);
        Mat4 lookAt;
        Mat4::makeLookAt(Vec3(w / 2.0f, h / 2.0f, getEyeDistance()), Vec3(w / 2.0f, h / 2.0f, 0.0f),
                         Vec3(0.0f, 1.0f, 0.0f), &lookAt);
        projection.multiply(lookAt);
        modelViewStack_.back() = Mat4();
    } else if (mode == Projection2D) {
        Mat4& projection = projectionStack_.back();
        projection = Mat4();
        Mat4 ortho;
        Mat4::makeOrthographic(0.0f, w, 0.0f, h, -1024.0f, 1024.0f, &ortho);
        projection.multiply(ortho);
        modelViewStack_.back() = Mat4();
    }
    projectionMode_ = mode;
    eventDispatcher_->dispatchEvent(projectionChangedEvent_);
}

void Director::computeGLToClip(Mat4* out) const {
    if (!out) return;
    Mat4::multiply(projectionStack_.back(), modelViewStack_.back(), out);
}

Vec2 Director::screenToGL(const Vec2& point) const {
    Mat4 toClip;
    computeGLToClip(&toClip);
    const Mat4 inverse = toClip.inverted();
    const float z = toClip.m[14] / toClip.m[15];
    const Size design = glView_ ? glView_->getDesignSize() : windowSize_;
    const Vec4 clip(2.0f * point.x / design.width - 1.0f, 1.0f - 2.0f * point.y / design.height, z, 1.0f);
    Vec4 g;
    inverse.transformVec4(clip, &g);
    return Vec2(g.x / g.w, g.y / g.w);
}

Vec2 Director::glToScreen(const Vec2& point) const {
    Mat4 toClip;
    computeGLToClip(&toClip);
    Vec4 c;
    toClip.transformVec4(Vec4(point.x, point.y, 0.0f, 1.0f), &c);
    c.x /= c.w;
    c.y /= c.w;
    c.z /= c.w;
    const Size design = glView_ ? glView_->getDesignSize() : windowSize_;
    return Vec2(design.width * (c.x * 0.5f + 0.5f), design.height * (0.5f - c.y * 0.5f));
}

void legacyPushMatrix() { Director::getInstance()->pushMatrix(g_legacyStackSelector); }

void legacyPopMatrix() { Director::getInstance()->popMatrix(g_legacyStackSelector); }

// ---- the display-link director

void DisplayLinkDirector::setFrameInterval(double seconds) {
    frameInterval_ = seconds;
    if (!invalid_) {
        stopFrames();
        startFrames();
    }
}

void DisplayLinkDirector::stopFrames() { invalid_ = true; }

void DisplayLinkDirector::startFrames() {
    readClock(lastFrameTime_.get());
    invalid_ = false;
    if (Application* app = Application::getInstance()) app->setFrameInterval(frameInterval_);
    nextFrameTimeZero_ = true;
}

void DisplayLinkDirector::runFrame() {
    if (invalid_) return;
    drawFrame();
    ReleasePoolStack::getInstance()->topPool()->drain();
}

}  // namespace sg
