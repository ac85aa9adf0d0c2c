#include "LootDropper.h"

#include "LootDropFactory.h"
#include "Reward.h"

namespace Vrn {

LootDropper::LootDropper(const KestrinMessages::MaterialDropper& saved)
{
    load(saved);
}

void LootDropper::addDrop(Reward& reward, const LootDrop& drop)
{
    reward.addLootDrop(drop);
}

void LootDropper::rollDrops(const std::vector<std::string>& dropIds, Reward& reward)
{
    LootDropFactory& drops = LootDropFactory::instance();
    for (const std::string& id : dropIds) {
        const LootDrop& drop = *drops.getConfig(id);
        if (!drop.isEligible()) continue;
        if (roll() <= drop.effectiveProbability()) {
            addDrop(reward, drop);
            drop.recordHit();
        } else {
            drop.recordMiss(drop.getProbability());
        }
    }
}

const LootDrop* LootDropper::pickDrop(const std::vector<std::string>& dropIds)
{
    LootDropFactory& drops = LootDropFactory::instance();
    std::vector<const LootDrop*> eligible;
    std::vector<float> weights;
    float effectiveSum = 0.0f;
    float baseSum = 0.0f;
    for (const std::string& id : dropIds) {
        const LootDrop* drop = drops.getConfig(id);
        if (!drop->isEligible()) continue;
        eligible.push_back(drop);
        weights.push_back(drop->effectiveProbability());
        effectiveSum += weights.back();
        baseSum += drop->getProbability();
    }
    if (eligible.empty()) return nullptr;

    float target = effectiveSum * (roll() / 100.0f);
    const LootDrop* chosen = nullptr;
    for (std::size_t i = 0; i < eligible.size(); ++i) {
        if (!chosen && target < weights[i]) {
            chosen = eligible[i];
            chosen->recordHit();
        } else {
            eligible[i]->recordMiss(eligible[i]->getProbability() / baseSum * 100.0f);
            target -= weights[i];
        }
    }
    return chosen;
}

void LootDropper::dropOne(const std::vector<std::string>& dropIds, Reward& reward)
{
    if (const LootDrop* drop = pickDrop(dropIds)) addDrop(reward, *drop);
}

}  // namespace Vrn
