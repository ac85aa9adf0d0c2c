#include "RentManager.h"

#include <memory>

#include "DateLimitRent.h"
#include "QuantityLimitRent.h"
#include "RegularRent.h"
#include "common/DLog.h"

namespace Vrn {

RentManager& RentManager::instance()
{
    static RentManager manager;
    return manager;
}

Rent* RentManager::createForClass(const std::string& className)
{
    if (className == kRegularRent) return new RegularRent();
    if (className == kDateLimitRent) return new DateLimitRent();
    if (className == kQuantityLimitRent) return new QuantityLimitRent();
    VRN_FAIL("Invalid className '%s' for Rent", className.c_str());
}

Rent* RentManager::newObjectForId(const std::string& id) const
{
    if (id.empty())
        VRN_FAIL("Empty id in %s", "virtual Vrn::Rent *Vrn::RentManager::newObjectForId(const std::string &) const");
    if (m_configs.isEmpty()) VRN_FAIL("All configs empty for %s", m_sectionName.c_str());
    JsonMap record = m_configs.getMap(id);
    if (record.isEmpty()) {
        record = JsonMap();
        record.setString("id", id);
    }
    std::string className = record.getString("className");
    if (className.empty()) className = record.getString("class");
    if (className.empty()) className = kRegularRent;
    std::unique_ptr<Rent> rent(createForClass(className));
    rent->initFromJson(record);
    return rent.release();
}

}  // namespace Vrn
