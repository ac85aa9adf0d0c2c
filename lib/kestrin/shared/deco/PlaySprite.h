#pragma once
// The 3D scene object that shows one tiled entity in a play area: a model chosen by the
// entity's model name and rotation, placed at its tile position and elevation, loaded only
// while the play area's camera sees it (and unloaded when it leaves the view), carrying the
// entity's props on joints of its skeleton. It owns its prop models and the animators of the
// props whose animation plays, follows its entity's notes and posts ModelLoaded whenever its
// model has loaded. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/scene_ptr.h"
#include "deco/TiledEntity.h"
#include "view/Model3D.h"

namespace sg {
class Camera;
}

namespace Vrn {

class Animator;
class PlaySprite;

// Posted each time a play sprite's model has finished loading.
struct ModelLoaded {
    TiledEntity* entity = nullptr;
    PlaySprite* sprite = nullptr;
};

class PlaySprite : public Model3D {
public:
    // One prop: its model (hung on its joint while the sprite's model is loaded) and its
    // animator while its animation plays (also in m_animators).
    struct Prop {
        scene_ptr<Model3D> m_model;
        std::shared_ptr<Animator> m_animator;
    };

    // A sprite bound to the entity and added to the parent (overlays hook run); autoreleased.
    static PlaySprite* create(TiledEntity* entity, sg::Node* parent, bool overlaysHidden);

    PlaySprite();
    ~PlaySprite() override;

    // Binding and placement.
    // Binds the entity's notes, places the sprite, adds it to the parent, loads when in view
    // and makes the entity's props (up to the device's level-of-detail cutoff).
    virtual void initWithEntity(TiledEntity* entity, sg::Node* parent, bool overlaysHidden, bool runOverlaysHook);
    // The entity's flipped model at odd rotations when it has one, else its model.
    virtual const std::string& modelName();
    // Edges touching count as overlap.
    virtual bool intersectsRect(const sg::Rect& rect);

    // Loading by view.
    // Re-evaluates m_inView; loads or unloads the model when it changed.
    virtual void updateLoadState();
    virtual void loadModel();
    // Drops the model, keeps the props (off their joints) and the animators.
    virtual void unloadModel();
    virtual void onPropLoaded(Model3D* prop, Model3DDownloadResult result);

    // Placement from the entity.
    virtual void updatePosition();
    virtual void updateRotation();
    // Where the footprint's corner lies within the content width, as a fraction.
    virtual float footprintAnchorX(const sg::Size& footprint);

    // Calls from the play area.
    virtual void setOverlaysHidden(bool hidden);
    // The visible region changed: re-evaluates the view and the level of detail.
    virtual void setVisibleRect(const sg::Rect& rect, float scale);
    virtual void onRefresh();
    // Whether the camera sees the sprite or one of its props.
    virtual bool computeInView();
    virtual void refreshLoadState();

    // Hooks of the entity's notes and of the game.
    virtual void onOverlaysChanged();
    // Reloads the model under the current model name.
    virtual void onImageChanged();
    // The local order with which the sprite joins its parent.
    virtual int childOrder();
    virtual std::vector<std::weak_ptr<Animator>> getAnimators();

    // Model and scene overrides.
    using Model3D::loadModel;
    void setPositionFromVec2(const sg::Vec2& position) override;
    void setPosition3D(const sg::Vec3& position) override;
    void cleanupNode() override;
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;
    // 3 when the current level's box lies outside the camera's frustum, else 5.
    int downloadPriority() override;
    // Level switches only while in view.
    void updateLod() override;
    void reloadIfNeeded() override;
    void clearModel() override;
    // After the meshes are sorted: the work of a finished load.
    void onMeshesLoaded() override;

    // State.
    TiledEntity* getEntity() const { return m_entity; }
    bool isInView() const { return m_inView; }
    bool areOverlaysHidden() const { return m_overlaysHidden; }
    const std::map<std::string, Prop>& getProps() const { return m_props; }
    // While set the model refreshes its bounds every frame (props hang on it).
    bool hasAttachments() const { return m_forceCullingUpdate; }
    // The play area's camera; null without a parent or when the parent is no play area.
    sg::Camera* getCamera();

protected:
    // Props.
    void attachProp(const TiledEntity::PropRecord& record);
    void removeProp(Prop& prop);
    void startPropAnimation(Prop& prop, const std::string& name);
    // Hangs the loaded model's props on their joints.
    void attachPropsToJoints();
    bool propsAllowed();
    // The content size straight from the model's bounds.
    void takeContentSizeFromBounds();

    // Note handlers.
    void onAttachProp(const TiledEntity::PropRecord& record);
    void onRemoveProp(const TiledEntity::PropRecord& record);
    void onPlayPropAnim(const TiledEntity::PropRecord& record);
    void onStopPropAnim(const TiledEntity::PropRecord& record);
    void onIdentityChanged();

    bool m_initialised = false;
    TiledEntity* m_entity = nullptr;
    bool m_overlaysHidden = false;
    bool m_inView = false;
    std::vector<std::shared_ptr<Animator>> m_animators;
    std::map<std::string, Prop> m_props;
    std::string m_modelName;
};

}  // namespace Vrn
