#pragma once
// The director: owns the running scene and the per-frame machinery (scheduler, event
// dispatcher, renderer, GL view, matrix stacks and projection, statistics) and draws a frame
// each time the frame timer calls runFrame.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/FrameClock.h"
#include "base/Ref.h"
#include "math/Color.h"
#include "math/Mat4.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace sg {

class ActionManager;
class EventCustom;
class EventDispatcher;
class GLView;
class LabelAtlas;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

// What the director needs from layers above the scene graph: telling transition scenes apart.
// They register their implementation.
class SceneGraphHooks {
public:
    virtual ~SceneGraphHooks() = default;

    virtual bool isTransitionScene(Scene* scene) = 0;
};

class Director : public Ref {
public:
    enum class MatrixStack : int { ModelView = 0, Projection = 1, Texture = 2 };
    enum Projection : uint32_t { Projection2D = 0, Projection3D = 1, ProjectionCustom = 2 };

    // The process-wide director, a DisplayLinkDirector made and set up on first use.
    static Director* getInstance();

    // The process-wide director also shuts the caches and the font library down.
    ~Director() override;

    virtual bool setUp();
    virtual void setFrameInterval(double seconds) = 0;
    virtual void stopFrames() = 0;
    virtual void startFrames() = 0;
    virtual void runFrame() = 0;

    // Draws one frame (no release-pool drain).
    void drawFrame();
    void renderFrame() { drawFrame(); }

    // Appends the scene to the scene stack and makes it the next scene.
    void presentScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }
    const std::vector<Scene*>& getSceneStack() const { return sceneStack_; }

    void pauseDirector();
    void resumeDirector();
    bool isPaused() const { return paused_; }

    void attachGLView(GLView* view);
    void setGLView(GLView* view) { attachGLView(view); }
    GLView* getGLView() const { return glView_; }

    void setContentScale(float factor);
    float getContentScale() const { return contentScale_; }
    const Size& getWindowSize() const { return windowSize_; }
    void setWindowSize(const Size& size) { windowSize_ = size; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    Renderer* getRenderer() const { return renderer_.get(); }
    TextureCache* getTextureCache() const { return textureCache_; }
    // Drops the bitmap-font configurations and the font atlases' pages; with a GL view also the
    // sprite frames and textures only their caches still hold (and logs what the texture cache
    // keeps); then the file utilities' path cache.
    void purgeCaches();
    float getAccumulatedTime() const;

    void setBackgroundColor(const Color4F& color);
    void enableDepthTest(bool enable);
    void applyDefaultGLState();

    void buildStatsLabels();
    void rebuildStatsLabels() { buildStatsLabels(); }
    bool isDisplayingStats() const { return displayStats_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    LabelAtlas* getFpsLabel() const { return fpsLabel_; }
    LabelAtlas* getDrawCallLabel() const { return drawCallLabel_; }
    LabelAtlas* getVertexLabel() const { return vertexLabel_; }

    double getFrameInterval() const { return frameInterval_; }
    float getFrameTime() const { return frameTime_; }
    uint32_t getTotalFrames() const { return totalFrames_; }
    float getSecondsPerFrame() const { return secondsPerFrame_; }
    float getFrameRate() const { return frameRate_; }

    // Matrix stacks and projection.
    void pushMatrix(int kind);
    void popMatrix(int kind);
    void loadIdentity(int kind);
    void loadMatrix(int kind, const Mat4& matrix);
    const Mat4& getMatrix(int kind) const;
    void seedMatrixStacks();
    void setProjectionMode(uint32_t mode);
    uint32_t getProjectionMode() const { return projectionMode_; }
    float getEyeDistance() const;
    void computeGLToClip(Mat4* out) const;
    Vec2 screenToGL(const Vec2& point) const;
    Vec2 glToScreen(const Vec2& point) const;

    // The clock frames are measured with (not owned); null restores the system clock.
    void setFrameClock(FrameClock* clock);
    // Transition tests (not owned).
    void setSceneGraphHooks(SceneGraphHooks* hooks) { hooks_ = hooks; }

protected:
    Director();

    void readSettings();
    void measureFrameTime();
    void measureFrameWork();
    void switchToNextScene();
    void updateStatsDisplay();
    bool readClock(TimeOfDay* out);
    // Seconds from the last frame time to the reading, never negative.
    float secondsSinceLastFrame(const TimeOfDay& now) const;

    std::deque<Mat4> modelViewStack_;
    std::deque<Mat4> projectionStack_;
    std::deque<Mat4> textureStack_;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    EventCustom* projectionChangedEvent_ = nullptr;
    EventCustom* afterDrawEvent_ = nullptr;
    EventCustom* afterVisitEvent_ = nullptr;
    EventCustom* afterUpdateEvent_ = nullptr;
    float frameTime_ = 0.0f;
    GLView* glView_ = nullptr;
    double frameInterval_ = 1.0 / 60.0;
    double previousFrameInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    float frameRate_ = 0.0f;
    LabelAtlas* fpsLabel_ = nullptr;
    LabelAtlas* drawCallLabel_ = nullptr;
    LabelAtlas* vertexLabel_ = nullptr;
    bool paused_ = false;
    uint32_t totalFrames_ = 0;
    float secondsPerFrame_ = 1.0f;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    std::vector<Scene*> sceneStack_;
    std::unique_ptr<TimeOfDay> lastFrameTime_;
    bool nextFrameTimeZero_ = false;
    uint32_t projectionMode_ = Projection3D;
    Size windowSize_;
    float contentScale_ = 1.0f;
    std::unique_ptr<Renderer> renderer_;
    TextureCache* textureCache_ = nullptr;

    // Smoothing state of the statistics display.
    float smoothedFrameTime_ = 0.016f;
    uint64_t lastDrawCallsShown_ = 0;
    uint64_t lastVerticesShown_ = 0;
    float smoothedWorkTime_ = 0.0f;

    SystemFrameClock systemClock_;
    FrameClock* clock_ = &systemClock_;
    SceneGraphHooks* hooks_ = nullptr;
};

// The director driven by the platform's frame timer.
class DisplayLinkDirector : public Director {
public:
    DisplayLinkDirector() = default;

    void setFrameInterval(double seconds) override;
    void stopFrames() override;
    void startFrames() override;
    void runFrame() override;

    bool isInvalid() const { return invalid_; }

private:
    bool invalid_ = false;
};

// Push or pop the model-view stack of the director.
void legacyPushMatrix();
void legacyPopMatrix();

}  // namespace sg
