#include "view/SequenceRunnerBase.h"

#include <algorithm>
#include <set>

#include "common/DLog.h"
#include "view/AnimSequenceUtils.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionStopNode.h"
#include "view/MultiDownloadRequest.h"

namespace Vrn {
namespace {

// Process-wide, so that two runners of one sequence attach distinct instances.
uint64_t g_nextPropInstance = 1;

}  // namespace

SequenceRunnerBase::SequenceRunnerBase(std::shared_ptr<CharActionAnimSequence> sequence)
    : m_sequence(std::move(sequence))
{
    if (!m_sequence) VRN_FAIL("Sequence runner made without a sequence");
    for (const auto* ids : {&m_sequence->characterPropModelIds(), &m_sequence->buildingPropModelIds()})
        for (const std::string& id : *ids)
            if (!m_propInstances.count(id)) m_propInstances.emplace(id, id + std::to_string(g_nextPropInstance++));
}

SequenceRunnerBase::~SequenceRunnerBase() = default;

void SequenceRunnerBase::startDownload()
{
    if (m_downloadRequest) return;
    std::set<std::string> models, animations, spare;
    m_sequence->collectAssetNames(models, animations, spare);

    MultiDownloadRequest::Wanted wanted;
    for (const std::string& name : models) {
        const std::string mapped = mapPropModel(name);
        if (mapped.empty())
            VRN_FAIL("model name is empty for '%s' in sequence '%s' ", name.c_str(), m_sequence->sequenceId().c_str());
        wanted.addModel(mapped);
    }
    for (const std::string& name : animations) wanted.addAnimation(mapAnimation(name));

    m_ready = false;
    // The completion may run inside start() when everything is cached already.
    m_downloadRequest = std::make_unique<MultiDownloadRequest>(
        wanted,
        [this] {
            m_ready = true;
            m_downloadRequest.reset();
            finish();
        },
        false);
    m_downloadRequest->start();
}

void SequenceRunnerBase::reset()
{
    m_currentNode = nullptr;
    m_currentAnimation.clear();
    m_finished = false;
    removeAllProps();
}

void SequenceRunnerBase::notifyEnded()
{
    if (m_endHook) m_endHook();
}

void SequenceRunnerBase::notifyAdvanced()
{
    if (m_ready && m_advanceHook) m_advanceHook();
}

bool SequenceRunnerBase::isAtEnd() const
{
    const CharActionEdge* end = m_sequence->endEdge();
    return m_currentNode && end && m_currentNode->nodeId() == end->m_destinationId;
}

bool SequenceRunnerBase::isOneShot() const
{
    if (m_sequence->isOneShot()) return *m_sequence->isOneShot();
    return m_oneShotOverride.value_or(false);
}

bool SequenceRunnerBase::advancesWithProp(const std::string& instanceName) const
{
    if (!m_currentNode || m_currentNode->propAdvancementId().empty()) return false;
    const auto it = m_propInstances.find(m_currentNode->propAdvancementId());
    return it != m_propInstances.end() && it->second == instanceName;
}

bool SequenceRunnerBase::hasPropInstance(const std::string& instanceName) const
{
    return std::any_of(m_propInstances.begin(), m_propInstances.end(),
                       [&instanceName](const auto& entry) { return entry.second == instanceName; });
}

const std::string& SequenceRunnerBase::propInstanceFor(const std::string& propId)
{
    return m_propInstances[propId];
}

void SequenceRunnerBase::enter(const CharActionNode& node)
{
    m_currentNode = &node;
    m_currentAnimation.clear();
    if (const auto* animation = dynamic_cast<const CharActionAnimationNode*>(&node))
        m_currentAnimation = mapAnimation(animation->m_animName);
}

void SequenceRunnerBase::step()
{
    if (!m_ready || m_finished) return;
    if (isAtEnd()) {
        m_finished = true;
        return;
    }
    if (const CharActionEdge* edge = chooseNextEdge()) {
        runEdgeActions(*edge);
        m_currentNode = &m_sequence->getNode(edge->m_destinationId);
    } else if (m_stopRequested) {
        m_finished = true;
        return;
    }
    if (isOneShot() && m_currentNode) {
        const CharActionEdge* start = m_sequence->startEdge();
        const std::string startId = start ? start->m_destinationId : std::string();
        if (dynamic_cast<const CharActionStopNode*>(m_currentNode) || m_currentNode->allEdgesLeadTo(startId)) {
            m_finished = true;
            return;
        }
    }
    if (m_currentNode) enter(*m_currentNode);
    else m_currentAnimation.clear();
    playCurrentAnimation();
}

const CharActionEdge* SequenceRunnerBase::chooseNextEdge()
{
    if (m_currentNode) {
        if (m_stopRequested) return m_sequence->endEdge();
        return &m_currentNode->pickEdge();
    }
    if (m_pendingStartingNode) {
        for (const CharActionEdge& edge : m_sequence->startingEdges())
            if (edge.m_destinationId == *m_pendingStartingNode) return &edge;
        VRN_FAIL("edge id %s does not exist in starting edges", m_pendingStartingNode->c_str());
    }
    if (const CharActionEdge* start = m_sequence->startEdge()) return start;
    return &AnimSequenceUtils::pickWeightedEdge(m_sequence->startingEdges());
}

void SequenceRunnerBase::jumpTo(const std::string& nodeId)
{
    if (m_finished || !m_ready) return;
    const auto& edges = m_currentNode ? m_currentNode->edges() : m_sequence->startingEdges();
    const auto edge = std::find_if(edges.begin(), edges.end(),
                                   [&nodeId](const CharActionEdge& e) { return e.m_destinationId == nodeId; });
    if (edge == edges.end()) return;
    runEdgeActions(*edge);
    enter(m_sequence->getNode(edge->m_destinationId));
    playCurrentAnimation();
}

void SequenceRunnerBase::finish()
{
    if (m_pendingStartingNode) {
        const std::string nodeId = *m_pendingStartingNode;
        jumpTo(nodeId);
        m_pendingStartingNode.reset();
    } else {
        step();
    }
    notifyAdvanced();
}

void SequenceRunnerBase::skipToEnd()
{
    m_currentAnimation.clear();
    const CharActionEdge* end = m_sequence->endEdge();
    if (!end) return;
    runEdgeActions(*end);
    enter(m_sequence->getNode(end->m_destinationId));
}

void SequenceRunnerBase::stop()
{
    m_stopRequested = true;
}

void SequenceRunnerBase::playCurrentAnimation() {}

void SequenceRunnerBase::runEdgeActions(const CharActionEdge& edge)
{
    for (const EdgeAnimAction& action : edge.m_actions) runEvent(action);
}

std::string SequenceRunnerBase::mapAnimation(const std::string& name)
{
    return name;
}

std::string SequenceRunnerBase::mapPropModel(const std::string& name)
{
    return name;
}

}  // namespace Vrn
