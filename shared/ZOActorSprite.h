#pragma once
// The play sprite of a game actor (hero, visitor, squatter): the actor's model with the outline
// of its skin, a drop shadow ("CharacterShadow" on "jt_shadow_bind") that keeps its direction in
// the world, facing, an animator of its own, bounds that follow the hips, a fade-in, the rim-glow
// switch, and the seven actor notes that change them. Owns its shadow and its animator; the
// note subscriptions live as long as the sprite. Main thread only.

#include <cstdint>
#include <memory>

#include "ZOPlaySprite.h"
#include "common/scene_ptr.h"
#include "math/AABB.h"

namespace Vrn {

class Animator;
class ZOActor;

class ZOActorSprite : public ZOPlaySprite {
public:
    // A sprite bound to the actor and added to the parent; autoreleased.
    static ZOActorSprite* create(ZOActor* actor, sg::Node* parent, int option);

    ~ZOActorSprite() override;

    // Drawing and fading.
    // Only while in use, the actor's draw flag on and the model with meshes.
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;
    // The opacity scaled by the square of the fade-in.
    void setModelOpacity(float opacity, bool force) override;
    // False while the camera follows the actor.
    bool fadesNearCamera() override;

    // Bounds that follow the hips.
    const sg::AABB& getWorldAABBAlias() override;
    const sg::AABB& currentBounds(bool refresh) override;

    // Model life.
    // The play sprite's, then the outline floor.
    void applyMaterials() override;
    // Drops the shadow before the model.
    void clearModel() override;
    // The play sprite's, then the shadow while the actor's flag asks for one.
    void onMeshesLoaded() override;
    // Turns to the actor's facing; the shadow turns back by yaw + 105.
    void updateRotation() override;

    // State.
    ZOActor* actor() const { return m_actor; }
    Model3D* shadow() const { return m_shadow.get(); }
    const std::shared_ptr<Animator>& animator() const { return m_animator; }
    float fade() const { return m_fade; }

protected:
    explicit ZOActorSprite(ZOActor* actor);

private:
    // Note handlers.
    void onSkinChanged();
    void onShadowChanged();
    void updateOutlineFloor();
    void onFadeIn();
    void onGlowChanged(bool glow);
    void onSetTrailingAABB(int64_t window);
    void onUpdateCurAnimLoop(int32_t loops);

    // The shadow model (none when its configuration is missing) on its joint or the sprite.
    void createShadow();
    void hangShadow();
    void fadeStep(float elapsed);
    sg::AABB hipsAdjustedBounds(const sg::AABB& box);

    ZOActor* m_actor;
    scene_ptr<Model3D> m_shadow;
    std::shared_ptr<Animator> m_animator;
    float m_fade = 1.0f;
    // The opacity last asked for, before the fade scales it.
    float m_requestedOpacity = 1.0f;
    sg::AABB m_cullingBox;
    sg::AABB m_currentBox;
};

}  // namespace Vrn
