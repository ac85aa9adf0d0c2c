#pragma once
// The engine's moving entity: a tiled entity with its own tile position and kind name that walks
// a play space under a list of behaviours. The front of the list is the current behaviour,
// updated every frame; the back is the default (idle) behaviour, which the list operations
// never remove and in front of which new behaviours queue. Each frame it also drives the
// animators of its sprite. A space holds it by shared pointer; it does not own its space.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/IShareable.h"
#include "deco/Space.h"
#include "deco/TiledEntity.h"

namespace Vrn {

class Behavior;
class Placeable;

class Actor : public TiledEntity, public IShareable {
public:
    using BehaviorPtr = std::shared_ptr<Behavior>;

    // Shown through its sprite only: the image is "invisible.png", the footprint 0 x 0.
    Actor(const std::string& kindName, const sg::Vec2& position);
    ~Actor() override;

    // The frame step: the entity's, then the sprite's animators, then the current behaviour,
    // which is popped when it no longer runs.
    void passTime(double dt) override;
    // Runs the selection callback, posts ActorSelectedNote, then the tiled entity's handling.
    void onSelected(bool selected) override;
    // The current behaviour's record, when it offers one.
    void collectInfo(std::list<std::shared_ptr<OverlayInfo>>& info) override;

    // Placement and space.
    sg::Vec2 getPosition() const override;
    void setPosition(const sg::Vec2& position) override;
    Space* getSpace() override;
    void setSpace(Space* space) { m_space = space; }
    virtual const std::string& getKindName() const;

    // The behaviour list. Every change that moves a new behaviour to the front ends the old
    // current one and begins and starts the new one.
    // False (nothing kept) for a null behaviour or while the list is empty.
    virtual bool pushBehavior(const BehaviorPtr& behavior);
    // Puts the behaviour in place of the current one; over the default when that is current (the
    // default stays). False for a null behaviour or while the list is empty.
    virtual bool replaceBehavior(const BehaviorPtr& behavior);
    // False while the list is empty; queued in vector order, null entries left out.
    virtual bool pushBehaviors(const std::vector<BehaviorPtr>& behaviors);
    // Pops until only the default behaviour is left.
    virtual void clearBehaviors();
    // False with fewer than two behaviours: the default is never popped.
    virtual bool popBehavior();
    // Replaces the default behaviour, or installs the first one; null is ignored.
    void setDefaultBehavior(const BehaviorPtr& behavior);
    // The front of the list, or an empty pointer.
    const BehaviorPtr& getCurrentBehavior() const;
    const std::list<BehaviorPtr>& getBehaviors() const { return m_behaviors; }
    void setBehaviorsEnabled(bool enabled) { m_behaviorsEnabled = enabled; }
    bool behaviorsEnabled() const { return m_behaviorsEnabled; }

    // Placeables of the space, passed to every behaviour front to back.
    virtual void onPlaceableAdded(Placeable* placeable);
    virtual void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle);
    virtual void onPlaceableRemoved(Placeable* placeable);

    // Selection and notes.
    void setSelectionCallback(std::function<void(bool)> callback) { m_selectionCallback = std::move(callback); }
    // The entity's change note (ImageChanged) for this actor.
    void postChangedNote();

    // A factor the game's actors and spaces keep and read; 1 at first, unused by the engine.
    float getGameFactor() const { return m_gameFactor; }
    void setGameFactor(float factor) { m_gameFactor = factor; }

protected:
    // Ends the previous current behaviour and begins and starts the new one when the front
    // is no longer the previous one.
    void switchFrom(const BehaviorPtr& previous);
    // The sprite's animators advance; false when a play area shows no node for this actor.
    bool updateAnimators(double dt);

    sg::Vec2 m_position;
    std::string m_kindName;
    std::list<BehaviorPtr> m_behaviors;
    Space* m_space = nullptr;
    float m_gameFactor = 1.0f;
    bool m_behaviorsEnabled = true;
    std::function<void(bool)> m_selectionCallback;
};

// Posted by an actor's onSelected.
struct ActorSelectedNote {
    Actor* actor = nullptr;
};

}  // namespace Vrn
