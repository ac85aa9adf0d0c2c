#include "BuildingSprite.h"

#include <algorithm>
#include <utility>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingNotes.h"
#include "ModelCutouts.h"
#include "ZOPlayer.h"
#include "3d/Mesh.h"
#include "3d/Skeleton3D.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "deco/Actor.h"
#include "deco/Animator.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "math/AABB.h"
#include "model/Player.h"
#include "renderer/GLProgramState.h"
#include "view/MaterialFactory.h"
#include "view/Model3DConfig.h"
#include "view/Model3DConfigFactory.h"
#include "view/Model3DLod.h"

namespace Vrn {

namespace {

// Level-of-detail camera distances used unless the model configuration names its own.
const std::vector<float> kLodLimits{0.0f, 5000.0f, 8000.0f};
constexpr float kDefaultPolygonOffset = 2.0f;
constexpr const char* kAnimatorUpdateKey = "buildingAnimators";

bool insidePlayArea()
{
    return DecoGameInterface::hasInstance() && DecoGameInterface::getInstance().hasPlayArea();
}

}  // namespace

BuildingSprite* BuildingSprite::create(Building* building, sg::Node* parent, bool loadFlag)
{
    auto* sprite = new BuildingSprite(building);
    sprite->autorelease();
    sprite->initWithEntity(building, parent, loadFlag, true);
    return sprite;
}

BuildingSprite::BuildingSprite(Building* building) : m_building(building)
{
    subscribeNotes();
    setLodThresholds(kLodLimits);
}

BuildingSprite::~BuildingSprite()
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
    m_buildingAnimators.clear();
    m_savedProgramStates.clear();
}

void BuildingSprite::initWithEntity(TiledEntity* entity, sg::Node* parent, bool overlaysHidden, bool)
{
    ZOPlaySprite::initWithEntity(entity, parent, overlaysHidden, true);
    updateRotation();
    // Building animators advance with the frames while the sprite is in the scene.
    scheduleCallback(
        [this](float dt) {
            std::vector<std::shared_ptr<Animator>> animators;
            for (const auto& [key, animator] : m_buildingAnimators)
                if (animator) animators.push_back(animator);
            for (const auto& animator : animators) animator->update(dt);
        },
        kAnimatorUpdateKey);
    m_building->replayAnimations();
}

// ---- model by state ----

void BuildingSprite::loadModel()
{
    Notif::NC<Notif::Generic>::instance().post(BuildingCullingVisibilityChangedNote{m_building, true});
    if (m_building->isBuilt()) {
        setUniformScale(1.0f);
        ZOPlaySprite::loadModel();
        return;
    }
    showConstructionModel();
    if (!m_building->isUnderConstruction()) advanceConstructionSequence();
}

void BuildingSprite::unloadModel()
{
    Notif::NC<Notif::Generic>::instance().post(BuildingCullingVisibilityChangedNote{m_building, false});
    ZOPlaySprite::unloadModel();
}

void BuildingSprite::showConstructionModel()
{
    keepSkeleton = false;
    Model3D::loadModel(Model3DConfigFactory::instance().configForName(kScaffoldModel), Completion());
}

void BuildingSprite::advanceConstructionSequence()
{
    const auto it = m_buildingAnimators.find(kConstructionSequence);
    if (it != m_buildingAnimators.end() && it->second) it->second->update(kConstructionJump);
}

void BuildingSprite::onMeshesLoaded()
{
    ZOPlaySprite::onMeshesLoaded();
    // Whatever still pointed at the replaced skeleton was re-bound by the load.
    m_retiredSkeleton = nullptr;
}

// ---- materials and appearance ----

void BuildingSprite::applyMaterials()
{
    ZOPlaySprite::applyMaterials();
    setUpFloorCutout(this);
    setUpUiCutout(this, false);
    if (m_building->occupantCount() > 0) useActionShaders();
    if (m_building->visitorCount() == 0 && loadState() == Loaded) setHiddenAnimLightsVisible(this, false);
    forEachSprite(this, [](sg::Sprite3D* sprite) {
        for (sg::Mesh* mesh : sprite->getMeshes()) {
            sg::MeshCommand& command = mesh->getMeshCommand();
            if (command.polygonOffsetFactor == 0.0 && command.polygonOffsetUnits == 0.0)
                command.setPolygonOffset(kDefaultPolygonOffset, kDefaultPolygonOffset);
        }
    });
    if (config().name() == kScaffoldModel) applyConstructionLook();
}

void BuildingSprite::applyConstructionLook()
{
    const sg::Size footprint = m_building->getFootprint();
    const float x = footprint.width / kTilesPerScaffoldUnit;
    const float z = footprint.height / kTilesPerScaffoldUnit;
    const float y = (x + z) / 2.0f;
    setHorizontalScale(x);
    setDepthScale(z);
    setVerticalScale(y);
    if (sg::Mesh* mesh = findMesh(kScaffoldMesh, false); mesh && mesh->getGLProgramState()) {
        sg::GLProgramState* state = mesh->getGLProgramState();
        state->setUniformFloat("xScale", x);
        state->setUniformFloat("zScale", y);
        state->setUniformInt("u_animated", 1);
    }
    if (m_building->placementKind() == Building::ReadyToFinish) advanceConstructionSequence();
}

void BuildingSprite::useActionShaders()
{
    if (loadState() != Loaded) return;
    const BuildingInfo* info = m_building->getBuildingInfo();
    if (!info) return;
    for (const auto& [meshId, materialId] : info->m_inActionShaders) {
        sg::Mesh* mesh = findMesh(meshId, true);
        if (!mesh) {
            VRN_LOG_ERROR("Trying to replace mesh '%s' for building '%s' when no mesh by that id exists.",
                          meshId.c_str(), m_building->getId().c_str());
            continue;
        }
        m_savedProgramStates[meshId] = mesh->getGLProgramState();
        MaterialFactory::instance().applyToMesh(mesh, materialId);
        if (sg::GLProgramState* state = mesh->getGLProgramState()) {
            state->setUniformInt("u_animated", mesh->getSkin() ? 1 : 0);
            state->setUniformFloat("alpha", modelOpacity());
        }
    }
}

void BuildingSprite::resetActionShaders()
{
    for (const auto& [meshId, state] : m_savedProgramStates) {
        if (sg::Mesh* mesh = findMesh(meshId, true))
            mesh->setGLProgramState(state.get());
        else
            VRN_LOG_ERROR("Trying to replace mesh2 '%s' for building '%s' when no mesh by that id exists.",
                          meshId.c_str(), m_building->getId().c_str());
    }
    m_savedProgramStates.clear();
}

void BuildingSprite::setModelOpacity(float opacity, bool force)
{
    ZOPlaySprite::setModelOpacity(opacity, force);
    if (!insidePlayArea()) return;
    DecoPlayArea* area = DecoGameInterface::getInstance().getPlayArea();
    for (Actor* actor : m_building->sequenceActors()) {
        auto* sprite = dynamic_cast<ZOPlaySprite*>(area->findNodeForEntity(actor, false));
        if (sprite && sprite->modelOpacity() > opacity) sprite->setModelOpacity(opacity, force);
    }
}

bool BuildingSprite::fadesNearCamera()
{
    return m_building->canFadeNearCamera();
}

void BuildingSprite::draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags)
{
    if (!getCamera()) return;
    ZOPlaySprite::draw(renderer, transform, flags);
}

bool BuildingSprite::canLoad()
{
    // A building outside any campus (a preview, a screen's model) counts as in no district.
    if (isInView() || (m_building->campus() && m_building->isInCampusDistrict())) return true;
    auto* player = dynamic_cast<ZOPlayer*>(Player::getCurrentPlayer().get());
    return player && player->hasFinishedListedTutorial();
}

void BuildingSprite::scaleAboutFloor(sg::AABB& box, const sg::Vec3& scale)
{
    if (scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f) return;
    const sg::Vec3 centre((box.min.x + box.max.x) / 2.0f, box.min.y, (box.min.z + box.max.z) / 2.0f);
    const sg::Vec3 size((box.max.x - box.min.x) * scale.x, (box.max.y - box.min.y) * scale.y,
                        (box.max.z - box.min.z) * scale.z);
    box.min = sg::Vec3(centre.x - size.x / 2.0f, centre.y, centre.z - size.z / 2.0f);
    box.max = sg::Vec3(centre.x + size.x / 2.0f, centre.y + size.y, centre.z + size.z / 2.0f);
}

bool BuildingSprite::updateCulling(sg::AABB& out, sg::AABB& localOut, const sg::Mat4& transform,
                                   const std::vector<std::string>& excludedMeshNames, const sg::Vec3& growth)
{
    const bool recomputed = ZOPlaySprite::updateCulling(out, localOut, transform, excludedMeshNames, growth);
    if (recomputed) {
        if (const BuildingInfo* info = m_building->getBuildingInfo()) {
            scaleAboutFloor(out, info->m_hitboxScale);
            scaleAboutFloor(localOut, info->m_hitboxScale);
        }
    }
    return recomputed;
}

void BuildingSprite::transformedBounds(const sg::Mat4& transform)
{
    if (currentLod().touchAABB) {
        ZOPlaySprite::transformedBounds(transform);
        return;
    }
    updateCulling(m_worldBox, m_localWorldBox, transform, m_aabbExclusionMeshes, m_animationGrowth);
}

std::vector<std::string> BuildingSprite::neededTextureNames()
{
    std::vector<std::string> names = ZOPlaySprite::neededTextureNames();
    const BuildingInfo* info = m_building->getBuildingInfo();
    if (!info) return names;
    MaterialFactory& materials = MaterialFactory::instance();
    // A material without a record has no program to name (applying it is the fatal error).
    for (const auto& [meshId, materialId] : info->m_inActionShaders)
        if (materials.hasConfig(materialId)) names.push_back(materials.getConfig(materialId)->shaderName());
    return names;
}

std::vector<std::weak_ptr<Animator>> BuildingSprite::getAnimators()
{
    std::vector<std::weak_ptr<Animator>> animators = ZOPlaySprite::getAnimators();
    for (const auto& [key, animator] : m_buildingAnimators)
        if (animator) animators.push_back(animator);
    return animators;
}

}  // namespace Vrn
