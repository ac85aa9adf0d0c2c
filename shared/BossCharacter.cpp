#include "BossCharacter.h"

#include <algorithm>

#include "Squatter.h"

namespace Vrn {

void BossCharacter::applyDamageFraction(float fraction)
{
    m_healthFraction = std::max(0.0f, m_healthFraction - fraction);
}

bool BossCharacter::isGone() const
{
    if (!m_hasLeft) return false;
    return std::all_of(m_posse.begin(), m_posse.end(),
                       [](const std::shared_ptr<Squatter>& guard) { return !guard || guard->isRemoved(); });
}

}  // namespace Vrn
