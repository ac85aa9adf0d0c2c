#include "combat/CombatArenaGridMarker.h"

#include "combat/CombatFormation.h"
#include "common/Scene/IsoMath.h"
#include "view/Model3D.h"
#include "view/Model3DConfigFactory.h"

namespace Vrn::Combat {

scene_ptr<ArenaPlayArea::GridMarker> ArenaPlayArea::GridMarker::create(int64_t uid, bool occupied,
                                                                       const FormationInfo& formation)
{
    auto* marker = new GridMarker(uid, occupied);
    marker->autorelease();
    scene_ptr<GridMarker> held;
    held = marker;
    marker->init(formation);
    return held;
}

ArenaPlayArea::GridMarker::GridMarker(int64_t uid, bool occupied) : m_uid(uid), m_occupied(occupied) {}

ArenaPlayArea::GridMarker::~GridMarker()
{
    m_occupancyModel = nullptr;
    m_activeModel = nullptr;
    m_targetedModel = nullptr;
    m_healingModel = nullptr;
}

scene_ptr<Model3D> ArenaPlayArea::GridMarker::createModel(const std::string& name)
{
    scene_ptr<Model3D> model;
    if (name.empty()) return model;
    model = Model3D::create(Model3DConfigFactory::instance().configForName(name));
    if (!model) return model;
    model->setName(name);
    model->setCascadeOpacityEnabled(true);
    model->setOpacity(0);
    model->setVisible(false);
    return model;
}

void ArenaPlayArea::GridMarker::init(const FormationInfo& formation)
{
    m_occupancyModel = createModel(m_occupied ? formation.m_occupiedGridModel : formation.m_vacantGridModel);
    if (m_occupancyModel) {
        m_occupancyModel->setVisible(true);
        m_occupancyModel->setOpacity(255);
        attachChild(m_occupancyModel.get());
    }
    const auto attach = [this](scene_ptr<Model3D>& slot, const std::string& name) {
        slot = createModel(name);
        if (slot) attachChild(slot.get());
    };
    attach(m_activeModel, formation.m_activeGridModel);
    attach(m_targetedModel, formation.m_targetedGridModel);
    attach(m_healingModel, formation.m_healingGridModel);
    // An opacity change of a model reaches all of its meshes.
    recursivelySetCascadeOpacity(this, true);
}

}  // namespace Vrn::Combat
