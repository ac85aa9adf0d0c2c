#pragma once
// The campus play area: the play area the game builds for a campus. Screens ask whether the
// current play area is one (the loading screen announces its dismissal only over the campus).
// It keeps the named pan times of the "PanConfig" section (one table for the process) and the
// zoom value it recorded when the last touch ended.

#include <memory>
#include <string>

#include "FingerInterface.h"
#include "HoldIndicator.h"
#include "ZOPlayAreaNotes.h"
#include "common/scene_ptr.h"
#include "deco/DecoPlayArea.h"

namespace Vrn {

class ArcBallCamera;
class Building;
class Campus;
class HoldIndicator;
class Tooltip;

// SCAFFOLD notes
struct ShowFingerPlayspaceNote { std::string fingerId; };
struct RemoveFingerPlayspaceNote {};
struct ShowFingerOnActor { std::string actorId; };
struct CharacterShortcutSmartFingerNote { std::string characterId; };
struct EnableCameraHeightAdjustmentNote { float height = 0.0f; float zoom = 0.0f; };
struct DisableCameraHeightAdjustmentNote {};
struct PanInfoStruct {};

class ZOPlayArea : public DecoPlayArea, public FingerInterface {
public:
    // An autoreleased campus play area over the space.
    static ZOPlayArea* create(Space* space);

    // Named pan times: "PanConfig" entries by name, each its "panTime" (0.5 when absent).
    // The section is required; the configuration load reads it once.
    static void loadPanConfig();
    // The pan time of the name, or the fallback when the name has no entry.
    static float panTimeFor(const std::string& name, float fallback);

    // The zoom value recorded when a touch ended.
    float currentZoomValue() const { return m_currentZoomValue; }
    void setCurrentZoomValue(float zoom) { m_currentZoomValue = zoom; }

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

    // ---- fingers, taps, modes and hooks
    // Touches: touch down and the tap, in every mode.
    void tapBegan(sg::Vec2 point, const sg::Ray& ray) override;
    void tapEnded(sg::Vec2 point, const sg::Ray& ray) override;
    // Hit tests: the ray over one sprite map (also the base's tap handling), the entity at a
    // tile point (never the excluded one).
    template <class Sprites>
    Pick hitTestSprites(const sg::Ray& ray, const sg::Vec2& point, const Sprites& sprites);
    Pick pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile, const ActorSprites& sprites) override;
    Pick pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile, const PlaceableSprites& sprites) override;
    // atan2(x, y) of the ray's direction in degrees, minus 90.
    static float slopeAngle(const sg::Ray& ray);
    TiledEntity* findEntityAt(const sg::Vec2& tile) override;
    TiledEntity* findEntityAt(const sg::Vec2& point, TiledEntity* excluded);
    // Taps, pans and mode changes drop the tap-away pan; taps end the camera's follows.
    void dropTapAwayPan();
    void stopCameraFollow();
    // The press-and-hold indicator of a pressed building.
    void showHoldIndicator(Building* building, const sg::Vec2& point);
    void cancelHoldIndicator();
    void removeHoldIndicator();
    void onHoldCompleted(Placeable* building);
    HoldIndicator* holdIndicator() const { return m_holdIndicator.get(); }
    Building* pressedBuilding() const { return m_pressedBuilding; }

    // Modes: decorate (the sounds, the tap-away pan, road mode ends with it) and road.
    void setDecorateMode(bool on, Placeable* placeable, bool placingNew, int count) override;
    void setRoadMode(bool on);
    bool isRoadMode() const { return m_roadMode; }

    // Entity hooks: characters added and shown, entities changed in place (kind 2).
    void onActorAdded(const Space::ActorAdded& note) override;
    bool canShowActor(Actor* actor) override;
    void onEntityChanged(Placeable* placeable, int kind) override;

    // Fingers: the host's operations and the note handlers.
    void addFingerNode(sg::Node* finger, int zOrder) override;
    sg::Node* rootNode() override;
    void onShowFingerPlayspace(const ShowFingerPlayspaceNote& note);
    void onRemoveFingerPlayspace();
    void onShowFingerOnActor(const ShowFingerOnActor& note);
    void onCharacterShortcutSmartFinger(const CharacterShortcutSmartFingerNote& note);
    void showSmartFingerOnCharacter(std::string characterId);

    // Frame rate (1/60 s high, 1/30 s normal unless a character is followed) and camera height.
    void onFrameRateAdjust(const FrameRateAdjustNote& note);
    void onEnableCameraHeightAdjustment(const EnableCameraHeightAdjustmentNote& note);
    void onDisableCameraHeightAdjustment();

protected:
    explicit ZOPlayArea(Space* space) : DecoPlayArea(space) {}
    // SCAFFOLD members
    Campus* m_campus = nullptr;
    ArcBallCamera* m_mainCamera = nullptr;
    Building* m_pressedBuilding = nullptr;
    scene_ptr<HoldIndicator> m_holdIndicator;
    float m_holdIndicatorScale = 1.0f;
    float m_holdDuration = 1.25f;
    float m_holdIndicatorDelay = 0.35f;
    Entity* m_tapAwayEntity = nullptr;
    std::unique_ptr<PanInfoStruct> m_tapAwayPan;
    bool m_roadMode = false;

private:
    // The end of a hold on a pressed building; the timer of a smart finger once done.
    void decorateTap(sg::Vec2 point, const sg::Ray& ray);
    sg::Node* fingerTargetNode(const std::string& id);
    scene_ptr<sg::Node> m_retiredFingerTimer;

    float m_currentZoomValue = 0.0f;
};

}  // namespace Vrn
