#include "view/EdgeAnimAction.h"

#include <array>

#include "common/CLog.h"

namespace Vrn {
namespace {

// The names in value order, from 1.
constexpr std::array<std::string_view, 20> kNames = {
    "AttachProp",           "RemoveProp",           "PlayPropAnim",          "StopPropAnim",
    "PlayBuildingAnim",     "StopBuildingAnim",     "AttachBuildingProp",    "RemoveBuildingProp",
    "PlayBuildingPropAnim", "StopBuildingPropAnim", "AddBuildingSequence",   "RemoveBuildingSequence",
    "AddShadow",            "RemoveShadow",         "SetTrailingAABB",       "DisableOutlineFloor",
    "EnableOutlineFloor",   "AttachCamProp",        "PlayCamPropAnimation",  "RemoveCamProp",
};

}  // namespace

EdgeAnimActionType edgeAnimActionTypeFromString(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return EdgeAnimActionType(i + 1);
    VRN_CLOG("Using unknown EdgeAnimActionType '%s'", std::string(name).c_str());
    return EdgeAnimActionType::Unknown;
}

EdgeAnimAction::EdgeAnimAction(EdgeAnimActionType type, std::string id, std::string target, int32_t numValue)
    : m_type(type), m_id(std::move(id)), m_target(std::move(target)), m_numValue(numValue)
{
}

EdgeAnimAction::EdgeAnimAction(const Bson::View& view)
    : m_type(edgeAnimActionTypeFromString(view.getString("type", ""))),
      m_id(view.getString("id", "")),
      m_target(view.getString("target", "")),
      m_numValue(view.getInt("numValue", 0))
{
}

}  // namespace Vrn
