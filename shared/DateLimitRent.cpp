#include "DateLimitRent.h"

#include <algorithm>

#include "LocalizedFormat.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"
#include "core/EngineController.h"

namespace Vrn {

void DateLimitRent::initFromJson(const JsonMap& record)
{
    Rent::initFromJson(record);
    m_expirationDate = record.getString("expirationDate");
    m_expirationMoment = StringUtils::parseDate(m_expirationDate);
    if (m_expirationMoment <= 0) VRN_FAIL("%s's rent expiration date format is wrong", buildingId().c_str());
}

bool DateLimitRent::kindLimitReached() const
{
    return m_expirationMoment > 0 && EngineController::getInstance().getCurrentTime() >= m_expirationMoment;
}

double DateLimitRent::secondsUntilExpiry() const
{
    return double(std::max<int64_t>(0, m_expirationMoment - EngineController::getInstance().getCurrentTime()));
}

std::string DateLimitRent::expiryLabel() const
{
    const std::size_t first = m_expirationDate.find('/');
    const std::size_t second = first == std::string::npos ? first : m_expirationDate.find('/', first + 1);
    if (second == std::string::npos) VRN_FAIL("%s's rent expiration date format is wrong", buildingId().c_str());
    return formatLocalized("RENTBUILDING_EXPIRY_LABEL_DATE", m_expirationDate.substr(0, second));
}

}  // namespace Vrn
