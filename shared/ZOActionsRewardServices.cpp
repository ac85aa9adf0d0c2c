#include "GoogleCodeRedemption.h"
#include "RewardBoxManager.h"
#include "Stamina.h"
#include "common/Notif/NC.h"

namespace Vrn {

RewardBoxManager& RewardBoxManager::local()
{
    static RewardBoxManager manager;
    return manager;
}

GoogleCodeRedemption& GoogleCodeRedemption::instance()
{
    static GoogleCodeRedemption redemption;
    return redemption;
}

namespace Stamina {

namespace {
bool g_enabled = false;
}

bool isEnabled()
{
    return g_enabled;
}

void setEnabled(bool enabled)
{
    g_enabled = enabled;
    Notif::NC<Notif::Generic>::instance().post(EnabledChangedNote{enabled});
}

}  // namespace Stamina

}  // namespace Vrn
