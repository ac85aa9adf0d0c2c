#pragma once
// A sequence node that plays one animation a number of times drawn from [minLoops, maxLoops].
// A node whose every edge leads back to itself loops for ever.

#include "view/CharActionNode.h"

namespace Vrn {

class CharActionAnimationNode : public CharActionNode {
public:
    // The base reading with at least one edge, then the self-loop rule or "animName",
    // "allowRootTransforms", "minLoops" and "maxLoops".
    explicit CharActionAnimationNode(const Bson::View& view);
    // A node made in code (the end node of a sequence): the animation once, with root motion.
    CharActionAnimationNode(std::string nodeId, std::string animName);

    const std::string& animationName() const override { return m_animName; }
    void collectAssetFiles(std::set<std::string>& files) const override;
    void collectAssetNames(std::set<std::string>& modelIds, std::set<std::string>& animationIds,
                           std::set<std::string>& spare) const override;

    // The loop count of a node that only leads back to itself.
    static constexpr int32_t kLoopForever = 2147483647;

    std::string m_animName;
    bool m_allowRootTransforms = false;
    int32_t m_minLoops = 1;
    int32_t m_maxLoops = 1;
};

}  // namespace Vrn
