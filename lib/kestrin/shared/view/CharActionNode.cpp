#include "view/CharActionNode.h"
#include "common/CheckedAt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "common/CLog.h"
#include "common/DLog.h"
#include "view/AnimSequenceUtils.h"
#include "view/AnimationConfigFiles.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionBlankNode.h"
#include "view/CharActionFlyNode.h"
#include "view/CharActionStopNode.h"
#include "view/CharActionTravelBuildingNode.h"
#include "view/CharActionTravelNode.h"
#include "view/CharActionWaitNode.h"
#include "view/CharActionWalkNode.h"

namespace Vrn {

CharActionNode::CharActionNode(const Bson::View& view, std::size_t minimumEdges)
    : m_nodeId(view.getString("nodeId", ""))
{
    if (m_nodeId.empty()) VRN_FAIL("CharActionNode is missing a node id.");
    m_propAdvancementId = std::string(view.getString("propAdvancementId", ""));

    const Bson::ArrayView list = view.getArray("edges");
    if (list.elementCount() < minimumEdges)
        VRN_FAIL("CharActionNode '%s' only has %zu possible edges from config. Expected minimum = %zu.",
                 m_nodeId.c_str(), list.elementCount(), minimumEdges);
    for (const auto& position : list.inIndexOrder())
        if (position->second.type == Bson::kDocument) m_edges.emplace_back(list.getObject(position));
    normaliseWeights();
    if (m_edges.size() < minimumEdges)
        VRN_FAIL("CharActionNode '%s' only extracted %zu edges from config. Expected minimum = %zu.", m_nodeId.c_str(),
                 m_edges.size(), minimumEdges);
}

CharActionNode::CharActionNode(std::string nodeId) : m_nodeId(std::move(nodeId)) {}

const std::string& CharActionNode::noAnimation()
{
    static const std::string empty;
    return empty;
}

void CharActionNode::collectAssetFiles(std::set<std::string>& files) const
{
    for (const CharActionEdge& edge : m_edges) edge.collectAssetFiles(files);
}

void CharActionNode::collectAssetNames(std::set<std::string>& modelIds, std::set<std::string>& animationIds,
                                       std::set<std::string>&) const
{
    for (const CharActionEdge& edge : m_edges) edge.collectAssetNames(modelIds, animationIds);
}

void CharActionNode::addEdge(CharActionEdge edge)
{
    if (edge.m_destinationId.empty()) {
        VRN_CLOG("CharActionNode '%s' ignoring adding empty id edge.", m_nodeId.c_str());
        return;
    }
    m_edges.push_back(std::move(edge));
    normaliseWeights();
}

void CharActionNode::normaliseWeights()
{
    if (m_edges.empty()) return;
    float total = 0.0f;
    for (const CharActionEdge& edge : m_edges) total += edge.m_weight;
    if (total == 100.0f) return;
    float factor = 100.01f / total;
    if (!std::isfinite(factor)) factor = 100.0f / float(m_edges.size());
    for (CharActionEdge& edge : m_edges) edge.m_weight *= factor;
}

const CharActionEdge& CharActionNode::pickEdge() const
{
    return AnimSequenceUtils::pickWeightedEdge(m_edges);
}

const CharActionEdge& CharActionNode::getEdge(const std::string& destinationId) const
{
    for (const CharActionEdge& edge : m_edges)
        if (edge.m_destinationId == destinationId) return edge;
    VRN_FAIL("Trying to get non-existent edge with destination '%s' for node '%s'", destinationId.c_str(),
             m_nodeId.c_str());
}

bool CharActionNode::allEdgesLeadTo(const std::string& nodeId) const
{
    return std::all_of(m_edges.begin(), m_edges.end(),
                       [&nodeId](const CharActionEdge& edge) { return edge.m_destinationId == nodeId; });
}

// --- the kinds ---

CharActionAnimationNode::CharActionAnimationNode(const Bson::View& view) : CharActionNode(view, 1)
{
    m_animName = std::string(view.getString("animName", ""));
    m_allowRootTransforms = view.getBool("allowRootTransforms", false);
    if (allEdgesLeadTo(m_nodeId)) {
        m_minLoops = kLoopForever;
        m_maxLoops = kLoopForever;
    } else {
        m_minLoops = view.getInt("minLoops", 1);
        m_maxLoops = view.getInt("maxLoops", 1);
    }
}

CharActionAnimationNode::CharActionAnimationNode(std::string nodeId, std::string animName)
    : CharActionNode(std::move(nodeId)), m_animName(std::move(animName)), m_allowRootTransforms(true)
{
}

void CharActionAnimationNode::collectAssetFiles(std::set<std::string>& files) const
{
    CharActionNode::collectAssetFiles(files);
    AnimationConfigFiles::addFilesOf(m_animName, files);
}

void CharActionAnimationNode::collectAssetNames(std::set<std::string>& modelIds, std::set<std::string>& animationIds,
                                                std::set<std::string>& spare) const
{
    CharActionNode::collectAssetNames(modelIds, animationIds, spare);
    animationIds.insert(m_animName);
}

CharActionWalkNode::CharActionWalkNode(const Bson::View& view)
    : CharActionNode(view, 1),
      m_walkAnimName(view.getString("walkAnimName", "")),
      m_formUpAnimName(view.getString("formUpAnimName", "")),
      m_formUpWaitingAnimName(view.getString("formUpWaitingAnimName", "")),
      m_turnAnimName(view.getString("turnAnimName", ""))
{
}

CharActionFlyNode::CharActionFlyNode(const Bson::View& view)
    : CharActionNode(view, 1),
      m_minTime(view.getFloat("minTime", 0.0f)),
      m_maxTime(view.getFloat("maxTime", 0.0f)),
      m_straightAnim(view.getString("straightAnim", "")),
      m_leftAnim(view.getString("leftAnim", "")),
      m_rightAnim(view.getString("rightAnim", "")),
      m_stopAnim(view.getString("stopAnim", "")),
      m_stopDuration(view.getFloat("stopDuration", 0.0f))
{
}

CharActionStopNode::CharActionStopNode(const Bson::View& view) : CharActionNode(view, 0)
{
    if (!m_edges.empty()) VRN_FAIL("CharActionStopNode '%s' should not contain any edges.", m_nodeId.c_str());
}

// --- reading by type ---

std::unique_ptr<CharActionNode> newCharActionNode(const Bson::View& view)
{
    using Maker = std::function<std::unique_ptr<CharActionNode>(const Bson::View&)>;
    static const std::map<std::string, Maker, std::less<>> kMakers = {
        {"Animation", [](const Bson::View& v) { return std::make_unique<CharActionAnimationNode>(v); }},
        {"Walk", [](const Bson::View& v) { return std::make_unique<CharActionWalkNode>(v); }},
        {"Fly", [](const Bson::View& v) { return std::make_unique<CharActionFlyNode>(v); }},
        {"Blank", [](const Bson::View& v) { return std::make_unique<CharActionBlankNode>(v); }},
        {"Stop", [](const Bson::View& v) { return std::make_unique<CharActionStopNode>(v); }},
        {"Travel", [](const Bson::View& v) { return std::make_unique<CharActionTravelNode>(v); }},
        {"TravelBuilding", [](const Bson::View& v) { return std::make_unique<CharActionTravelBuildingNode>(v); }},
        {"Wait", [](const Bson::View& v) { return std::make_unique<CharActionWaitNode>(v); }},
    };
    const std::string_view type = view.getString("type", "");
    const auto it = kMakers.find(type);
    if (it == kMakers.end())
        VRN_INVALID_KEY("MAPPING", "nodeType", std::string(type));
    return it->second(view);
}

}  // namespace Vrn
