#include "LootDrop.h"

#include "LootFactory.h"
#include "LuckTracker.h"
#include "RewardInfoFactory.h"
#include "ValueMappingFactory.h"
#include "ZOPlayerServices.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

LootDrop::LootDrop() : m_predicate(Predicate::alwaysTrue) {}

void LootDrop::initFromJson(const JsonMap& record)
{
    m_dropId = record.getString("dropId");
    m_rewardId = record.getString("rewardId");
    m_probability = record.getFloatOr("probability", m_probability);
    const std::string& token = record.getString(std::string(LocalDataManager::kLocalPrefix) + "rarityToken");
    m_rarityToken = token.empty() ? record.getString("rarityToken") : LocalDataManager::getInstance().localize(token);
    m_onlyIfNeeded = record.getBoolOr("onlyIfNeeded", m_onlyIfNeeded);
    m_predicate = jsonGetStringOr(record, "predicate", Predicate::alwaysTrue);
    m_probabilityFunc = record.getString("probabilityFunc");
    m_clampProbability = record.getBoolOr("clampProbability", m_clampProbability);
}

bool LootDrop::isEligible() const
{
    if (m_probability <= 0.0f) return false;
    if (!m_predicate.evaluate()) return false;
    if (!m_onlyIfNeeded) return true;
    if (m_rewardId.empty()) return false;  // no reward, no loot to need
    ZOPlayerServices& player = ZOPlayerServices::requireLocal();
    for (const auto& [lootId, count] : getReward()->loot)
        if (player.isLootNeeded(lootId)) return true;
    return false;
}

float LootDrop::effectiveProbability() const
{
    if (!usesLuck()) return m_probability;
    const float luck = ZOPlayerServices::requireLocal().luckTracker().luckFor(*this);
    return m_probability * ValueMappingFactory::instance().getConfig(m_probabilityFunc)->evaluate(luck);
}

void LootDrop::recordHit() const
{
    if (usesLuck()) ZOPlayerServices::requireLocal().luckTracker().spendLuck(*this, m_clampProbability);
}

void LootDrop::recordMiss(float amount) const
{
    if (usesLuck()) ZOPlayerServices::requireLocal().luckTracker().addLuck(*this, amount);
}

const RewardInfo* LootDrop::getReward() const
{
    return RewardInfoFactory::instance().getConfig(m_rewardId);
}

bool LootDrop::hasLootMatching(const std::string& text) const
{
    LootFactory& items = LootFactory::instance();
    for (const auto& [lootId, count] : getReward()->loot)
        if (items.hasConfig(lootId) && items.getConfig(lootId)->matchesLootId(text)) return true;
    return false;
}

}  // namespace Vrn
