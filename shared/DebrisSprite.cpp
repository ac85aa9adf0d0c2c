#include "DebrisSprite.h"

#include <memory>
#include <new>

#include "BuildingNotes.h"
#include "Debris.h"
#include "DebrisInfo.h"
#include "3d/Bundle3DData.h"
#include "common/Notif/NC.h"
#include "deco/Animator.h"
#include "view/Model3DConfigFactory.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

DebrisSprite* DebrisSprite::create(Debris* debris, sg::Node* parent, bool loadFlag)
{
    auto* sprite = new (std::nothrow) DebrisSprite(debris);
    if (!sprite) return nullptr;
    sprite->autorelease();
    sprite->initWithEntity(debris, parent, loadFlag, true);
    return sprite;
}

DebrisSprite::DebrisSprite(Debris* debris) : BuildingSprite(debris), m_debris(debris)
{
    const Debris& sender = *m_debris;
    nc().subscribeFiltered<DebrisBeganClearNote>(
        LifetimeCallback<void(DebrisSprite&, const DebrisBeganClearNote&)>(
            [](DebrisSprite& self, const DebrisBeganClearNote&) { self.onBeganClear(); }, *this),
        sender);
    nc().subscribeFiltered<DebrisEndedClearNote>(
        LifetimeCallback<void(DebrisSprite&, const DebrisEndedClearNote&)>(
            [](DebrisSprite& self, const DebrisEndedClearNote&) { self.onEndedClear(); }, *this),
        sender);
}

DebrisSprite::~DebrisSprite() = default;

void DebrisSprite::onBeganClear()
{
    onStopAllBuildingAnims();
    loadClearingModel();
}

void DebrisSprite::onEndedClear()
{
    onStopAllBuildingAnims();
    m_clearEnded = true;
}

void DebrisSprite::loadClearingModel()
{
    keepSkeleton = false;
    const DebrisInfo* info = m_debris->debrisInfo();
    const std::string name = info ? info->m_clearingModel : std::string();
    Model3D::loadModel(Model3DConfigFactory::instance().configOrEmpty(name),
                       Completion([](DebrisSprite& self, Model3D*, Model3DDownloadResult) { self.onClearingModelLoaded(); },
                                  *this));
}

void DebrisSprite::onClearingModelLoaded()
{
    if (m_debris->isClearing()) return;
    const DebrisInfo* info = m_debris->debrisInfo();
    if (!info) return;
    const auto it = m_buildingAnimators.find(info->m_clearingSequence);
    if (it != m_buildingAnimators.end() && it->second) it->second->update(kConstructionJump);
}

void DebrisSprite::loadModel()
{
    if (!m_debris->isClearing() || m_debris->clearingCharacterId().empty()) {
        BuildingSprite::loadModel();
        return;
    }
    nc().post(BuildingCullingVisibilityChangedNote{m_debris, true});
    loadClearingModel();
    for (const std::weak_ptr<Animator>& weak : getAnimators())
        if (const std::shared_ptr<Animator> animator = weak.lock()) animator->setFrozen(false);
}

void DebrisSprite::moveSkeletonNodes(sg::NodeDataList& nodes)
{
    std::vector<sg::NodeData*> kept;
    for (sg::NodeData* node : nodes.nodes) {
        if (node && node->id == kSkeletonNode)
            nodes.skeleton.push_back(node);
        else
            kept.push_back(node);
    }
    nodes.nodes = std::move(kept);
}

bool DebrisSprite::loadFromFile(const std::string& path, sg::NodeDataList* nodes, sg::MeshDataList* meshes,
                                sg::MaterialDataList* materials)
{
    if (!BuildingSprite::loadFromFile(path, nodes, meshes, materials)) return false;
    if (nodes) moveSkeletonNodes(*nodes);
    return true;
}

bool DebrisSprite::loadFromCache(const std::string& path)
{
    if (m_clearEnded) return false;
    return BuildingSprite::loadFromCache(path);
}

void DebrisSprite::afterAsyncLoad(AsyncModelLoad* record)
{
    if (!m_clearEnded) {
        BuildingSprite::afterAsyncLoad(record);
        return;
    }
    // Dropped: the read data goes, and so does the hold the load kept on the sprite.
    if (record == m_asyncLoad) {
        m_asyncLoad = nullptr;
        m_loadState = Cleared;
    }
    delete record->meshDatas;
    delete record->materialDatas;
    delete record->nodeDatas;
    delete record;
    autorelease();
}

}  // namespace Vrn
