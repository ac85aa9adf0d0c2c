#pragma once
// One action that a sequence runner performs when it takes an edge: attach, animate or remove a
// prop, drive the building, the shadow, the floor outline or a camera prop.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/BsonView.h"

namespace Vrn {

// What an action does; 0 stands for a name that is not known (such actions are never kept).
enum class EdgeAnimActionType : int {
    Unknown = 0,
    AttachProp = 1,
    RemoveProp = 2,
    PlayPropAnim = 3,
    StopPropAnim = 4,
    PlayBuildingAnim = 5,
    StopBuildingAnim = 6,
    AttachBuildingProp = 7,
    RemoveBuildingProp = 8,
    PlayBuildingPropAnim = 9,
    StopBuildingPropAnim = 10,
    AddBuildingSequence = 11,
    RemoveBuildingSequence = 12,
    AddShadow = 13,
    RemoveShadow = 14,
    SetTrailingAABB = 15,
    DisableOutlineFloor = 16,
    EnableOutlineFloor = 17,
    AttachCamProp = 18,
    PlayCamPropAnimation = 19,
    RemoveCamProp = 20,
};

// The value of an action name (exact, case-sensitive); an unknown name is reported and gives 0.
EdgeAnimActionType edgeAnimActionTypeFromString(std::string_view name);

class EdgeAnimAction {
public:
    EdgeAnimAction() = default;
    EdgeAnimAction(EdgeAnimActionType type, std::string id, std::string target, int32_t numValue = 0);
    // Reads "type", "id", "target" and "numValue".
    explicit EdgeAnimAction(const Bson::View& view);

    EdgeAnimActionType m_type = EdgeAnimActionType::Unknown;
    std::string m_id;      // a prop model id, an animation id or a building sequence id, by type
    std::string m_target;  // an attach joint or an animation id, by type
    int32_t m_numValue = 0;
};

}  // namespace Vrn
