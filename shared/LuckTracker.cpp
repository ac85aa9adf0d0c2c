#include "LuckTracker.h"

#include "LootDrop.h"
#include "save/LuckRecord.h"

namespace Vrn {

float LuckTracker::luckFor(const LootDrop& drop)
{
    return m_luck[drop.dropId()];
}

void LuckTracker::addLuck(const LootDrop& drop, float amount)
{
    m_luck[drop.dropId()] += amount;
}

void LuckTracker::spendLuck(const LootDrop& drop, bool clamp)
{
    const auto it = m_luck.find(drop.dropId());
    if (it == m_luck.end()) return;
    it->second -= 100.0f;
    if (clamp && !(it->second > 0.0f)) it->second = 0.0f;
}

void LuckTracker::load(const KestrinMessages::LuckTracker& message)
{
    LuckRecord::read(message, m_luck);
}

void LuckTracker::save(KestrinMessages::LuckTracker& message) const
{
    LuckRecord::write(m_luck, message);
}

}  // namespace Vrn
