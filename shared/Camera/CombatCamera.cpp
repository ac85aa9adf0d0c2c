#include "Camera/CombatCamera.h"

#include <new>
#include <utility>

#include "Camera/AnimationTrackController.h"
#include "CameraManager.h"
#include "Locator.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatUtils.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "deco/Animator.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"

namespace Vrn {

namespace {

// The camera manager's index of the combat camera.
constexpr int32_t kCombatCameraIndex = 2;

// The rotation whose z axis is the direction, x axis +y × direction, y axis direction × x.
sg::Quaternion lookRotation(const sg::Vec3& direction)
{
    sg::Vec3 forward = direction;
    forward.normalize();
    sg::Vec3 right;
    sg::Vec3::cross(sg::Vec3(0.0f, 1.0f, 0.0f), forward, &right);
    right.normalize();
    sg::Vec3 up;
    sg::Vec3::cross(forward, right, &up);
    sg::Mat4 basis = sg::Mat4::IDENTITY;
    basis.m[0] = right.x, basis.m[1] = right.y, basis.m[2] = right.z;
    basis.m[4] = up.x, basis.m[5] = up.y, basis.m[6] = up.z;
    basis.m[8] = forward.x, basis.m[9] = forward.y, basis.m[10] = forward.z;
    sg::Quaternion rotation;
    sg::Quaternion::fromMatrix(basis, &rotation);
    return rotation;
}

}  // namespace

CombatCamera* CombatCamera::create(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    auto* camera = new (std::nothrow) CombatCamera();
    if (!camera) return nullptr;
    camera->setPerspective(fieldOfView, aspect, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

CombatCamera& CombatCamera::active()
{
    auto* camera = dynamic_cast<CombatCamera*>(Combat::getCombatCamera());
    VRN_ASSERT(camera, "Missing combat camera.");
    return *camera;
}

CombatCamera* CombatCamera::find()
{
    return dynamic_cast<CombatCamera*>(CameraManager::instance().cameraForIndex(kCombatCameraIndex));
}

CombatCamera::~CombatCamera()
{
    m_afterUpdate = nullptr;
    // The models are children of the camera and go with it.
    m_props.clear();
    setController(nullptr);
}

// ---- projection

void CombatCamera::setPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    initPerspective(fieldOfView, aspect, nearPlane, farPlane);
    m_fieldOfView = fieldOfView;
    m_aspect = aspect;
    m_nearPlane = nearPlane;
    m_farPlane = farPlane;
}

void CombatCamera::setFieldOfView(float fieldOfView) { setPerspective(fieldOfView, m_aspect, m_nearPlane, m_farPlane); }

// ---- hanging

void CombatCamera::setAnchor(sg::Node* anchor)
{
    m_anchor = anchor;
    attachToAnchor();
}

void CombatCamera::attachToAnchor() { reparentTo(m_anchor); }

void CombatCamera::reparentTo(sg::Node* node)
{
    retain();
    detachFromParentWithCleanup(false);
    if (node) node->attachChild(this);
    release();
    Notif::NC<Notif::Generic>::instance().post(Combat::Event::HideTooltips{});
}

sg::Node* CombatCamera::makePivot(const sg::Vec3& point)
{
    VRN_ASSERT(m_anchor, "The combat camera has no anchor.");
    sg::Node* pivot = sg::Node::make();
    pivot->setPosition3D(point);
    m_anchor->attachChild(pivot);
    return pivot;
}

void CombatCamera::frameAt(const sg::Vec3& point, float yawDegrees)
{
    sg::Node* pivot = makePivot(point);
    pivot->setRotation3D(sg::Vec3(0.0f, yawDegrees, 0.0f));
    reparentTo(pivot);
}

void CombatCamera::attachToPivot(const sg::Vec3& point, const sg::Vec3& direction)
{
    sg::Node* pivot = makePivot(point);
    pivot->setRotationQuaternion(lookRotation(direction));
    reparentTo(pivot);
}

void CombatCamera::placeAt(const Locator& locator)
{
    const sg::Vec3& at = locator.m_position;
    attachToPivot(Combat::toWorld(at.x, at.z, at.y), locator.m_direction);
    setPosition3D(sg::Vec3(0.0f, 0.0f, 0.0f));
    setRotation3D(sg::Vec3(0.0f, 0.0f, 0.0f));
}

// ---- tracks

void CombatCamera::playTrack(const std::string& trackName)
{
    // Made first: a track that fails to load leaves the current controller in place.
    auto controller = std::make_unique<Vrn::Camera::AnimationTrackController>(*this, trackName);
    setController(std::move(controller));
}

void CombatCamera::stopTrack() { setController(nullptr); }

bool CombatCamera::isTrackFinished() const
{
    const auto* track = dynamic_cast<const Vrn::Camera::AnimationTrackController*>(controller());
    if (!track) return true;
    return static_cast<float>(track->elapsedMilliseconds()) >= track->track().duration() * 1000.0f;
}

// ---- per frame

void CombatCamera::update(float dt)
{
    for (const auto& [name, prop] : m_props)
        if (prop->animator) prop->animator->update(dt);
    if (m_afterUpdate) m_afterUpdate();
}

// ---- props

void CombatCamera::addProp(const std::string& name)
{
    Model3D* model = Model3D::create(Model3DConfigFactory::instance().configForName(name));
    VRN_ASSERT(model, "Failed to create camera prop '%s'.", name.c_str());
    // A replaced prop's model leaves the camera with its record.
    removeProp(name);
    model->cullingEnabled = false;
    attachChild(model);
    auto prop = std::make_unique<Prop>();
    prop->model = model;
    prop->animator = std::shared_ptr<Animator>(new Animator(*this, model, "CameraProp"),
                                               [](Animator* animator) { animator->release(); });
    m_props[name] = std::move(prop);
}

void CombatCamera::setPropAnimation(const std::string& name, const std::string& animationName)
{
    const auto found = m_props.find(name);
    if (found == m_props.end()) return;
    found->second->wantedAnimation = animationName;
    if (const std::shared_ptr<Animator> animator = found->second->animator) animator->update(0.0f);
}

void CombatCamera::removeProp(const std::string& name)
{
    const auto found = m_props.find(name);
    if (found == m_props.end()) return;
    std::unique_ptr<Prop> prop = std::move(found->second);
    m_props.erase(found);
    prop->animator.reset();
    prop->model->detachFromParentWithCleanup(true);
}

Model3D* CombatCamera::propModel(const std::string& name) const
{
    const auto found = m_props.find(name);
    return found == m_props.end() ? nullptr : found->second->model;
}

std::shared_ptr<Animator> CombatCamera::propAnimator(const std::string& name) const
{
    const auto found = m_props.find(name);
    return found == m_props.end() ? nullptr : found->second->animator;
}

const std::string& CombatCamera::getAnimationState(Animator* animator)
{
    static const std::string none;
    for (const auto& [name, prop] : m_props)
        if (prop->animator.get() == animator) return prop->wantedAnimation;
    return none;
}

}  // namespace Vrn
