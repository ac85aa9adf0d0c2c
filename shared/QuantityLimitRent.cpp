#include "QuantityLimitRent.h"

#include "LocalizedFormat.h"
#include "Reward.h"
#include "Torvik.pb.h"
#include "common/JsonMap.h"

namespace Vrn {

void QuantityLimitRent::initFromJson(const JsonMap& record)
{
    Rent::initFromJson(record);
    m_maxDrop = record.getInt64Or("maxDrop", 0);
}

void QuantityLimitRent::saveValues(KestrinMessages::Rent& message) const
{
    Rent::saveValues(message);
    message.set_drop_count(m_collectionsMade);
}

void QuantityLimitRent::loadValues(const KestrinMessages::Rent& message)
{
    Rent::loadValues(message);
    m_collectionsMade = message.drop_count();
}

std::shared_ptr<Reward> QuantityLimitRent::collect(bool fastFinish)
{
    ++m_collectionsMade;
    return Rent::collect(fastFinish);
}

std::string QuantityLimitRent::expiryLabel() const
{
    const int64_t left = m_maxDrop - m_collectionsMade;
    return formatLocalized(left > 1 ? "RENTBUILDING_EXPIRY_LABEL_COUNT_PLURAL" : "RENTBUILDING_EXPIRY_LABEL_COUNT", left);
}

}  // namespace Vrn
