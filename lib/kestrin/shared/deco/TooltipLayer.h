#pragma once
// The node of a deco play area that shows, above the entities of one play space, one tooltip
// per entity (built by the game's tooltip factory from details the entity fills), and the
// short-lived floating texts and particle effects entities ask for. It places tooltips in 3D
// above their entity, scales them with the zoom, fades them through functions the game
// installs, bounces sticky tooltips on request and routes taps on tooltips to their entity or
// to the view they host. The tooltips are its children (the node tree holds them; the maps do
// not retain them); its note subscriptions end with its lifetime token.

#include <functional>
#include <map>

#include "2d/Node.h"
#include "common/Lifetime.h"

namespace sg {
class Action;
class Touch;
struct Ray;
}  // namespace sg

namespace Vrn {

class Entity;
class SpaceInterface;
class StickyBillboardTooltip;
class Tooltip;
class View3D;
struct FloatEventNote;
struct ParticleEvent;
struct TooltipBounceNote;
struct TooltipChangedNote;
struct TooltipUpdatedNote;

class TooltipLayer : public sg::Node {
public:
    static constexpr int kTag = 42;
    static constexpr int kBounceTag = 777;

    using OpacityFactorFunction = std::function<float()>;
    // (entity, opacity factor) -> opacity of its tooltip in 0..1.
    using TooltipOpacityFunction = std::function<float(Entity*, float)>;
    // (tooltip, zoom) -> its uniform scale; not a number leaves the tooltip as it is.
    using TooltipScaleFunction = std::function<float(const Tooltip*, float)>;

    // Autoreleased, or null when the node cannot be set up. With world coordinates entities
    // stand at their isometric world points and order by x + y.
    static TooltipLayer* create(SpaceInterface* space, bool useWorldCoordinates);
    ~TooltipLayer() override;

    // Tooltips.
    // Builds the entity's tooltip; a factory that gives none leaves the old one in place.
    void updateTooltip(Entity* entity);
    void removeTooltip(Entity* entity);
    Tooltip* getTooltip(Entity* entity) const;
    // Stores the zoom and rescales the tooltips (unless scaling with zoom is off).
    void setZoomScale(float zoom);
    float getZoomScale() const { return _zoomScale; }
    // Re-reads the opacity factor and re-applies every tooltip's opacity.
    void refreshOpacityFactor();
    // The details' scale times the zoom, or the zoom capped at 1 when that is not above 0.
    float defaultTooltipScale(const Tooltip* tooltip, float zoom) const;
    SpaceInterface* getSpace() const { return _space; }
    // Bounce counts waiting for their entity's model to show.
    const std::map<Entity*, int>& getPendingBounces() const { return _pendingBounces; }

    // Notes.
    void onTooltipChanged(const TooltipChangedNote& note);
    void onTooltipUpdated(const TooltipUpdatedNote& note);
    void onFloatEvent(const FloatEventNote& note);
    void onParticleEvent(const ParticleEvent& note);
    void onTooltipBounce(const TooltipBounceNote& note);

    // Taps (point in layer coordinates; rays in world space).
    // True when a tooltip took the tap: its hosted view (through a made touch) or its entity.
    bool handleTap(const sg::Vec2& point);
    // True when the ray hits a billboard tooltip (which, unless probing, activates its entity).
    bool tapTooltipAlongRay(const sg::Ray& ray, bool probeOnly);
    void capturedViewTouchMoved(const sg::Ray& ray);
    // Also lets go of the captured view.
    void capturedViewTouchEnded(const sg::Ray& ray);
    // Selects the entity (or calls its visiting hook in a visited space); false while another
    // entity has the touch focus.
    bool activateEntity(Entity* entity);
    // A touch with id 0 at the layer point, in window coordinates; autoreleased.
    sg::Touch* makeTouch(const sg::Vec2& point) const;

    const Lifetime& lifetime() const { return _lifetime; }

    // Owned by the game's play area, which may walk the tooltips and install the functions.
    std::map<Entity*, Tooltip*> _entitiesToTooltips;
    OpacityFactorFunction _opacityFactorFunction;
    TooltipOpacityFunction _tooltipOpacityFunction;
    TooltipScaleFunction _tooltipScaleFunction;
    bool _scaleWithZoom = true;
    Entity* _touchFocusEntity = nullptr;
    View3D* _capturedView = nullptr;

protected:
    TooltipLayer(SpaceInterface* space, bool useWorldCoordinates);

    bool isEntityModelShown(Entity* entity) const;
    void applyTooltipOpacity(Entity* entity, Tooltip* tooltip);
    // x + y with world coordinates, else y, of the entity's play-space position.
    float depthOf(Entity* entity) const;
    // The play-space position, as a world point with world coordinates.
    sg::Vec2 layerPositionOf(Entity* entity) const;

private:
    Lifetime _lifetime;
    std::map<Tooltip*, bool> _cappedTooltips;
    std::map<Entity*, int> _pendingBounces;
    SpaceInterface* _space;
    float _zoomScale = 1.0f;
    float _opacityFactor = 1.0f;
    bool _useWorldCoordinates;
};

// The bounce of a sticky tooltip (tag 777): count rises to 18 x its scale in 0.2 s and falls
// back in 0.8 s, then its own image again; special shows "tvk_arrow_special.png" meanwhile.
// Null for a null tooltip.
sg::Action* createTooltipBounce(StickyBillboardTooltip* tooltip, int count, bool special);

}  // namespace Vrn
