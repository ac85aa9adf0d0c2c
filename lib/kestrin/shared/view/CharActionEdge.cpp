#include "view/CharActionEdge.h"

#include <algorithm>

#include "common/CLog.h"
#include "view/AnimationConfigFiles.h"
#include "view/Model3DConfigFactory.h"

namespace Vrn {

CharActionEdge::CharActionEdge(std::string destinationId) : m_destinationId(std::move(destinationId)) {}

CharActionEdge::CharActionEdge(const Bson::View& view)
    : m_weight(view.getFloat("weight", 100.0f)), m_destinationId(view.getString("destinationId", ""))
{
    const Bson::ArrayView list = view.getArray("actions");
    for (const auto& position : list.inIndexOrder()) {
        if (position->second.type != Bson::kDocument) continue;
        EdgeAnimAction action(list.getObject(position));
        if (action.m_type != EdgeAnimActionType::Unknown) m_actions.push_back(std::move(action));
    }
}

bool CharActionEdge::hasAction(EdgeAnimActionType type) const
{
    return std::any_of(m_actions.begin(), m_actions.end(), [type](const EdgeAnimAction& a) { return a.m_type == type; });
}

void CharActionEdge::collectAssetNames(std::set<std::string>& modelIds, std::set<std::string>& animationIds) const
{
    for (const EdgeAnimAction& action : m_actions) {
        switch (action.m_type) {
        case EdgeAnimActionType::AttachProp:
        case EdgeAnimActionType::AttachCamProp: modelIds.insert(action.m_id); break;
        case EdgeAnimActionType::PlayPropAnim:
        case EdgeAnimActionType::PlayCamPropAnimation: animationIds.insert(action.m_target); break;
        default: break;
        }
    }
}

void CharActionEdge::collectAssetFiles(std::set<std::string>& files) const
{
    Model3DConfigFactory& models = Model3DConfigFactory::instance();
    for (const EdgeAnimAction& action : m_actions) {
        switch (action.m_type) {
        case EdgeAnimActionType::AttachProp:
        case EdgeAnimActionType::AttachCamProp: {
            if (action.m_id.empty()) break;
            if (!models.hasConfig(action.m_id)) {
                VRN_CLOG("Missing Model3DConfig '%s'", action.m_id.c_str());
                break;
            }
            const Model3DConfig& config = models.configForName(action.m_id);
            if (config.lods().empty()) break;
            const Model3DLod& level = config.lods().front();
            if (!level.mesh.empty()) files.insert(level.mesh);
            for (const std::string& texture : level.neededTextures)
                if (!texture.empty()) files.insert(texture);
            break;
        }
        case EdgeAnimActionType::PlayPropAnim:
        case EdgeAnimActionType::PlayCamPropAnimation: AnimationConfigFiles::addFilesOf(action.m_target, files); break;
        default: break;
        }
    }
}

}  // namespace Vrn
