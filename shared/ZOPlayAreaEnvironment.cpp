// The campus play area's environment: the playspace's model, its pieces, the district models,
// the sky, the sun plane and the fog.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Campus.h"
#include "District.h"
#include "DistrictManager.h"
#include "DistrictNotes.h"
#include "PlayspaceManager.h"
#include "ZOActorInfo.h"
#include "ZOEnvironmentDataManager.h"
#include "ZOPlayArea.h"
#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "common/DLog.h"
#include "common/Scene/IsoMath.h"
#include "core/FileCacheManager.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"
#include "renderer/GLProgramState.h"
#include "view/MaterialFactory.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"

namespace Vrn {

namespace {

constexpr uint32_t kGlEqual = 0x0202;
constexpr uint32_t kGlDecrement = 0x1E03;
constexpr uint32_t kGlSourceAlpha = 0x0302;
constexpr uint32_t kGlOne = 1;
constexpr float kPolygonOffset = 7.0f;
constexpr const char* kSunPlaneFile = "env_sunshinePlane.c3t";

// A model of the configuration, read now; null for an empty or unknown name.
Model3D* modelNamed(const std::string& name)
{
    if (name.empty() || !Model3DConfigFactory::instance().hasConfig(name)) return nullptr;
    return Model3D::create(Model3DConfigFactory::instance().configForName(name));
}

// Creates the model and adds it to the node; false when there is none.
bool addModel(sg::Node* parent, const std::string& name)
{
    Model3D* model = modelNamed(name);
    if (!model) return false;
    model->setName(name);
    parent->attachChild(model);
    return true;
}

sg::Mesh* firstMesh(sg::Node* node)
{
    auto* sprite = dynamic_cast<sg::Sprite3D*>(node);
    return sprite ? sprite->getMeshAt(0) : nullptr;
}

void setPolygonOffset(sg::Node* node)
{
    if (sg::Mesh* mesh = firstMesh(node)) mesh->getMeshCommand().setPolygonOffset(kPolygonOffset, kPolygonOffset);
}

void setFadeMask(sg::Node* node, const ZOPlayArea::FogMask& mask)
{
    sg::Mesh* mesh = firstMesh(node);
    sg::GLProgramState* state = mesh ? mesh->getGLProgramState() : nullptr;
    if (state) state->setUniformVec4("u_fadeMask", sg::Vec4(mask[0], mask[1], mask[2], mask[3]));
}

// The district's fog meshes "FogTop_D<n>" and "FogBot_D<n>" inside its model get the mask.
void setDistrictFogMask(sg::Node* model, const District& district)
{
    const std::string number = std::to_string(district.unlockOrder());
    for (const char* prefix : {"FogTop_D", "FogBot_D"})
        if (sg::Node* fog = model->findChildByName(prefix + number)) setFadeMask(fog, district.fogMask());
}

// The district's mask with every channel whose district number is in the set cleared.
ZOPlayArea::FogMask clearedMask(const District& district, const std::set<int32_t>& cleared)
{
    ZOPlayArea::FogMask mask = district.fogMask();
    for (int channel = 0; channel < 4; ++channel)
        if (cleared.count(district.channelSwitches()[channel])) mask[channel] = 1.0f;
    return mask;
}

// Every district of the campus by id: its live object while locked, else the table's record.
std::vector<std::shared_ptr<District>> districtsOf(const Campus& campus)
{
    std::set<std::string> ids = campus.lockedDistrictIds();
    ids.insert(campus.unlockedDistrictIds().begin(), campus.unlockedDistrictIds().end());
    std::vector<std::shared_ptr<District>> districts;
    for (const std::string& id : ids) {
        std::shared_ptr<District> district = campus.lockedDistrictWithId(id);
        if (!district) district = DistrictManager::instance().getShared(id);
        if (district) districts.push_back(std::move(district));
    }
    return districts;
}

// Whether the local player's goals know the goal as started, completed or otherwise.
bool unlockGoalStarted(const District& district)
{
    if (district.unlockGoalId().empty()) return false;
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    GoalProgressManager* goals = player ? player->getGoalProgressManager() : nullptr;
    Goal* goal = GoalManager::getInstance().findGoal(district.unlockGoalId());
    return goals && goal && goals->getGoalState(goal) != 0;
}

// The "anchor" of the playspace's environment record, else of "default", else (0, 0).
sg::Vec2 environmentAnchor(const std::string& playspaceId)
{
    const JsonMap& records = ZOEnvironmentDataManager::instance().rawConfigs();
    const JsonMap own = records.getMap(playspaceId);
    if (own.getType("anchor") != JsonValueType::Null) return ZOActorInfo::readPoint(own, "anchor", sg::Vec2());
    return ZOActorInfo::readPoint(records.getMap("default"), "anchor", sg::Vec2());
}

}  // namespace

// ---- building

void ZOPlayArea::buildEnvironment()
{
    if (m_environmentNode) {
        m_environmentNode->detachFromParentWithCleanup(true);
        m_environmentNode = nullptr;
        m_skySprite = nullptr;
        m_sunPlane = nullptr;
    }
    const PlayspaceManager& playspace = PlayspaceManager::instance();
    Model3D* model = modelNamed(playspace.environmentFile());
    if (!model) {
        VRN_CLOG("Missing environment model '%s'", playspace.environmentFile().c_str());
        return;
    }
    // Held until it hangs in the scene, so a failing piece leaves nothing half built behind.
    model->retain();
    struct Release {
        Model3D* model;
        ~Release() { model->release(); }
    } hold{model};
    model->setName("env");

    sg::Sprite3D* sky = nullptr;
    if (sg::Node* environment = model->findChildByName("environment")) {
        for (const std::string& name : playspace.envFiles()) addEnvironmentPiece(environment, name);
        applyFogToEnvironment(environment);

        sg::Node* group = environment->findChildByName("playspace_grp");
        if (sg::Node* ground = group ? group->findChildByName("ground_playspace_mesh") : nullptr) {
            ground->setGlobalOrder(-100.0f);
            if (sg::Mesh* mesh = firstMesh(ground)) {
                mesh->depthWriteMode = sg::DepthModeOn;
                sg::MeshCommand& command = mesh->getMeshCommand();
                command.setPolygonOffset(kPolygonOffset, kPolygonOffset);
                command.setDepthTest(true);
                command.setDepthWrite(true);
                command.stencilEnabled = true;
                command.stencilFunc = kGlEqual;
                command.stencilRef = 0;
                command.stencilMask = 0xFF;
                command.stencilFailOp = kGlDecrement;
                command.stencilDepthFailOp = kGlDecrement;
                command.stencilPassOp = kGlDecrement;
            }
        }

        sky = dynamic_cast<sg::Sprite3D*>(environment->findChildByName("env_playspace_Sky"));
        if (sky && playspace.shouldPanSky()) {
            MaterialFactory::instance().applyToSprite3D(sky, "animateSky");
            for (sg::Mesh* mesh : sky->getMeshes()) {
                sg::GLProgramState* state = mesh->getGLProgramState();
                if (!state) continue;
                state->setUniformFloat("offsetX", 1.0f);
                state->setUniformFloat("offsetY", 0.0f);
                state->setUniformFloat("speed", 0.005f);
                state->setUniformFloat("alpha", 1.0f);
            }
        }
    }

    sg::Sprite3D* sun = nullptr;
    if (playspace.shouldShowSunPlane()) {
        const std::string path = FileCacheManager::getInstance().getFullPath(kSunPlaneFile);
        sun = path.empty() ? nullptr : sg::Sprite3D::create(path);
        if (sun) {
            sun->setPosition3D(sg::Vec3(-245.0f, 3020.0f, 2220.0f));
            sun->setDepthScale(5.0f);
            if (sg::Mesh* mesh = sun->findMeshByName("Sunshine_geo")) {
                mesh->setTransparent(true);
                MaterialFactory::instance().applyToMesh(mesh, "envSunshine");
            }
            sun->setBlend(sg::BlendFunc{kGlSourceAlpha, kGlOne});
            model->attachChild(sun);
        } else {
            VRN_CLOG("Missing sun plane '%s'", kSunPlaneFile);
        }
    }

    model->setPosition3D(playSpaceTo3D(environmentAnchor(playspace.id()), 0.0f));
    model->setRotation3D(sg::Vec3(0.0f, -45.0f, 0.0f));
    attachChild(model);
    m_environmentNode = model;
    m_skySprite = sky;
    m_sunPlane = sun;
}

void ZOPlayArea::addEnvironmentPiece(sg::Node* environment, const std::string& name)
{
    Model3D* model = modelNamed(name);
    VRN_ASSERT(model, "null envronment piece %s", name.c_str());
    std::vector<sg::Sprite3D*> sprites = collectSprite3DNodes(model);
    if (sprites.empty()) {
        setPolygonOffset(model);
        environment->attachChild(model);
        return;
    }
    for (sg::Sprite3D* sprite : sprites) {
        sprite->retain();
        sprite->detachFromParentWithCleanup(false);
        setPolygonOffset(sprite);
        environment->attachChild(sprite);
        sprite->release();
    }
}

void ZOPlayArea::applyFogToEnvironment(sg::Node* environment)
{
    std::set<int32_t> cleared;
    for (const std::string& id : m_campus->unlockedDistrictIds()) {
        const std::shared_ptr<District> district = DistrictManager::instance().getShared(id);
        if (!district) continue;
        cleared.insert(district->unlockOrder());
        addModel(environment, district->unlockedSpriteId());
    }

    for (const std::shared_ptr<District>& district : districtsOf(*m_campus)) {
        if (unlockGoalStarted(*district)) {
            addModel(environment, district->unlockedNextSpriteId());
            continue;
        }
        Model3D* model = modelNamed(district->lockedSpriteId());
        if (!model) continue;
        model->setName(district->lockedSpriteId());
        environment->attachChild(model);
        district->setFogMask(clearedMask(*district, cleared));
        setDistrictFogMask(model, *district);
    }

    applyFogSpriteMasks(environment, cleared);
}

void ZOPlayArea::applyFogSpriteMasks(sg::Node* environment, const std::set<int32_t>& cleared)
{
    for (const auto& [name, districts] : PlayspaceManager::instance().fogSpriteMasks()) {
        sg::Node* fog = environment->findChildByName(name);
        if (!fog) continue;
        FogMask& mask = m_fogMasks.try_emplace(name, FogMask{0.0f, 0.0f, 0.0f, 0.0f}).first->second;
        for (int channel = 0; channel < 4; ++channel)
            if (cleared.count(int32_t(districts[channel]))) mask[channel] = 1.0f;
        setFadeMask(fog, mask);
    }
}

sg::Node* ZOPlayArea::environmentPieces() const
{
    sg::Node* model = findChildByName("env");
    return model ? model->findChildByName("environment") : nullptr;
}

std::vector<sg::Sprite3D*> collectSprite3DNodes(sg::Node* node)
{
    std::vector<sg::Sprite3D*> sprites;
    for (sg::Node* child : node->getChildNodesConst()) {
        if (auto* sprite = dynamic_cast<sg::Sprite3D*>(child)) sprites.push_back(sprite);
        const std::vector<sg::Sprite3D*> below = collectSprite3DNodes(child);
        sprites.insert(sprites.end(), below.begin(), below.end());
    }
    return sprites;
}

// ---- notes

void ZOPlayArea::onGoalStarted(const GoalStartedNote& note)
{
    sg::Node* environment = environmentPieces();
    Goal* goal = note.progress ? note.progress->getGoal() : nullptr;
    if (!environment || !goal) return;
    for (const std::shared_ptr<District>& district : districtsOf(*m_campus)) {
        if (district->unlockGoalId() != goal->getId()) continue;
        if (!district->lockedSpriteId().empty())
            if (sg::Node* locked = environment->findChildByName(district->lockedSpriteId()))
                environment->removeChildNode(locked, true);
        addModel(environment, district->unlockedNextSpriteId());
    }
}

void ZOPlayArea::onReloadPlayArea()
{
    if (m_environmentNode) m_environmentNode->detachFromParentWithCleanup(true);
    m_environmentNode = nullptr;
    m_sunPlane = nullptr;
    m_skySprite = nullptr;
    buildEnvironment();
}

void ZOPlayArea::onFogCleared(const FogClearedNote& note)
{
    sg::Node* environment = environmentPieces();
    if (!environment || !note.district) return;
    const std::set<int32_t> cleared{note.district->unlockOrder()};
    for (const std::shared_ptr<District>& district : districtsOf(*m_campus)) {
        if (district->lockedSpriteId().empty()) continue;
        sg::Node* model = environment->findChildByName(district->lockedSpriteId());
        if (!model) continue;
        district->setFogMask(clearedMask(*district, cleared));
        setDistrictFogMask(model, *district);
    }
    applyFogSpriteMasks(environment, cleared);
}

}  // namespace Vrn
