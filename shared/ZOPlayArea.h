#pragma once
// The campus play area: the scene node that shows the player's campus. It owns the campus camera
// "mainCam" (a child), the 3D environment of the active playspace (its child "env"), the fog
// masks of its fog meshes, the pending environment downloads, the stored pans (after a force
// press, on a tap away from a centred entity) and the hold indicator of a pressed building. It
// follows its notes for as long as it lives, moves and centres its camera on request, and answers
// the touches the play touch recognizer routes to it. One play area at a time; the scene graph
// owns it.
//
// Sources: ZOPlayArea.cpp (creation, destruction, "PanConfig"), ZOPlayAreaEnvironment.cpp
// (environment and fog), ZOPlayAreaNotes.cpp (subscriptions), ZOPlayAreaTooltips.cpp (tooltip
// fade and scale), ZOPlayAreaCamera.cpp and ZOPlayAreaPans.cpp (camera, centring, pans and
// pinches), ZOPlayAreaFingers.cpp, ZOPlayAreaTaps.cpp and ZOPlayAreaModes.cpp (fingers, taps,
// modes and hooks).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FingerInterface.h"
#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "deco/DecoPlayArea.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {
struct AABB;
class Action;
class Sprite3D;
}

namespace Vrn {

namespace Download {
struct Result;
}

class ArcBallCamera;
class Building;
class TiledEntity;
class Campus;
class District;
class Doober;
class HoldIndicator;
class Model3D;
class Tooltip;
struct CenterCameraInfo;
struct CharacterShortcutSmartFingerNote;
struct DisableCameraHeightAdjustmentNote;
struct EnableCameraHeightAdjustmentNote;
struct FogClearedNote;
struct FrameRateAdjustNote;
struct GoalStartedNote;
struct PanInfoStruct;
struct PlayspaceChangedNote;
struct RemoveFingerPlayspaceNote;
struct ShowFingerOnActor;
struct ShowFingerPlayspaceNote;
struct TooltipVisibilityNote;

// Every 3D sprite below the node, depth first, each before its own descendants (not the node).
std::vector<sg::Sprite3D*> collectSprite3DNodes(sg::Node* node);

class ZOPlayArea : public DecoPlayArea, public FingerInterface {
public:
    // A fog mask: one value per colour channel (red, green, blue, alpha), 0 fogged to 1 clear.
    using FogMask = std::array<float, 4>;
    // A pan to run when the player taps away from the entity a centring focused.
    struct TapAwayPan {
        Entity* entity = nullptr;
        std::unique_ptr<PanInfoStruct> pan;
    };

    // ---- Creation, environment and notes -------------------------------------------------

    // Creation: an autoreleased play area over the campus, or null when its set-up fails.
    static ZOPlayArea* create(Campus* campus);
    ~ZOPlayArea() override;
    bool init() override;

    // The node stays where it is: position setters are ignored; it draws nothing itself.
    void setPositionFromVec2(const sg::Vec2& position) override;
    void setPosition3D(const sg::Vec3& position) override;
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;
    // Seen by the world cameras only, also once a scene has taken it (a parent hands its own mask
    // to a new child).
    void onEnterScene() override;

    // Fingers are children of the play area.
    void addFingerNode(sg::Node* node, int zOrder) override;
    sg::Node* rootNode() override;

    // Environment: the active playspace's model, its pieces, the district models and the fog.
    void buildEnvironment();
    void addEnvironmentPiece(sg::Node* environment, const std::string& name);
    void applyFogToEnvironment(sg::Node* environment);
    // The node holding the environment pieces (the child "environment" of "env"), or null.
    sg::Node* environmentPieces() const;

    // Environment notes and downloads.
    void onPlayspaceChanged(const PlayspaceChangedNote& note);
    void onEnvironmentDownloaded(const Download::Result& result);
    void onGoalStarted(const GoalStartedNote& note);
    void onReloadPlayArea();
    void onFogCleared(const FogClearedNote& note);

    // The campus and its environment state.
    Campus* campus() const { return m_campus; }
    const Lifetime& lifetime() const { return m_playLifetime; }
    Model3D* environmentNode() const { return m_environmentNode; }
    sg::Sprite3D* skySprite() const { return m_skySprite; }
    sg::Sprite3D* sunPlane() const { return m_sunPlane; }
    const std::set<std::string>& pendingEnvironmentFiles() const { return m_pendingEnvironmentFiles; }
    const std::map<std::string, FogMask>& fogMasks() const { return m_fogMasks; }

    // Tooltip fade and scale. The layer fades by the camera's zoom between "hideTooltipsZoom"
    // and "startFadeTooltipsZoom"; a tooltip fades by its entity's distance from the camera
    // between "startFadeTooltipsDist" and "hideTooltipsDist", never below the layer's value;
    // tooltips keep their size on screen. The four keys are read once per process.
    static float tooltipZoomFade(float zoom);
    static float tooltipDistanceFade(const Entity* entity, float layerValue, const sg::Vec3& cameraPosition);
    static float tooltipScaleFor(const Tooltip* tooltip, float scale, const ArcBallCamera& camera);
    // The fades with their bounds given.
    static float zoomFade(float zoom, float hideZoom, float startZoom);
    static float distanceFade(float distance, float layerValue, float startDistance, float hideDistance);
    // Installs the three on the tooltip layer, bound to the play area's life and its camera.
    void initTooltipLayer();

    // ---- Camera, centring, pans and pinches ----------------------------------------------

    // The campus camera.
    void initCamera();
    void updateCameraBounds();
    void onCameraMoved(const sg::Rect& rect, float scale);
    void setCameraTarget(const sg::Vec3& point, bool ignoreCameraBounds);
    ArcBallCamera* camera() const { return m_mainCamera; }

    // Pan requests and centring.
    void onPanToPosition(const PanInfoStruct& request);
    void panTo(const sg::Vec3& target, float duration, float zoom, bool allowZoomBeyondLimits, int actionTag,
               bool ignoreCameraBounds);
    void centerOnEntity(const CenterCameraInfo& request);
    // Centres on a building or a character, at its elevation.
    void centerOnBuilding(TiledEntity* building, const std::string& name, sg::Action* callback, bool tapAwayPan,
                          const sg::Vec3& panOffset, float duration, float offsetX, float offsetY,
                          float horizontalRatio, float zoom, float zoomOffset);
    // Zoom snapping and the remembered zoom.
    void setQuadSnap(bool enabled);
    void refreshQuadSnap();
    void saveZoom();
    void setZoomAndSave(bool allowZoomBeyondLimits, float zoom);
    // The configured start of the camera.
    static sg::Vec3 startCameraTarget();
    static float startCameraZoom();
    // Playspace cameras.
    sg::Camera* getPlayspaceCamForId(const std::string& cameraId);
    void setPlayspaceCamera(sg::Camera* camera);
    // Sprite fades near the camera.
    void refreshSpriteFade(sg::Node* sprite, const sg::Vec3& eye, bool force);
    void refreshSelection();
    // The screen rectangle of the entity's sprite; empty without one.
    sg::Rect screenRectForEntity(Entity* entity);

    // Named pan times: "PanConfig" entries by name, each its "panTime" (0.5 when absent).
    // The section is required; the configuration load reads it once.
    static void loadPanConfig();
    // The pan time of the name, or the fallback when the name has no entry.
    static float panTimeFor(const std::string& name, float fallback);

    // The zoom value recorded when a touch ended.
    float currentZoomValue() const { return m_savedZoom; }
    void setCurrentZoomValue(float zoom) { m_savedZoom = zoom; }

    // Pan, pinch, fling and force press (the recognizer's delegate).
    void panAndZoom(const sg::Vec3& translation, const sg::Vec2& screenPoint, const sg::Vec2& previousScreenPoint,
                    float factor, float rotation) override;
    void panAndZoomEnded() override;
    int32_t on3dTouchBegan(sg::Vec2 point, const sg::Ray& ray) override;
    void on3dTouchPanAndZoom(sg::Vec2 point, bool pressed) override;
    void on3dTouchEnded() override;
    float get3dTouchThresholdMin() override;
    float get3dTouchThresholdMax() override;
    float get3dTouchThresholdTap() override;
    // Pans to the tile point at height 0 (the anchors are not used).
    void focusOnEntity(float x, float y, float anchorX, float anchorY, float duration, float zoom);
    void panTo(const sg::Vec2& tile, float anchorX, float anchorY, float duration, float zoom) override;

    // Camera state.
    float minSnap() const { return m_minSnap; }
    float maxSnap() const { return m_maxSnap; }
    bool maxSnapEnabled() const { return m_maxSnapEnabled; }
    float savedZoom() const { return m_savedZoom; }
    bool gestureActive() const { return m_gestureActive; }
    float minZoom() const { return m_minZoom; }
    float maxZoom() const { return m_maxZoom; }
    const PanInfoStruct* pendingPan() const { return m_pendingPan.get(); }
    const TapAwayPan* tapAwayPan() const { return m_tapAwayPan.get(); }
    bool closeUpActive() const { return m_closeUpActive; }

    // Camera action tags: the fling, the force-press zoom in and back, the zoom snap-back.
    static constexpr int kFlingTag = 1123;
    static constexpr int kForceZoomInTag = 201;
    static constexpr int kForceZoomBackTag = 202;
    static constexpr int kSnapBackTag = 203;
    // Force-press answers: a character rewarded, a locked character, doobers collected, the
    // zoom, nothing.
    static constexpr int32_t kForcePressRewarded = 0;
    static constexpr int32_t kForcePressLocked = 1;
    static constexpr int32_t kForcePressCollected = 2;
    static constexpr int32_t kForcePressZoom = 3;
    static constexpr int32_t kForcePressNothing = 4;

    // The campus zoom curve: orbit distance, height (never below the target's), near and far
    // planes and field of view (widened below minSnap) for a zoom.
    static void campusZoomCurve(float& distance, float& height, float& nearPlane, float& farPlane,
                                float& fieldOfView, float zoom, float minSnap, float targetHeight);
    // The zoom a centring uses for an entity: buildings 55 while building or upgrading, else 40;
    // other entities their own.
    static float centringZoomFor(const TiledEntity& entity);
    // The fastest fling start at a zoom: 3000 up to zoom 45, rising to 5000 at zoom 71.
    static float flingSpeedCap(float zoom);
    // A sprite's fade near the eye: distance to its box (or its nearest part box) over the
    // factor while nearer than the fade distance, else 1.
    static float fadeOpacity(const sg::AABB& box, const std::vector<sg::AABB>& parts, const sg::Vec3& eye,
                             float fadeDistance, float fadeFactor);
    // The wall clock gestures are timed with, in seconds; empty restores the steady clock.
    using GestureClock = std::function<double()>;
    static void setGestureClock(GestureClock clock);

    // ---- Fingers, taps, modes and hooks --------------------------------------------------

    // Note handlers: fingers, frame rate, camera height, tooltip visibility.
    void onShowFingerPlayspace(const ShowFingerPlayspaceNote& note);
    void onRemoveFingerPlayspace(const RemoveFingerPlayspaceNote& note);
    void onShowFingerOnActor(const ShowFingerOnActor& note);
    void onCharacterShortcutSmartFinger(const CharacterShortcutSmartFingerNote& note);
    void showSmartFingerOnCharacter(const std::string& characterId);
    void onFrameRateAdjust(const FrameRateAdjustNote& note);
    void onEnableCameraHeightAdjustment(const EnableCameraHeightAdjustmentNote& note);
    void onDisableCameraHeightAdjustment();
    void onTooltipVisibility(const TooltipVisibilityNote& note);

    // Taps and hit tests. The ray hit test runs over one sprite map (the engine's tap handling
    // uses it too); the slope angle is atan2(x, y) of the ray's direction in degrees, minus 90.
    void tapBegan(sg::Vec2 point, const sg::Ray& ray) override;
    void tapEnded(sg::Vec2 point, const sg::Ray& ray) override;
    template <class Sprites>
    Pick hitTestSprites(const sg::Ray& ray, const sg::Vec2& point, const Sprites& sprites);
    Pick pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile, const ActorSprites& sprites) override;
    Pick pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile, const PlaceableSprites& sprites) override;
    static float slopeAngle(const sg::Ray& ray);
    // The landed or flying campus doober whose sprite the ray meets, nearest to the tile point
    // (within 10 tiles, one whose footprint holds the point first), or null.
    Doober* pickDoober(const sg::Vec2& point, const sg::Ray& ray);
    TiledEntity* findEntityAt(const sg::Vec2& tile) override;
    TiledEntity* findEntityAt(const sg::Vec2& tile, TiledEntity* excluded);
    void dropTapAwayPan();
    void stopCameraFollow();

    // Drags, press-and-hold.
    bool dragBegan(sg::Vec2 point) override;
    void dragMoved(sg::Vec2 point, const sg::Ray& ray) override;
    void dragEnded(sg::Vec2 point, const sg::Ray& ray) override;
    void showHoldIndicator(Building* building, const sg::Vec2& point);
    void cancelHoldIndicator();
    void removeHoldIndicator();
    void onHoldCompleted(Placeable* placeable);

    // Modes and entity hooks.
    void setDecorateMode(bool on, Placeable* placeable, bool placingNew, int count) override;
    void setRoadMode(bool on);
    bool isRoadMode() const { return m_roadMode; }
    void onActorAdded(const Space::ActorAdded& note) override;
    bool canShowActor(Actor* actor) override;
    void onEntityChanged(Placeable* placeable, int kind) override;
    void applyVisibleRect(const sg::Rect& rect, float zoom) override;
    // The sprite pass: the rectangle and value to every entity sprite and the overlay.
    void applyToAllSprites(const sg::Rect& rect, float scale) { applyVisibleRect(rect, scale); }
    // Called by the loading screen when it closes over the campus.
    static void notifyLoadingScreenDismissed();

    // Touch state.
    Building* pressedBuilding() const { return m_pressedBuilding; }
    HoldIndicator* holdIndicator() const;

protected:
    explicit ZOPlayArea(Campus* campus);

private:
    // Subscriptions, in the order init makes them.
    void subscribeRequestNotes();
    void subscribeReloadNote();
    void subscribeTooltipAndFogNotes();
    // The decorate-mode tap; the node a finger's target id names (an entity, else a placeable).
    void decorateTap(sg::Vec2 point, const sg::Ray& ray);
    sg::Node* fingerTargetNode(const std::string& id);
    // The node of the first campus doober whose finger name ("Doober" + its kind's name) is the id.
    static sg::Node* dooberFingerNode(const std::string& id);
    // Set-up steps of init and create.
    void configureDecorateCursor();
    void registerDooberSpace();
    void refreshAllSpriteFades(bool force);
    // Clears the channels of the playspace's fog meshes whose district number is in the set.
    void applyFogSpriteMasks(sg::Node* environment, const std::set<int32_t>& cleared);

protected:

    // ---- Creation, environment and notes -------------------------------------------------
    Lifetime m_playLifetime;
    Campus* m_campus = nullptr;
    Model3D* m_environmentNode = nullptr;
    sg::Sprite3D* m_skySprite = nullptr;
    sg::Sprite3D* m_sunPlane = nullptr;
    std::set<std::string> m_pendingEnvironmentFiles;
    std::map<std::string, FogMask> m_fogMasks;

    // ---- Camera, centring, pans and pinches ----------------------------------------------
    ArcBallCamera* m_mainCamera = nullptr;
    sg::Vec3 m_dragPanTotal{0.0f, 0.0f, 0.0f};
    double m_lastDragTime = 0.0;
    float m_minSnap = 0.0f;
    float m_maxSnap = 0.0f;
    float m_fadeDistance = 100.0f;
    float m_fadeFactor = 120.0f;
    bool m_maxSnapEnabled = true;
    float m_savedZoom = 0.0f;
    std::unique_ptr<PanInfoStruct> m_pendingPan;
    bool m_gestureActive = false;
    sg::Vec2 m_closeUpFrom{0.0f, 0.0f};
    sg::Vec2 m_closeUpTo{0.0f, 0.0f};
    float m_closeUpFadeScale = 1.0f;
    sg::Node* m_closeUpNode = nullptr;
    bool m_closeUpActive = false;
    Entity* m_tapAwayEntity = nullptr;
    std::unique_ptr<TapAwayPan> m_tapAwayPan;
    float m_minZoom = 0.0f;
    float m_maxZoom = 0.0f;

    // Camera helpers.
    static double gestureNow();
    float fieldOfViewFor(float zoom) const;
    sg::Vec3 groundUnder(const sg::Vec2& screenPoint) const;
    float closeUpOpacity(float opacity, const sg::Vec2& tile, bool isActor) const;
    float forcePressDuration(float zoomDistance) const;
    void startForcePressZoom(const PanInfoStruct& pan);

    // ---- Fingers, taps, modes and hooks --------------------------------------------------
    Building* m_pressedBuilding = nullptr;
    // Held while shown: it may have no parent when no screen is open.
    scene_ptr<sg::Node> m_holdIndicator;
    float m_holdIndicatorScale = 1.0f;
    float m_holdDuration = 1.25f;
    float m_holdIndicatorDelay = 0.35f;
    bool m_roadMode = false;
    // A finished smart-finger timer, kept until the next one retires (it may still be ticking).
    scene_ptr<sg::Node> m_retiredFingerTimer;
};

}  // namespace Vrn
