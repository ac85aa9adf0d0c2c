// The perk manager's read-only questions: the buff a perk gives at a level, a hero's stat with it,
// how a modifier is written, and what the next level still costs.

#include <cmath>

#include "BattleBuff.h"
#include "BattleBuffFactory.h"
#include "BattlePerk.h"
#include "BattlePerkLevel.h"
#include "BattlePerkManager.h"
#include "BattleStatsInfo.h"
#include "Campus.h"
#include "Combatant.h"
#include "Price.h"
#include "PriceUtils.h"
#include "ZOPlayer.h"
#include "common/StringUtils.h"
#include "model/Wallet.h"

namespace Vrn {

namespace {

float statValue(const BattleStatsInfo& stats, const std::string& stat)
{
    if (stat == BattleStat::kHealth) return stats.health;
    if (stat == BattleStat::kAttackVal) return stats.attackVal;
    if (stat == BattleStat::kAttackModifier) return stats.attackModifier;
    if (stat == BattleStat::kDefenseVal) return stats.defenseVal;
    if (stat == BattleStat::kCritChance) return stats.critChance;
    if (stat == BattleStat::kCritModifier) return stats.critModifier;
    return 0.0f;
}

}  // namespace

std::shared_ptr<BattleBuff> BattlePerkManager::getPerkBuff(const BattlePerk& perk, bool nextLevel) const
{
    if (perk.buffId.empty()) return nullptr;
    std::shared_ptr<const BattleBuffInfo> info = BattleBuffFactory::instance().getShared(perk.buffId);
    const BattlePerkLevel* level = nextLevel ? getNextLevel(perk) : getCurrentLevel(perk);
    std::optional<float> additive;
    std::optional<float> multiplicative;
    if (level && perk.isUnlocked()) {
        if (level->hasAdditiveModifier()) additive = level->additiveModifier;
        if (level->hasMultiplicativeModifier()) multiplicative = level->multiplicativeModifier;
    }
    return std::make_shared<BattleBuff>(std::move(info), additive, multiplicative);
}

std::vector<std::shared_ptr<BattleBuff>> BattlePerkManager::getPerkBuffs(const PerkList& perks) const
{
    std::vector<std::shared_ptr<BattleBuff>> buffs;
    for (const auto& perk : perks) {
        if (!perk) continue;
        if (auto buff = getPerkBuff(*perk, false)) buffs.push_back(std::move(buff));
    }
    return buffs;
}

std::pair<PerkModifierKind, float> BattlePerkManager::getPerkBuffValue(const BattlePerk& perk, bool nextLevel) const
{
    // Only the level's own values count: the same test getPerkBuff makes for its overrides.
    const BattlePerkLevel* level = nextLevel ? getNextLevel(perk) : getCurrentLevel(perk);
    if (perk.buffId.empty() || !level || !perk.isUnlocked()) return {PerkModifierKind::Additive, 0.0f};
    if (level->hasAdditiveModifier()) return {PerkModifierKind::Additive, level->additiveModifier};
    if (level->hasMultiplicativeModifier()) return {PerkModifierKind::Multiplicative, level->multiplicativeModifier};
    return {PerkModifierKind::Additive, 0.0f};
}

float BattlePerkManager::getStatWithPerk(const Combatant& hero, const BattlePerk& perk, bool nextLevel) const
{
    std::shared_ptr<BattleBuff> buff = getPerkBuff(perk, nextLevel);
    const BattleStatsInfo* stats = hero.battleStats();
    if (!buff || !stats) return 0.0f;
    const float base = statValue(*stats, buff->statAffected());
    return applyBattleBuffs(buff->statAffected(), {buff}, true, std::string(), base);
}

std::string BattlePerkManager::formatModifier(PerkModifierKind kind, float value)
{
    if (kind == PerkModifierKind::Multiplicative)
        return StringUtils::format("%0.1f%s", static_cast<double>(value * 100.0f - 100.0f), "%");
    return StringUtils::format("%0.1f%s", static_cast<double>(value), "");
}

float BattlePerkManager::modifierDelta(PerkModifierKind kind, float a, float b)
{
    const float d = a - b;
    return kind == PerkModifierKind::Multiplicative ? d + 1.0f : d;
}

std::map<std::string, int64_t> BattlePerkManager::getMissingLoot(const BattlePerk& perk) const
{
    std::map<std::string, int64_t> missing;
    const BattlePerkLevel* next = getNextLevel(perk);
    if (!next || !next->levelUpPrice) return missing;
    ZOPlayer* player = ZOPlayer::local();
    for (const auto& [lootId, count] : next->levelUpPrice->lootCounts()) {
        const int64_t owned = player->numMaterials(lootId);
        if (owned < count) missing[lootId] = count - owned;
    }
    return missing;
}

std::map<std::string, int64_t> BattlePerkManager::getMissingCurrencies(const BattlePerk& perk) const
{
    std::map<std::string, int64_t> missing;
    const BattlePerkLevel* next = getNextLevel(perk);
    if (!next || !next->levelUpPrice) return missing;
    const WalletPrice& amounts = next->levelUpPrice->getWalletPrice();
    const WalletPrice balance = ZOPlayer::local()->getWallet().getBalance();
    for (const std::string& type : amounts.getNonZeroTypes()) {
        const int64_t amount = amounts.getAmount(type);
        // A premium-only perk's premium always counts as missing.
        if (perk.isPremiumOnly && type == "premium") {
            missing[type] = amount;
            continue;
        }
        const int64_t lacking = amount - balance.getAmount(type);
        if (lacking > 0) missing[type] = lacking;
    }
    return missing;
}

bool BattlePerkManager::canAffordLevelUp(const BattlePerk& perk) const
{
    return getMissingLoot(perk).empty() && getMissingCurrencies(perk).empty();
}

int64_t BattlePerkManager::getBuyoutPremiumCost(const BattlePerk& perk, bool includeLevelPrice) const
{
    const BattlePerkLevel* next = getNextLevel(perk);
    if (!next) return 0;
    const MaterialProgress progress = getMaterialProgress(perk);
    Price price;
    std::map<std::string, int64_t> shortfall;
    int64_t currencyPremium = 0;
    if (includeLevelPrice && next->levelUpPrice) {
        price = *next->levelUpPrice;
        shortfall = getMissingLoot(perk);
        WalletPrice missing;
        for (const auto& [type, amount] : getMissingCurrencies(perk)) missing.setAmount(type, amount, false);
        currencyPremium = walletPremiumEquivalent(missing);
    }
    if (progress.required - progress.owned > 0) {
        price.addLoot(perk.materialIdRequired, progress.required, next->buyoutPremium, true);
        shortfall[perk.materialIdRequired] = progress.required - progress.owned;
    }
    return currencyPremium + price.getLootShortfallCost(shortfall);
}

int64_t BattlePerkManager::getRemainingMaterialNeed(const BattlePerk& perk, const std::string& lootId) const
{
    if (lootId != perk.materialIdRequired && lootId != "genericPerkLoot") return 0;
    const BattlePerkLevel* current = getCurrentLevel(perk);
    const int32_t currentLevel = current ? current->level : 0;
    int64_t need = 0;
    for (const auto& level : getLevelSet(perk))
        if (level->level > currentLevel) need += level->materialCountRequired;
    return need;
}

std::vector<std::shared_ptr<Combatant>> BattlePerkManager::getCombatantsWithPerk(const BattlePerk& perk) const
{
    std::vector<std::shared_ptr<Combatant>> heroes;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    Campus* campus = player ? player->currentCampusOrNull() : nullptr;
    if (!campus) return heroes;
    for (const std::shared_ptr<ZOActor>& actor : campus->allActors()) {
        auto combatant = std::dynamic_pointer_cast<Combatant>(actor);
        if (!combatant) continue;
        for (const auto& own : combatant->battlePerks()) {
            if (own.get() == &perk) {
                heroes.push_back(combatant);
                break;
            }
        }
    }
    return heroes;
}

}  // namespace Vrn
