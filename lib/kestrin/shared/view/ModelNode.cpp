#include "view/ModelNode.h"

#include "common/DLog.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/Model3D.h"
#include "view/ViewSequenceRunner.h"

namespace Vrn {

ModelNode::ModelNode() = default;

ModelNode::~ModelNode() = default;

scene_ptr<ModelNode> ModelNode::create()
{
    auto* node = new (std::nothrow) ModelNode();
    if (!node || !node->init()) VRN_FAIL("Invalid model node allocation");
    node->autorelease();
    return scene_ptr<ModelNode>(node);
}

void ModelNode::playAnimationOrSequence(const std::string& name)
{
    m_animationQueue.clear();
    if (m_sequenceRunner) m_sequenceRunner->removeAllProps();
    if (name.empty()) return;
    if (CharAnimSequenceFactory::instance().hasConfig(name)) playSequence(name);
    else m_animationQueue.push_back(name);
}

void ModelNode::playRunnerAnimation(const std::string& name)
{
    m_animationQueue.clear();
    if (!name.empty()) m_animationQueue.push_back(name);
}

void ModelNode::playSequence(const std::string& sequenceId, const std::optional<std::string>& startingNode)
{
    auto runner = std::make_unique<ViewSequenceRunner>(CharAnimSequenceFactory::instance().get(sequenceId), this);
    runner->setPendingStartingNode(startingNode);
    runner->setOneShotOverride(true);
    // The previous runner goes first: a download that is already complete starts the new walk
    // at once.
    m_sequenceRunner = std::move(runner);
    m_sequenceRunner->startDownload();
}

void ModelNode::takeSequenceEdge(const std::string& destinationId)
{
    if (m_sequenceRunner) m_sequenceRunner->jumpTo(destinationId);
}

void ModelNode::onAnimationFinished()
{
    if (!m_animationQueue.empty()) m_animationQueue.pop_front();
    if (!m_sequenceRunner) return;
    m_sequenceRunner->step();
    if (m_sequenceRunner && m_sequenceRunner->isFinished()) {
        m_sequenceRunner->removeAllProps();
        m_sequenceRunner.reset();
    }
}

void ModelNode::attachProp(const std::string& modelId, const std::string& instanceName, const std::string& joint,
                           float scale)
{
    if (m_props.count(instanceName)) return;
    m_props.emplace(instanceName, Prop{modelId, joint, scale, {}});
}

void ModelNode::removeProp(const std::string& instanceName)
{
    m_props.erase(instanceName);
}

void ModelNode::playPropAnimation(const std::string& instanceName, const std::string& animation)
{
    const auto it = m_props.find(instanceName);
    if (it != m_props.end()) it->second.animation = animation;
}

void ModelNode::stopPropAnimation(const std::string& instanceName)
{
    const auto it = m_props.find(instanceName);
    if (it != m_props.end()) it->second.animation.clear();
}

}  // namespace Vrn
