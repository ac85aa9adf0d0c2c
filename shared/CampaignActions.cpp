#include "CampaignActions.h"

#include <vector>

#include "CampaignManager.h"
#include "DialogNotes.h"
#include "ZOActions.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"

namespace Vrn::CampaignActions {

namespace {

void post(ShowPveMapNote note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

void openCampaign(const std::string& argument)
{
    post({&CampaignManager::instance().getCampaign(argument)});
}

void openMap(const std::string& argument)
{
    const std::vector<std::string> pieces = ZOActions::unpackColonList(argument);
    if (pieces.size() != 2) VRN_FAIL("openCampaignMap requires two arguements");
    const CampaignInfo& campaign = CampaignManager::instance().getCampaign(pieces[0]);
    post({&campaign.getMap(pieces[1])});
}

void openGroup(const std::string& argument)
{
    const std::vector<std::string> pieces = ZOActions::unpackColonList(argument);
    if (pieces.size() != 3) VRN_FAIL("openPveGroup requires three arguments. Received = %zu", pieces.size());
    const CampaignInfo& campaign = CampaignManager::instance().getCampaign(pieces[0]);
    post({&campaign.getMap(pieces[1]).getNodeGroup(pieces[2])});
}

void openNode(const std::string& argument)
{
    post({&CampaignManager::instance().getNode(argument)});
}

}  // namespace

ActionPerformer::ActionMap getActions()
{
    return {{"openPveCampaign", &openCampaign},
            {"openPveMap", &openMap},
            {"openPveGroup", &openGroup},
            {"openPveNode", &openNode}};
}

}  // namespace Vrn::CampaignActions

namespace Vrn::ZOActions {

Table campaignTable()
{
    const ActionPerformer::ActionMap actions = CampaignActions::getActions();
    return Table(actions.begin(), actions.end());
}

}  // namespace Vrn::ZOActions
