#include <algorithm>
#include <iterator>

#include "GoogleCodeRedemption.h"
#include "InventoryManager.h"
#include "RewardBoxManager.h"
#include "Stamina.h"
#include "ZOPlayer.h"
#include "common/Notif/NC.h"

namespace Vrn {

RewardBoxManager& RewardBoxManager::local()
{
    static RewardBoxManager manager;
    return manager;
}

InventoryManager& InventoryManager::shared()
{
    static InventoryManager manager;
    return manager;
}

InventoryManager::InventoryManager() : m_types{kInventoryTypeLoot, kInventoryTypeMaterial, "Reward"}
{
    m_types.insert(m_types.end(), std::begin(kDrawerCategories), std::end(kDrawerCategories));
}

bool InventoryManager::hasType(const std::string& type) const
{
    return std::find(m_types.begin(), m_types.end(), type) != m_types.end();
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
