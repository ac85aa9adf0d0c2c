#include "view/ViewSequenceRunner.h"

#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "view/AnimModelMapper.h"
#include "view/EdgeAnimAction.h"
#include "view/Model3D.h"
#include "view/Model3DConfig.h"
#include "view/ModelNode.h"

namespace Vrn {
namespace {

float propScale()
{
    if (!GameInterface::hasInstance()) return 1.0f;
    const float scale = GameInterface::getInstance().getGlobals().characterScale();
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

}  // namespace

ViewSequenceRunner::ViewSequenceRunner(std::shared_ptr<CharActionAnimSequence> sequence, ModelNode* node)
    : SequenceRunnerBase(std::move(sequence)), m_node(node)
{
    m_node->setVisible(false);
}

void ViewSequenceRunner::playCurrentAnimation()
{
    if (!m_finished) m_node->playRunnerAnimation(m_currentAnimation);
}

void ViewSequenceRunner::removeAllProps()
{
    for (const auto& [id, instance] : m_propInstances) m_node->removeProp(instance);
}

void ViewSequenceRunner::removeProp(const std::string& propId)
{
    const auto it = m_propInstances.find(propId);
    if (it != m_propInstances.end()) m_node->removeProp(it->second);
}

void ViewSequenceRunner::finish()
{
    m_node->setVisible(true);
    SequenceRunnerBase::finish();
    if (!m_finished)
        if (Model3D* model = m_node->getModel()) model->setForceHidden(true);
}

bool ViewSequenceRunner::runEvent(const EdgeAnimAction& action)
{
    const std::string instance = propInstanceFor(action.m_id);
    switch (action.m_type) {
    case EdgeAnimActionType::AttachProp: m_node->attachProp(action.m_id, instance, action.m_target, propScale()); return true;
    case EdgeAnimActionType::RemoveProp: m_node->removeProp(instance); return true;
    case EdgeAnimActionType::PlayPropAnim: m_node->playPropAnimation(instance, action.m_target); return true;
    case EdgeAnimActionType::StopPropAnim: m_node->stopPropAnimation(instance); return true;
    default: return false;
    }
}

std::string ViewSequenceRunner::mapAnimation(const std::string& name)
{
    if (!GameInterface::hasInstance()) return name;
    const std::shared_ptr<AnimModelMapper> mapper = GameInterface::getInstance().getAnimModelMapper();
    if (!mapper) return name;
    const Model3D* model = m_node->getModel();
    return mapper->mapAnimation(name, model ? model->config().name() : std::string());
}

}  // namespace Vrn
