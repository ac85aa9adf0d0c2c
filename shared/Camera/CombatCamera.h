#pragma once
// The 3D camera a battle is seen through: a perspective camera that hangs from an anchor node
// (or a pivot under it that frames a point of the arena), plays camera animation tracks, and
// carries camera props, models under the camera whose animations it chooses as the data source
// of their animators. Made by the camera manager for class "CutScene" and autoreleased; owns its
// props' records and animators (the models are its children) and its track controller.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Camera/CameraBase.h"
#include "deco/AnimatorDataSource.h"
#include "math/Vec3.h"

namespace Vrn {

class Animator;
class Locator;
class Model3D;

class CombatCamera : public Camera::Base, public AnimatorDataSource {
public:
    // Null when memory is exhausted.
    static CombatCamera* create(float fieldOfView, float aspect, float nearPlane, float farPlane);
    // The camera manager's camera of flag 2 as a combat camera; "Missing combat camera." when
    // there is none or it is another kind of camera.
    static CombatCamera& active();
    // The camera manager's current camera of index 2 when it is a combat camera, else null.
    static CombatCamera* find();
    ~CombatCamera() override;

    // Projection
    void setPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    // Keeps the aspect and both planes.
    void setFieldOfView(float fieldOfView);
    float getFieldOfView() const { return m_fieldOfView; }
    float getAspect() const { return m_aspect; }
    float getNearPlane() const { return m_nearPlane; }
    float getFarPlane() const { return m_farPlane; }

    // Hanging; every move posts Vrn::Combat::Event::HideTooltips
    void setAnchor(sg::Node* anchor);
    sg::Node* anchorNode() const { return m_anchor; }
    void attachToAnchor();
    // Moves the camera under the node, keeping it alive and its own local pose.
    void reparentTo(sg::Node* node);
    // Under a new pivot on the anchor at the point (scene units), turned by yaw degrees.
    void frameAt(const sg::Vec3& point, float yawDegrees);
    // Under a new pivot on the anchor at the point, turned to look along the direction.
    void attachToPivot(const sg::Vec3& point, const sg::Vec3& direction);
    // Exactly at the locator (arena units), turned by its direction; the own pose is reset.
    void placeAt(const Locator& locator);

    // Tracks (names of the animation table)
    // Replaces the current controller; fatal for a clip that cannot be loaded, keeping the old one.
    void playTrack(const std::string& trackName);
    // The camera keeps its last pose.
    void stopTrack();
    // No track controller, or the track's time is up.
    bool isTrackFinished() const;

    // Per frame: props' animators, then the after-update callback
    void update(float dt);
    void setAfterUpdate(std::function<void()> callback) { m_afterUpdate = std::move(callback); }

    // Props (named after their model records)
    void addProp(const std::string& name);
    // Plays the animation on the prop at once; a name without a prop is ignored.
    void setPropAnimation(const std::string& name, const std::string& animationName);
    void removeProp(const std::string& name);
    Model3D* propModel(const std::string& name) const;
    std::shared_ptr<Animator> propAnimator(const std::string& name) const;

    // Animator data source of the props
    const std::string& getAnimationState(Animator* animator) override;
    void onAnimationFinished(Animator* animator) override {}
    int getAnimationLoopCount(Animator* animator) override { return 10000; }
    bool usesRootMotion(Animator* animator) override { return false; }

private:
    struct Prop {
        Model3D* model = nullptr;  // a child of the camera
        std::shared_ptr<Animator> animator;
        std::string wantedAnimation;
    };

    CombatCamera() = default;
    sg::Node* makePivot(const sg::Vec3& point);

    float m_fieldOfView = 0.0f;
    float m_aspect = 0.0f;
    float m_nearPlane = 0.0f;
    float m_farPlane = 0.0f;
    sg::Node* m_anchor = nullptr;
    std::map<std::string, std::unique_ptr<Prop>> m_props;
    std::function<void()> m_afterUpdate;
};

}  // namespace Vrn
