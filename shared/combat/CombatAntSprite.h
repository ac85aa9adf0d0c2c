#pragma once
// The 3D sprite of one combatant in the arena: the play sprite of an ant actor, placed by the
// arena's plain mapping (no isometric projection), turned to the actor's facing, never culled,
// with bounds that follow the model's hips. Owns its animator; the actor is not owned.

#include <memory>
#include <string>

#include "deco/PlaySprite.h"
#include "math/AABB.h"

namespace Vrn {
class Animator;
}

namespace Vrn::Combat {

class AntActor;

class AntSprite : public PlaySprite {
public:
    // A sprite bound to the actor and added to the parent; autoreleased.
    static AntSprite* create(AntActor* actor, sg::Node* parent);
    ~AntSprite() override;

    // Binding: outline, the animator, hidden until the first animation, named after the actor.
    void initWithEntity(TiledEntity* entity, sg::Node* parent, bool overlaysHidden, bool runOverlaysHook) override;
    // The actor's name (its model).
    const std::string& modelName() override;

    // Placement: the corner point (x, elevation, y) x tile size; yaw of the actor's facing.
    void updatePosition() override;
    void updateRotation() override;
    // Never culled.
    bool computeInView() override;

    // The model's bounds moved by the hips' displacement from their rest pose.
    const sg::AABB& currentBounds(bool refresh) override;

    AntActor* actor() const { return m_actor; }
    const std::shared_ptr<Animator>& animator() const { return m_animator; }

protected:
    explicit AntSprite(AntActor* actor);

private:
    AntActor* m_actor;
    std::shared_ptr<Animator> m_animator;
    sg::AABB m_bounds;
};

}  // namespace Vrn::Combat
