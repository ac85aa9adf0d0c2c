#include "combat/CombatArenaPlayArea.h"

#include <cmath>
#include <limits>

#include "CameraManager.h"
#include "Camera/CombatCamera.h"
#include "combat/CombatArena.h"
#include "combat/CombatArenaGridMarker.h"
#include "combat/CombatArenaHudVC.h"
#include "combat/CombatArenaPlayAreaNotes.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunner.h"
#include "combat/CombatRunnerTurn.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "2d/Camera.h"
#include "deco/BkgNode.h"
#include "deco/PlaySprite.h"
#include "deco/Tooltip.h"
#include "deco/TooltipLayer.h"
#include "view/Model3D.h"
#include "view/Model3DConfig.h"
#include "view/Model3DConfigFactory.h"
#include "view/ScreenScale.h"

namespace Vrn::Combat {
namespace {

const sg::Vec3 kCameraStart(0.0f, 400.0f, 0.0f);
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

ArenaPlayArea* ArenaPlayArea::create(ArenaSpace* space, int cameraMask)
{
    auto* area = new ArenaPlayArea(space, cameraMask);
    if (!area->init()) {
        delete area;
        return nullptr;
    }
    area->autorelease();
    return area;
}

ArenaPlayArea::ArenaPlayArea(ArenaSpace* space, int cameraMask) : DecoPlayArea(space), m_arenaSpace(space)
{
    cameraBits = uint16_t(cameraMask);
}

ArenaPlayArea::~ArenaPlayArea()
{
    m_gridMarkers.clear();
    m_environment = nullptr;
}

bool ArenaPlayArea::init()
{
    if (!DecoPlayArea::init()) return false;
    setBackground(BkgNode::create(getSpace()));
    auto& notes = Notif::NC<Notif::Generic>::instance();
    notes.subscribe<Event::RegisterOcclusionTarget>(LifetimeCallback<void(const Event::RegisterOcclusionTarget&)>(
        &ArenaPlayArea::onRegisterOcclusionTarget, *this));
    notes.subscribe<Event::ClearOcclusionTarget>(
        LifetimeCallback<void()>(&ArenaPlayArea::onClearOcclusionTarget, *this));
    notes.subscribe<Event::HideTooltips>(LifetimeCallback<void()>(&ArenaPlayArea::onHideTooltips, *this));
    notes.subscribe<Event::ShowTooltips>(LifetimeCallback<void()>(&ArenaPlayArea::onShowTooltips, *this));
    return true;
}

// ---- set-up ----

void ArenaPlayArea::initialize()
{
    auto* space = dynamic_cast<ArenaSpace*>(getSpace());
    if (!space) VRN_FAIL("CombatArenaSpace is missing.");
    Runner* runner = space->runner();
    if (!runner) VRN_FAIL("CombatRunner is missing.");
    initCamera();
    initEnvironment(runner->arenaInfo() ? runner->arenaInfo()->m_env : std::string());
    initTooltips();
    initGrid(*space, *runner);

    auto& notes = Notif::NC<Notif::Generic>::instance();
    notes.subscribe<UI::ActiveAttackerChanged>(LifetimeCallback<void(const UI::ActiveAttackerChanged&)>(
        &ArenaPlayArea::onActiveAttackerChanged, *this));
    notes.subscribe<Event::ShowGridTargets>(
        LifetimeCallback<void(const Event::ShowGridTargets&)>(&ArenaPlayArea::onShowGridTargets, *this));
    notes.subscribe<Event::HideGridTargets>(
        LifetimeCallback<void(const Event::HideGridTargets&)>(&ArenaPlayArea::onHideGridTargets, *this));
    m_initialized = true;
}

void ArenaPlayArea::initCamera()
{
    // Another class of camera is autoreleased unattached, so it is not kept.
    auto* camera = dynamic_cast<CombatCamera*>(CameraManager::instance().createCamera(kCameraId));
    if (!camera) VRN_FAIL("Expected 'combatCam' to be a CombatCamera.");
    m_camera = camera;
    m_combatCamera = camera;
    camera->setAnchor(this);
    // Every camera move rescales the visible tooltips; nothing once the play area is gone.
    camera->setAfterUpdate(LifetimeCallback<void()>(
        [](ArenaPlayArea& self) {
            TooltipLayer* layer = self.getTooltipLayer();
            if (layer && layer->isVisible()) layer->setZoomScale(1.0f);
        },
        *this));
    camera->setPosition3D(kCameraStart);
    camera->lookAtPoint(sg::Vec3(0.0f, 0.0f, 0.0f), sg::Vec3(0.0f, 1.0f, 0.0f));
    CameraManager::instance().pushCamera(camera, kCameraIndex);
    camera->setVisible(true);
    m_occlusion.setCamera(camera);
}

void ArenaPlayArea::initEnvironment(const std::string& modelName)
{
    if (m_environment) VRN_FAIL("Environment already exists.");
    // An arena whose model has no configuration is a content error: the grid then stands on the
    // play area itself.
    const Model3DConfig& config = Model3DConfigFactory::instance().configOrEmpty(modelName);
    if (config.lods().empty()) {
        VRN_LOG_ERROR("Arena environment '%s' has no model configuration.", modelName.c_str());
        return;
    }
    m_environment = Model3D::create(config);
    if (m_environment) attachChild(m_environment.get());
}

void ArenaPlayArea::initTooltips()
{
    TooltipLayer* layer = getTooltipLayer();
    if (!layer) return;
    layer->_tooltipScaleFunction = [this](const Tooltip* tooltip, float) { return arenaTooltipScale(tooltip); };
    layer->setVisible(false);
}

float ArenaPlayArea::arenaTooltipScale(const Tooltip* tooltip) const
{
    CombatCamera* camera = m_combatCamera;
    if (!camera || !tooltip) return std::numeric_limits<float>::quiet_NaN();
    const sg::Vec3 p = tooltip->getPosition3D();
    sg::Vec3 c = camera->getPosition3D();
    if (sg::Node* parent = camera->getParentNode()) {
        const sg::Vec3 rotation = parent->getRotation3D();
        if (rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f) {
            c = parent->getPosition3D() + c;
        } else {
            parent->getWorldTransform().transformVector(c.x, c.y, c.z, 1.0f, &c);
        }
    }
    const float d = p.distance(c);
    const float t = std::tan(camera->getFieldOfView() * kDegreesToRadians * 0.5f);
    const float h = tooltip->getContentSize().height;
    const float w = ScreenScale::getVirtualSize().width;
    return h / ((h / (2.0f * d * t)) * w);
}

// ---- fixed view and declined touches ----

void ArenaPlayArea::setPositionFromVec2(const sg::Vec2&) {}
void ArenaPlayArea::setPosition3D(const sg::Vec3&) {}
void ArenaPlayArea::setCameraMask(uint16_t, bool) {}
void ArenaPlayArea::panTo(const sg::Vec2&, float, float, float, float) {}
bool ArenaPlayArea::dragBegan(sg::Vec2) { return false; }
void ArenaPlayArea::dragMoved(sg::Vec2, const sg::Ray&) {}
void ArenaPlayArea::dragEnded(sg::Vec2, const sg::Ray&) {}
void ArenaPlayArea::tapBegan(sg::Vec2, const sg::Ray&) {}
void ArenaPlayArea::tapEnded(sg::Vec2, const sg::Ray&) {}
void ArenaPlayArea::panAndZoom(const sg::Vec3&, const sg::Vec2&, const sg::Vec2&, float, float) {}
void ArenaPlayArea::panAndZoomEnded() {}

// ---- sprites and occlusion ----

void ArenaPlayArea::onActorAdded(const Space::ActorAdded& note)
{
    DecoPlayArea::onActorAdded(note);
    if (auto* sprite = dynamic_cast<Model3D*>(findNodeForEntity(note.actor, false))) m_occlusion.addOccluder(sprite);
}

void ArenaPlayArea::onActorRemoved(const Space::ActorRemoved& note)
{
    if (auto* sprite = dynamic_cast<Model3D*>(findNodeForEntity(note.actor, false)))
        m_occlusion.removeOccluder(sprite);
    DecoPlayArea::onActorRemoved(note);
}

void ArenaPlayArea::updateActorSprites()
{
    DecoPlayArea::updateActorSprites();
    m_occlusion.update();
}

std::shared_ptr<UI::ArenaHudVC> ArenaPlayArea::createHud() { return std::make_shared<UI::ArenaHudVC>(this); }

void ArenaPlayArea::retireCombatantSprite(Entity* entity)
{
    auto* sprite = dynamic_cast<Model3D*>(findNodeForEntity(entity, false));
    if (!sprite) return;
    entity->notifyTooltipChanged();
    m_occlusion.removeOccluder(sprite);
}

void ArenaPlayArea::onRegisterOcclusionTarget(const Event::RegisterOcclusionTarget& note)
{
    Model3D* sprite = nullptr;
    if (note.combatant && note.combatant->getActor())
        sprite = dynamic_cast<Model3D*>(findNodeForEntity(note.combatant->getActor().get(), false));
    m_occlusion.setTarget(sprite);
}

void ArenaPlayArea::onClearOcclusionTarget()
{
    m_occlusion.reset();
}

// ---- tooltips ----

void ArenaPlayArea::onHideTooltips()
{
    TooltipLayer* layer = getTooltipLayer();
    if (layer && layer->isVisible()) layer->setVisible(false);
}

void ArenaPlayArea::onShowTooltips()
{
    TooltipLayer* layer = getTooltipLayer();
    if (!layer) return;
    for (const auto& [entity, tooltip] : layer->_entitiesToTooltips)
        if (tooltip) tooltip->updatePosition();
    layer->setVisible(true);
    layer->setZoomScale(1.0f);
}

}  // namespace Vrn::Combat
