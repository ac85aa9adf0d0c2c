#include "Combatant.h"

#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "BattleBuff.h"
#include "BattleBuffFactory.h"
#include "BattlePerk.h"
#include "BattlePerkFactory.h"
#include "BattlePerkManager.h"
#include "BattlePotion.h"
#include "BattlePredicatedRegenFactory.h"
#include "BattleStatsFactory.h"
#include "CharacterSkinInfo.h"
#include "CombatantInfo.h"
#include "LootItem.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "common/DLog.h"
#include "common/Random.h"
#include "common/Notif/NC.h"
#include "deco/Space.h"
#include "save/ActorRecord.h"
#include "save/SaveChain.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Truncation toward zero that saturates at the ends of the 64-bit range (NaN gives the largest).
int64_t saturatingTruncate(double x)
{
    constexpr double kLimit = 9223372036854775807.0;
    if (!(x < kLimit)) return std::numeric_limits<int64_t>::max();
    if (x <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

// x rounded half away from zero, as a 64-bit integer.
int64_t nearest(float x)
{
    return saturatingTruncate(x >= 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f));
}

// The deficit over the maximum health; 0 when the maximum is not above 0.
float fractionOf(int64_t deficit, int64_t maxHealth)
{
    return maxHealth > 0 ? static_cast<float>(deficit) / static_cast<float>(maxHealth) : 0.0f;
}

// The counting buffs of a stat, in order.
template <class Apply>
void forCountingBuffs(const std::string& stat, const Combatant::BuffList& buffs, bool includePartyBuffs,
                      const std::string& battleClass, Apply apply)
{
    for (const auto& buff : buffs) {
        if (!buff->appliesToClass(battleClass)) continue;
        if (!includePartyBuffs && buff->isPartyWide()) continue;
        if (buff->statAffected() == stat) apply(*buff);
    }
}

}  // namespace

// Construction

Combatant::Combatant(std::shared_ptr<ZOActorInfo> info)
    : ZOActor(info), m_combatantInfo(recordAs<CombatantInfo>(info, "Combatant"))
{
    subscribeNotes();
}

Combatant::Combatant(const std::string& kindName, const sg::Vec2& position) : ZOActor(kindName, position)
{
    subscribeNotes();
}

Combatant::~Combatant()
{
    m_lifetime.release();
    centre().removeTypeHooks(this);
    centre().unsubscribe(this);
}

void Combatant::subscribeNotes()
{
    centre().subscribe<PerkLevelUp>(LifetimeCallback<void(const PerkLevelUp&)>(&Combatant::onPerkLevelUp, *this));
}

void Combatant::onPerkLevelUp(const PerkLevelUp& note)
{
    for (const auto& perk : m_battlePerks) {
        if (perk.get() == note.perk) {
            rebuildBattleBuffs();
            return;
        }
    }
}

bool Combatant::isNPC() const
{
    return m_combatantInfo && m_combatantInfo->isNPC();
}

// Record and battle stats

const BattleStatsInfo* Combatant::battleStats() const
{
    if (m_battleStatsOverride) return m_battleStatsOverride.get();
    if (!m_combatantInfo) return nullptr;
    const std::string& id = m_combatantInfo->battleStatsId();
    auto& table = BattleStatsFactory::instance();
    if (id.empty() || !table.hasConfig(id)) return nullptr;
    return table.getConfig(id);
}

const BattleStatsInfo& Combatant::getBattleStats() const
{
    const BattleStatsInfo* stats = battleStats();
    if (!stats) VRN_FAIL("Calling Combatant::getBattleStats() with an empty m_battleStatsId.");
    return *stats;
}

void Combatant::setBattleStatsOverride(std::shared_ptr<const BattleStatsInfo> stats)
{
    m_battleStatsOverride = std::move(stats);
    rebuildBattleBuffs();
}

const std::string& Combatant::getBattleClass() const
{
    return getBattleStats().battleClass;
}

const CharacterSkinInfo* Combatant::currentSkin() const
{
    return getBaseSkin();
}

BattleChoice Combatant::battleInfo() const
{
    BattleChoice choice;
    choice.combatantId = getId();
    if (const CharacterSkinInfo* skin = getSkin()) choice.skinId = skin->skinId();
    if (m_combatantInfo) {
        choice.battleStatsId = m_combatantInfo->battleStatsId();
        choice.attackPriority = m_combatantInfo->attackPriority();
    }
    return choice;
}

Player* Combatant::getSpaceMember()
{
    if (Space* space = getSpace(); space && space->getOwner()) return space->getOwner();
    return ZOPlayer::local();
}

Combatant::PerkList Combatant::battlePerks() const
{
    PerkList perks;
    if (!m_combatantInfo) return perks;
    for (const std::string& id : m_combatantInfo->battlePerkIds()) perks.push_back(BattlePerkFactory::instance().getShared(id));
    return perks;
}

bool Combatant::hasBattlePerk(const BattlePerk* perk) const
{
    return perk && m_combatantInfo && containsString(m_combatantInfo->battlePerkIds(), perk->id);
}

// Stats

float Combatant::buffed(const char* stat, float base, const std::string& battleClass) const
{
    return applyBattleBuffs(stat, m_battleBuffs, true, battleClass, base);
}

int64_t Combatant::maxHealth(const std::string& battleClass) const
{
    return saturatingTruncate(buffed(BattleStat::kHealth, getBattleStats().health, battleClass));
}

int64_t Combatant::rollAttackDamage(bool critical, bool randomise, const std::string& battleClass, bool powered) const
{
    const BattleStatsInfo& stats = getBattleStats();
    float f = 1;
    if (randomise) {
        const float spread = buffed(BattleStat::kAttackModifier, stats.attackModifier, battleClass);
        f = 1 + randomFloat(-spread, spread);
    }
    f = f * buffed(BattleStat::kAttackVal, stats.attackVal, battleClass);
    if (critical) f = f + f * buffed(BattleStat::kCritModifier, stats.critModifier, battleClass);
    if (powered) f = f * stats.poweredAttackModifier;
    return nearest(f);
}

int64_t Combatant::rollAttackDamageRandomised(bool critical, const std::string& battleClass, bool powered) const
{
    return rollAttackDamage(critical, true, battleClass, powered);
}

int64_t Combatant::defenseValue(const std::string& battleClass) const
{
    return saturatingTruncate(buffed(BattleStat::kDefenseVal, getBattleStats().defenseVal, battleClass));
}

float Combatant::critChance(const std::string& battleClass) const
{
    return buffed(BattleStat::kCritChance, getBattleStats().critChance, battleClass);
}

int32_t Combatant::attackPriority(const std::string& battleClass) const
{
    getBattleStats();
    const int32_t base = m_combatantInfo ? m_combatantInfo->attackPriority() : 0;
    return applyBattleBuffsToInteger(BattleStat::kAttackPriority, base, m_battleBuffs, true, battleClass);
}

// Health

void Combatant::setHealthDeficit(int64_t points)
{
    m_healthDeficit = points;
}

void Combatant::setHealthDeficitFraction(float fraction)
{
    setHealthDeficit(nearest(static_cast<float>(maxHealth(std::string())) * fraction));
}

float Combatant::healthDeficitFraction() const
{
    return fractionOf(m_healthDeficit, maxHealth(std::string()));
}

int64_t Combatant::currentHealth() const
{
    const int64_t max = maxHealth(std::string());
    const int64_t health = max - m_healthDeficit;
    return health < 0 ? 0 : health > max ? max : health;
}

bool Combatant::isAlive() const
{
    return m_healthDeficit < maxHealth(std::string());
}

void Combatant::healingStatus(float& healthFraction, int64_t& secondsToFull) const
{
    const float deficit = fractionOf(m_healthDeficit, maxHealth(std::string()));
    healthFraction = 1.0f - deficit;
    secondsToFull = saturatingTruncate(static_cast<double>(m_healSecsPerPercent) * (static_cast<double>(deficit) * 100.0) -
                                       m_healTimer);
}

void Combatant::healCharacter(const BattlePotion& potion, const Combatant* opponent)
{
    ZOPlayer* player = ZOPlayer::local();
    if (!player->removeInventory("Loot", potion.lootItem->lootId, 1).ok) return;
    const float base = getBattleStats().health;
    const auto perkHealth = static_cast<int32_t>(
        std::floor(applyPerkBuffs(BattlePerkManager::of(player), BattleStat::kHealth, battlePerks(), false, base)));
    const auto healthBefore = static_cast<float>(perkHealth - m_healthDeficit);
    const float fraction = std::max(healthDeficitFraction() - potion.healPercentage, 0.0f);
    setHealthDeficitFraction(fraction);
    if (m_healthDeficit <= 0) centre().post(CharacterHealedNote{this});

    ZOTrackingInfo event;
    event.m_name = "healCharacter";
    event.m_quantity = static_cast<int32_t>(potion.healPercentage);
    event.m_object = getId();
    event.m_taxonomy = {opponent ? opponent->getId() : std::string(), potion.id, floatToString(healthBefore),
                        floatToString(base), std::string(), std::string()};
    ZOTracking::instance().trackEvent(event);
}

// Buffs

void Combatant::addBattleBuff(std::shared_ptr<BattleBuff> buff)
{
    m_battleBuffs.push_back(std::move(buff));
}

Combatant::BuffList Combatant::rebuildBattleBuffs()
{
    const BattleStatsInfo* stats = battleStats();
    if (!stats) return {};
    while (!m_battleBuffs.empty()) m_battleBuffs.pop_back();
    m_battlePerks = battlePerks();
    BuffList party;
    if (!isNPC()) {
        for (auto& buff : BattlePerkManager::of(getSpaceMember()).buffsForPerks(m_battlePerks)) {
            if (buff->isPartyWide()) party.push_back(std::move(buff));
            else m_battleBuffs.push_back(std::move(buff));
        }
    }
    for (const std::string& id : stats->classBuff)
        m_battleBuffs.push_back(std::make_shared<BattleBuff>(BattleBuffFactory::instance().getShared(id)));
    return party;
}

void Combatant::refreshPerkBuffs()
{
    rebuildBattleBuffs();
}

void Combatant::refreshBattleModifiers()
{
    rebuildBattleBuffs();
    refreshRegenRules();
    if (m_pendingDeficitFraction) {
        const float fraction = *m_pendingDeficitFraction;
        m_pendingDeficitFraction.reset();
        if (fraction > 0) m_healthDeficit = nearest(fraction * static_cast<float>(maxHealth(std::string())));
    }
}

std::vector<const BattleBuff*> Combatant::classBuffs() const
{
    const std::vector<std::string>& ids = getBattleStats().classBuff;
    std::vector<const BattleBuff*> buffs;
    for (const auto& buff : m_battleBuffs)
        if (containsString(ids, buff->info().id)) buffs.push_back(buff.get());
    return buffs;
}

bool Combatant::hasClassAdvantage(const std::string& stat, const std::string& battleClass) const
{
    for (const BattleBuff* buff : classBuffs())
        if (buff->raisesStat(stat, battleClass)) return true;
    return false;
}

int32_t Combatant::classMatchup(const std::string& stat, const std::string& battleClass) const
{
    for (const BattleBuff* buff : classBuffs()) {
        if (buff->raisesStat(stat, battleClass)) return 2;
        if (buff->lowersStat(stat, battleClass)) return 0;
    }
    return 1;
}

// Regeneration

void Combatant::refreshRegenRules()
{
    rebuildRegenRules();
    selectRegenRule(m_regenRules);
    watchRegenNotes();
}

void Combatant::rebuildRegenRules()
{
    m_regenRules.clear();
    auto& table = BattlePredicatedRegenFactory::instance();
    if (const BattleStatsInfo* stats = battleStats())
        for (const std::string& id : stats->predicatedRegenId) m_regenRules.push_back(table.getShared(id));
    const RuleList& global = table.global();
    m_regenRules.insert(m_regenRules.end(), global.begin(), global.end());
}

void Combatant::selectRegenRule(const RuleList& rules)
{
    for (const auto& rule : rules) {
        if (rule->predicate.evaluate()) {
            m_regenOverride = rule->healSecsPerPercent;
            return;
        }
    }
}

void Combatant::watchRegenNotes()
{
    centre().removeTypeHooks(this);
    std::set<std::string> names;
    for (const auto& rule : m_regenRules) names.insert(rule->message.begin(), rule->message.end());
    if (!names.empty())
        centre().addTypeHook(names, Notif::NC<Notif::Generic>::TypeHookCallback(&Combatant::onRegenNote, *this));
}

void Combatant::onRegenNote(const std::string& noteType)
{
    RuleList listing;
    for (const auto& rule : m_regenRules)
        if (containsString(rule->message, noteType)) listing.push_back(rule);
    selectRegenRule(listing);
}

// Frame step

void Combatant::passTime(double dt)
{
    ZOActor::passTime(dt);
    const BattleStatsInfo* stats = battleStats();
    if (!stats || m_healthDeficit < 1) return;
    const float rate = m_regenOverride.value_or(stats->healSecsPerPercent);
    m_healSecsPerPercent = rate;
    const int64_t max = maxHealth(std::string());
    if (max <= 0) return;
    const double secondsPerPoint = static_cast<double>(rate) / (static_cast<double>(max) * 0.01);
    m_healTimer += dt;
    while (m_healTimer > secondsPerPoint) {
        --m_healthDeficit;
        m_healTimer -= secondsPerPoint;
        if (m_healthDeficit == 0) {
            m_healTimer = 0;
            centre().post(CharacterHealedNote{this});
            break;
        }
    }
}

// Saving

void Combatant::saveValues(KestrinMessages::Entity* msg) const
{
    ZOActor::saveValues(msg);
    KestrinMessages::ZOActor& actor = SaveChain::actor(*msg);
    if (!battleStats()) return;
    actor.set_health_deficit_fraction(healthDeficitFraction());
    actor.set_regen_elapsed(m_healTimer);
}

void Combatant::loadValues(const KestrinMessages::Entity& msg)
{
    ZOActor::loadValues(msg);
    const ActorRecord::Load load = ActorRecord::read(msg);
    if (load.healthDeficitFraction) {
        if (isNPC()) m_healthDeficit = nearest(*load.healthDeficitFraction * static_cast<float>(maxHealth(std::string())));
        else m_pendingDeficitFraction = load.healthDeficitFraction;
    }
    if (load.regenElapsed) m_healTimer = *load.regenElapsed;
}

// Free functions

float applyBattleBuffs(const std::string& stat, const Combatant::BuffList& buffs, bool includePartyBuffs,
                       const std::string& battleClass, float value)
{
    forCountingBuffs(stat, buffs, includePartyBuffs, battleClass, [&](const BattleBuff& buff) {
        value = (value + buff.getAdditiveModifier()) * buff.getMultiplicativeModifier();
    });
    return value;
}

int32_t applyBattleBuffsToInteger(const std::string& stat, int32_t value, const Combatant::BuffList& buffs,
                                  bool includePartyBuffs, const std::string& battleClass)
{
    forCountingBuffs(stat, buffs, includePartyBuffs, battleClass, [&](const BattleBuff& buff) {
        value = static_cast<int32_t>(static_cast<float>(value) + buff.getAdditiveModifier());
        value = static_cast<int32_t>(buff.getMultiplicativeModifier() * static_cast<float>(value));
    });
    return value;
}

float applyPerkBuffs(const BattlePerkManager& perkManager, const std::string& stat, const Combatant::PerkList& perks,
                     bool includePartyBuffs, float value)
{
    return applyBattleBuffs(stat, perkManager.buffsForPerks(perks), includePartyBuffs, std::string(), value);
}

std::string floatToString(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

bool containsString(const std::vector<std::string>& list, const std::string& text)
{
    for (const std::string& entry : list)
        if (entry == text) return true;
    return false;
}

}  // namespace Vrn
