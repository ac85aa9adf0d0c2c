#pragma once
// The scene node through which the player looks at one play space: one play sprite per placeable
// and per shown actor, kept in step with the space's notes; the tooltip layer, the decorate and
// selection cursors and the highlight overlay; panning and pinch-zooming over the world the
// background bounds; and the taps of the play touch recognizer, whose only delegate it is while
// it lives. Owns the selection cursor and the highlight overlay; shares the decorate cursor; the
// background, the tooltip layer and the sprites are its children. The game's play areas derive
// from it, set the camera and the background, and override the hooks below.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Lifetime.h"
#include "deco/PlayAreaNode.h"
#include "deco/PlaySpriteHost.h"
#include "deco/PlayTouchDelegate.h"
#include "deco/Space.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace sg {
class Camera;
struct AABB;
struct Ray;
}

namespace Vrn {

class Actor;
class DecorateCursor;
class Entity;
class HighlightOverlay;
class Placeable;
class PlaySprite;
class SelectionCursor;
class TiledEntity;
class TooltipLayer;
struct HighlightEnter;
struct PanToPosNote;
struct PanToTileNote;
struct PlaceableAddedNote;
struct PlaceableMovedNote;
struct PlaceableRemovedNote;
struct TargetNeededNotification;
struct ZoomTo;

class DecoPlayArea : public PlayAreaNode, public PlayTouchDelegate, public PlaySpriteHost {
public:
    using ActorSprites = std::map<Actor*, PlaySprite*>;
    using PlaceableSprites = std::map<Placeable*, PlaySprite*>;
    using EntityAndDistance = std::pair<TiledEntity*, float>;
    // What a ray pick found: the entity (null for nothing), its distance (the largest float for
    // nothing) and the name of the tapped part (empty for the entity itself).
    struct Pick {
        TiledEntity* entity = nullptr;
        float distance = 3.4028235e38f;
        std::string name;
    };
    // Change kinds of onEntityChanged.
    enum ChangeKind { Added = 0, Removed = 1, Moved = 2 };

    // Makes the play area the recognizer's only delegate.
    explicit DecoPlayArea(Space* space);
    // Constructed and set up, autoreleased; null when the set-up fails.
    static DecoPlayArea* create(Space* space);
    ~DecoPlayArea() override;

    // Set-up: the overlay, the cursors, the zoom limits, the tooltip layer, every sprite, the
    // periodic and per-frame work and the note subscriptions.
    bool init() override;

    // The view: zoom and position stay within their limits.
    void setUniformScale(float scale) override;
    void setPositionFromVec2(const sg::Vec2& position) override;
    // Raised to the zoom at which the background fills the screen.
    void setMinScale(float scale) override;

    // Entities, sprites and tooltips (called from the space's notes).
    virtual void onActorAdded(const Space::ActorAdded& note);
    virtual void onActorRemoved(const Space::ActorRemoved& note);
    virtual bool canShowActor(Actor* actor);
    virtual void onPlaceableAdded(const PlaceableAddedNote& note);
    virtual void onPlaceableRemoved(const PlaceableRemovedNote& note);
    virtual void onPlaceableMoved(const PlaceableMovedNote& note);
    virtual void onEntityChanged(Placeable* placeable, int kind);
    virtual void recreateSprites();
    // A screen came or went: a popup on top hides every sprite's view.
    virtual void onViewChanged();
    // Every frame: actor sprites follow their actors.
    virtual void updateActorSprites();
    // Gives the visible rectangle to every sprite, then to the overlay.
    virtual void applyVisibleRect(const sg::Rect& rect, float zoom);

    // Hit tests.
    // The entity nearest the tile point (placeables, then actors outside visited spaces).
    virtual TiledEntity* findEntityAt(const sg::Vec2& tile);
    virtual void considerEntityForHit(const sg::Vec2& tile, TiledEntity* candidate, TiledEntity*& best,
                                      float& bestDistance, float maximum);
    // The ray picks over the actor and the placeable sprites.
    virtual Pick pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile, const ActorSprites& sprites);
    virtual Pick pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile, const PlaceableSprites& sprites);
    // Keeps the pairs within 0.01 of the nearest, in a random order; fatal when none is left.
    static std::vector<EntityAndDistance> narrowToNearest(std::vector<EntityAndDistance> entityAndDistances);

    // The position allowed at a zoom (the background bounds it).
    virtual sg::Vec2 clampPosition(const sg::Vec2& position, float zoom);

    // Modes.
    virtual void setDecorateMode(bool on, Placeable* placeable, bool placingNew, int count);
    void setTargetMode(bool on, const TargetNeededNotification& note);
    void onHighlightEnter(const HighlightEnter& note);
    void onHighlightExit();
    // Fatal here: a play area whose cursor reports its refreshes overrides it.
    virtual void onDecorateCursorRefresh(std::shared_ptr<TiledEntity> preview, Placeable* placeable);

    // Touches (the recognizer's delegate).
    bool dragBegan(sg::Vec2 point) override;
    void dragMoved(sg::Vec2 point, const sg::Ray& ray) override;
    void dragEnded(sg::Vec2 point, const sg::Ray& ray) override;
    void tapBegan(sg::Vec2 point, const sg::Ray& ray) override;
    void tapEnded(sg::Vec2 point, const sg::Ray& ray) override;
    void panAndZoom(const sg::Vec3& translation, const sg::Vec2& screenPoint, const sg::Vec2& previousScreenPoint,
                    float factor, float rotation) override;
    void panAndZoomEnded() override;

    // The view, continued.
    // Replaces the background (a child at the lowest order) and re-fits the minimum zoom.
    virtual void setBackground(sg::Node* background);
    // Shows the tile at the screen fraction (anchorX, anchorY); a negative zoom keeps the current.
    virtual void panTo(const sg::Vec2& tile, float anchorX, float anchorY, float duration, float zoom);
    // On: applies the visible rectangle; off: every sprite gets the empty rectangle.
    virtual void updateVisibleRect(bool enabled);
    sg::Camera* getCamera() override;

    // Animated pans and zooms asked for by notes.
    void onPanToPos(const PanToPosNote& note);
    void onPanToTile(const PanToTileNote& note);
    void onZoomTo(const ZoomTo& note);

    // The world rectangle seen from the position once clamped, at the zoom (current by default).
    sg::Rect visibleRectAt(const sg::Vec2& position) const;
    sg::Rect visibleRectAt(const sg::Vec2& position, float zoom) const;

    // Idle hiding of the tooltips.
    void restartIdleTimer();
    void showTooltipsForInteraction();

    // Look-ups.
    sg::Node* findNodeForEntity(Entity* entity, bool isPlaceable) const;
    // The tile at the centre of the node's parent.
    static sg::Vec2 centreTileOf(sg::Node* node);
    // The decorate cursor's context in decorate mode, "selection" in target mode, else empty.
    std::string modeName() const;
    // Sets or clears the view-controller manager's play-area touch flag.
    static void setTouchInProgress(bool inProgress);

    // State.
    Space* getSpace() const { return m_space; }
    sg::Node* getBackground() const { return m_background; }
    // minimum x, maximum x, minimum y, maximum y of the background (defaults without one).
    std::array<float, 4> backgroundBounds() const;
    const ActorSprites& getActorSprites() const { return m_actorSprites; }
    const PlaceableSprites& getPlaceableSprites() const { return m_placeableSprites; }
    const std::vector<Placeable*>& getPlaceables() const { return m_placeables; }
    const std::shared_ptr<DecorateCursor>& getDecorateCursor() const { return m_decorateCursor; }
    SelectionCursor* getSelectionCursor() const { return m_selectionCursor.get(); }
    TooltipLayer* getTooltipLayer() const { return m_tooltipLayer; }
    HighlightOverlay* getHighlightOverlay() const { return m_highlightOverlay.get(); }
    bool isDecorateMode() const { return m_decorateMode; }
    bool isTargetMode() const { return m_targetMode; }
    bool isHighlightActive() const { return m_highlightActive; }
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

protected:
    sg::Node* m_background = nullptr;
    sg::Camera* m_camera = nullptr;
    ActorSprites m_actorSprites;
    std::vector<Placeable*> m_placeables;
    PlaceableSprites m_placeableSprites;
    Space* m_space = nullptr;
    std::shared_ptr<DecorateCursor> m_decorateCursor;
    TooltipLayer* m_tooltipLayer = nullptr;
    bool m_decorateMode = false;
    bool m_targetMode = false;
    std::unique_ptr<SelectionCursor> m_selectionCursor;
    bool m_highlightActive = false;
    std::unique_ptr<HighlightOverlay> m_highlightOverlay;
    std::shared_ptr<Lifetime::tag> m_lifetime;

private:
    template <class Sprites>
    Pick pickOnRay(const sg::Ray& ray, const sg::Vec2& tile, const Sprites& sprites);
    // Sprite and tooltip of one placeable.
    void addPlaceableSprite(Placeable* placeable);
    void removePlaceableSprite(Placeable* placeable);
    void subscribeNotes();
    void hideIdleTooltips(float);
    void refreshAnimationPool(float);
    void stepActorSprites(float);
};

}  // namespace Vrn
