#pragma once
// An edge of a character action sequence: the node it leads to, its relative chance of being
// taken out of its node, and the m_actions run in order when it is taken. Owns its m_actions.

#include <set>
#include <string>
#include <vector>

#include "common/BsonView.h"
#include "view/EdgeAnimAction.h"

namespace Vrn {

class CharActionEdge {
public:
    // Weight 100, no destination, no actions.
    CharActionEdge() = default;
    // Weight 100 and no actions.
    explicit CharActionEdge(std::string destinationId);
    // Reads "weight", "destinationId" and "actions"; actions of an unknown type are dropped.
    explicit CharActionEdge(const Bson::View& view);

    // Whether any action is of the type.
    bool hasAction(EdgeAnimActionType type) const;

    // What the actions need
    // Prop model ids (attached props, camera props included) and animation ids (played on props).
    void collectAssetNames(std::set<std::string>& modelIds, std::set<std::string>& animationIds) const;
    // The files of those: a prop's first-level mesh and textures, an animation's files.
    void collectAssetFiles(std::set<std::string>& files) const;

    float m_weight = 100.0f;
    std::string m_destinationId;
    std::vector<EdgeAnimAction> m_actions;
};

}  // namespace Vrn
