#pragma once
// The play area that shows an arena battle through the combat camera (camera mask 2): the camera
// hung under it, the arena's environment model with the grid markers of the formation positions,
// tooltips drawn at a fixed screen size, and the occlusion fader over the combatant sprites. It
// takes no touches and its view never moves. Owns the environment, the markers, the fader and
// its lifetime token (its seven note subscriptions end with it).

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "combat/CombatEvents.h"
#include "combat/CombatOcclusionFader.h"
#include "common/Lifetime.h"
#include "common/scene_ptr.h"
#include "deco/DecoPlayArea.h"

namespace Vrn {
class CombatCamera;
class Tooltip;
}  // namespace Vrn

namespace Vrn::Combat {

class ArenaSpace;
class Runner;
namespace UI {
class ArenaHudVC;
struct ActiveAttackerChanged;
}  // namespace UI
namespace Event {
struct RegisterOcclusionTarget;
struct ShowGridTargets;
struct HideGridTargets;
}  // namespace Event

class ArenaPlayArea : public DecoPlayArea {
public:
    class GridMarker;

    // Set-up and view.
    static constexpr const char* kCameraId = "v2_combatCam";
    static constexpr int kCameraIndex = 2;

    // An attack's target lists, one per proc: each target is a reaction kind and a position's uid.
    using TargetLists = std::vector<std::vector<TargetReaction>>;

    // Made and set up (null when the set-up fails); autoreleased.
    static ArenaPlayArea* create(ArenaSpace* space, int cameraMask);
    // The mask goes straight into the node, without the setter.
    explicit ArenaPlayArea(ArenaSpace* space, int cameraMask = kCameraIndex);
    ~ArenaPlayArea() override;

    // The background node and the occlusion and tooltip notes.
    bool init() override;

    // Once the battle's assets are in and the space has its runner: camera, environment,
    // tooltips, grid, and the grid's three notes. Virtual so that tests of the arena space
    // without arena content can stand it in.
    virtual void initialize();
    bool isInitialized() const { return m_initialized; }
    void initCamera();
    void initEnvironment(const std::string& modelName);
    void initTooltips();
    void initGrid(ArenaSpace& space, const Runner& runner);

    // Grid markers in battle. Flashes the target lists in waves one second apart and answers
    // the seconds they take.
    float showAttackTargets(const TargetLists& lists);
    // The battle's HUD over this play area, for the game to make the current screen.
    std::shared_ptr<UI::ArenaHudVC> createHud();
    // A defeated combatant's sprite leaves the occluders (its tooltip refreshed first).
    void retireCombatantSprite(Entity* entity);

    // A fixed view: none of these moves it.
    void setPositionFromVec2(const sg::Vec2& position) override;
    void setPosition3D(const sg::Vec3& position) override;
    void setCameraMask(uint16_t mask, bool applyChildren) override;
    void panTo(const sg::Vec2& tile, float anchorX, float anchorY, float duration, float zoom) override;

    // Touches are all declined.
    bool dragBegan(sg::Vec2 point) override;
    void dragMoved(sg::Vec2 point, const sg::Ray& ray) override;
    void dragEnded(sg::Vec2 point, const sg::Ray& ray) override;
    void tapBegan(sg::Vec2 point, const sg::Ray& ray) override;
    void tapEnded(sg::Vec2 point, const sg::Ray& ray) override;
    void panAndZoom(const sg::Vec3& translation, const sg::Vec2& screenPoint, const sg::Vec2& startPoint, float factor,
                    float rotation) override;
    void panAndZoomEnded() override;

    // Combatant sprites become occluders; the fader runs after the sprites' refresh.
    void onActorAdded(const Space::ActorAdded& note) override;
    void onActorRemoved(const Space::ActorRemoved& note) override;
    void updateActorSprites() override;

    // Tooltips at a size independent of their distance from the camera; NaN for zero height.
    float arenaTooltipScale(const Tooltip* tooltip) const;

    // State.
    ArenaSpace* getArenaSpace() const { return m_arenaSpace; }
    CombatCamera* getCombatCamera() const { return m_combatCamera; }
    Model3D* environment() const { return m_environment.get(); }
    OcclusionFader& occlusion() { return m_occlusion; }
    const std::set<scene_ptr<GridMarker>>& gridMarkers() const { return m_gridMarkers; }
    // The first marker of the position, or null.
    GridMarker* findMarker(int64_t uid) const;

private:
    // Note handlers.
    void onRegisterOcclusionTarget(const Event::RegisterOcclusionTarget& note);
    void onClearOcclusionTarget();
    void onHideTooltips();
    void onShowTooltips();
    void onActiveAttackerChanged(const UI::ActiveAttackerChanged& note);
    void onShowGridTargets(const Event::ShowGridTargets& note);
    void onHideGridTargets(const Event::HideGridTargets& note);

    OcclusionFader m_occlusion;
    scene_ptr<Model3D> m_environment;
    std::set<scene_ptr<GridMarker>> m_gridMarkers;
    ArenaSpace* m_arenaSpace = nullptr;
    CombatCamera* m_combatCamera = nullptr;
protected:
    bool m_initialized = false;
};

// Shows (fading in) or hides (fading out, then hiding) one model, for the share of the duration
// that its opacity has still to go; none does nothing.
void setModelShown(Model3D* model, bool shown, float duration);

}  // namespace Vrn::Combat
