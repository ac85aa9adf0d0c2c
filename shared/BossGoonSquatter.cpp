#include "BossGoonSquatter.h"

#include "BossGoonSquatterInfo.h"

namespace Vrn {

BossGoonSquatter::BossGoonSquatter(std::shared_ptr<ZOActorInfo> info) : GoonSquatter(std::move(info))
{
    if (const auto* record = dynamic_cast<const BossGoonSquatterInfo*>(getInfo()); record && record->hasLifetime())
        m_remainingLifetime = record->lifetime();
}

bool BossGoonSquatter::hasLifetime() const
{
    const auto* record = dynamic_cast<const BossGoonSquatterInfo*>(getInfo());
    return record && record->hasLifetime();
}

}  // namespace Vrn
