#pragma once
// The four actions that open the campaign map on a campaign, a map, a node group or a node.

#include "core/ActionPerformer.h"

namespace Vrn::CampaignActions {

// "openPveCampaign", "openPveMap", "openPveGroup" and "openPveNode".
ActionPerformer::ActionMap getActions();

}  // namespace Vrn::CampaignActions
