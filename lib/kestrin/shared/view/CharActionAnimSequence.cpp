#include "view/CharActionAnimSequence.h"

#include <algorithm>

#include "common/CLog.h"
#include "common/DLog.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionBlankNode.h"
#include "view/CharActionStopNode.h"

namespace Vrn {
namespace {

// An embedded document with at least one element (an empty one is 5 bytes long).
bool isFilledDocument(const Bson::View& owner, std::string_view name)
{
    const Bson::View::Position position = owner.findObjectElement(name);
    return position != owner.end() && position->first == name && owner.getObject(position).documentSize() > 5;
}

Bson::View documentAt(const Bson::View& owner, std::string_view name)
{
    const Bson::View::Position position = owner.findObjectElement(name);
    if (position == owner.end() || position->first != name) return Bson::View();
    return owner.getObject(position);
}

const char kNoString[] = "";

}  // namespace

CharAnimSequenceType charAnimSequenceTypeFromString(std::string_view name)
{
    if (name == "Character") return CharAnimSequenceType::Character;
    if (name == "Building") return CharAnimSequenceType::Building;
    return CharAnimSequenceType::Invalid;
}

void CharActionAnimSequence::readBson(const Bson::View& view)
{
    m_sequenceId = std::string(view.getString("sequenceId", ""));
    m_isOneShot = view.getOptionalBool("isOneShot", std::nullopt);

    // A missing "type" (or one that is not a string) keeps the default.
    const std::string_view typeName = view.getString("type", std::string_view(kNoString, 0));
    if (typeName.data() != kNoString) {
        m_type = charAnimSequenceTypeFromString(typeName);
        if (m_type == CharAnimSequenceType::Invalid)
            VRN_FAIL("Animation sequence '%s' has an invalid type defined", m_sequenceId.c_str());
    }

    const Bson::View data = documentAt(view, "data");
    m_startEdge = std::make_unique<CharActionEdge>(documentAt(data, "startEdge"));

    const Bson::ArrayView starting = data.getArray("startingEdges");
    for (const auto& position : starting.inIndexOrder())
        if (position->second.type == Bson::kDocument) m_startingEdges.emplace_back(starting.getObject(position));

    if (m_startEdge->m_destinationId.empty()) m_startEdge->m_destinationId = std::string(data.getString("startNode", ""));
    if (isFilledDocument(data, "loadEdge")) m_loadEdge = std::make_unique<CharActionEdge>(documentAt(data, "loadEdge"));
    m_canInteruptIntro = data.getBool("canInteruptIntro", m_canInteruptIntro);
    m_skipEndingAction = data.getBool("skipEndingAction", m_skipEndingAction);
    m_timeoutNodeId = std::string(data.getString("timeoutNodeId", ""));

    const Bson::ArrayView nodeList = data.getArray("nodes");
    for (const auto& position : nodeList.inIndexOrder())
        if (position->second.type == Bson::kDocument) addNode(newCharActionNode(nodeList.getObject(position)));

    readEnding(data);

    collectPropIds(*m_startEdge);
    if (m_endEdge) collectPropIds(*m_endEdge);
    for (const auto& [id, node] : m_nodes)
        for (const CharActionEdge& edge : node->edges()) collectPropIds(edge);
}

void CharActionAnimSequence::readEnding(const Bson::View& data)
{
    const std::string exitAnim(data.getString("exitAnim", ""));
    const bool hasEndEdge = isFilledDocument(data, "endEdge");
    if (exitAnim.empty() && !hasEndEdge) return;

    m_endEdge = hasEndEdge ? std::make_unique<CharActionEdge>(documentAt(data, "endEdge")) : std::make_unique<CharActionEdge>();

    bool playsBuildingAnim = m_startEdge->hasAction(EdgeAnimActionType::PlayBuildingAnim);
    for (const auto& [id, node] : m_nodes)
        for (const CharActionEdge& edge : node->edges())
            playsBuildingAnim = playsBuildingAnim || edge.hasAction(EdgeAnimActionType::PlayBuildingAnim);
    if (playsBuildingAnim)
        m_endEdge->m_actions.insert(m_endEdge->m_actions.begin(), EdgeAnimAction(EdgeAnimActionType::StopBuildingAnim, {}, {}));

    std::string endId = "TheEnd";
    while (m_nodes.count(endId)) endId += "1";

    std::unique_ptr<CharActionNode> endNode;
    if (!exitAnim.empty()) {
        endNode = std::make_unique<CharActionAnimationNode>(endId, exitAnim);
    } else {
        endNode = std::make_unique<CharActionBlankNode>(endId);
        const auto& actions = m_endEdge->m_actions;
        const auto prop = std::find_if(actions.begin(), actions.end(), [](const EdgeAnimAction& a) {
            return a.m_type == EdgeAnimActionType::PlayBuildingPropAnim || a.m_type == EdgeAnimActionType::PlayPropAnim;
        });
        if (prop != actions.end()) endNode->setPropAdvancementId(prop->m_id);
    }
    m_endEdge->m_destinationId = endId;
    addNode(std::move(endNode));
}

void CharActionAnimSequence::collectPropIds(const CharActionEdge& edge)
{
    for (const EdgeAnimAction& action : edge.m_actions) {
        if (action.m_type == EdgeAnimActionType::AttachProp) m_characterPropModelIds.insert(action.m_id);
        if (action.m_type == EdgeAnimActionType::AttachBuildingProp) m_buildingPropModelIds.insert(action.m_id);
    }
}

void CharActionAnimSequence::addNode(std::unique_ptr<CharActionNode> node)
{
    if (!node) return;
    if (node->nodeId().empty()) {
        VRN_CLOG("CharActionAnimSequence '%s' ignoring adding empty id node.", m_sequenceId.c_str());
        return;
    }
    if (m_nodes.count(node->nodeId())) {
        VRN_CLOG("CharActionAnimSequence '%s' already has node for id = '%s'", m_sequenceId.c_str(),
                 node->nodeId().c_str());
        return;
    }
    const std::string id = node->nodeId();
    m_nodes.emplace(id, std::move(node));
}

CharActionNode& CharActionAnimSequence::getNode(const std::string& nodeId) const
{
    CharActionNode* node = findNode(nodeId);
    if (!node) VRN_FAIL("Trying to get non-existent node '%s' in sequence '%s'", nodeId.c_str(), m_sequenceId.c_str());
    return *node;
}

CharActionNode* CharActionAnimSequence::findNode(const std::string& nodeId) const
{
    const auto it = m_nodes.find(nodeId);
    return it == m_nodes.end() ? nullptr : it->second.get();
}

void CharActionAnimSequence::collectAssetNames(std::set<std::string>& modelIds, std::set<std::string>& animationIds,
                                               std::set<std::string>& spare) const
{
    if (m_startEdge) m_startEdge->collectAssetNames(modelIds, animationIds);
    if (m_endEdge) m_endEdge->collectAssetNames(modelIds, animationIds);
    for (const CharActionEdge& edge : m_startingEdges) edge.collectAssetNames(modelIds, animationIds);
    for (const auto& [id, node] : m_nodes) node->collectAssetNames(modelIds, animationIds, spare);
}

void CharActionAnimSequence::collectAssetFiles(std::set<std::string>& files) const
{
    if (m_startEdge) m_startEdge->collectAssetFiles(files);
    if (m_endEdge) m_endEdge->collectAssetFiles(files);
    for (const CharActionEdge& edge : m_startingEdges) edge.collectAssetFiles(files);
    for (const auto& [id, node] : m_nodes) node->collectAssetFiles(files);
}

int CharActionAnimSequence::validateReachableNodes() const
{
    std::set<std::string> unvisited;
    for (const auto& [id, node] : m_nodes) unvisited.insert(id);
    const std::string start = m_startEdge ? m_startEdge->m_destinationId : std::string();
    return visit(getNode(start), 0, unvisited);
}

int CharActionAnimSequence::visit(const CharActionNode& node, int best, std::set<std::string>& unvisited) const
{
    if (!unvisited.erase(node.nodeId())) return m_startEdge && node.nodeId() == m_startEdge->m_destinationId ? 2 : 1;
    if (dynamic_cast<const CharActionStopNode*>(&node)) return 3;
    const auto& edges = node.edges();
    const auto positive = std::count_if(edges.begin(), edges.end(), [](const CharActionEdge& e) { return e.m_weight > 0; });
    for (const CharActionEdge& edge : edges) {
        if (!(edge.m_weight > 0)) continue;
        const CharActionNode& next = getNode(edge.m_destinationId);
        int result;
        if (positive == 1) {
            result = visit(next, best, unvisited);
        } else {
            std::set<std::string> branch = unvisited;
            result = visit(next, best, branch);
        }
        best = std::max(best, result);
        if (best == 2 || best == 3) return best;
    }
    return best;
}

}  // namespace Vrn
