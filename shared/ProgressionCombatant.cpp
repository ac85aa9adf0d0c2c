#include "ProgressionCombatant.h"

#include <algorithm>
#include <sstream>

#include "BattlePotion.h"
#include "CharacterLevelProgress.h"
#include "LootItem.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "CombatantPower.h"
#include "CombatantPowerSetInfo.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityInfo.h"
#include "ProgressionCombatantInfo.h"
#include "ProgressionCombatantLevel.h"
#include "ProgressionCombatantLevelProgress.h"
#include "XPExchangeItem.h"
#include "XPExchangeRateClass.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "combat/CombatStats.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "save/SaveChain.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

ProgressionCombatantInfo* progressionRecord(const std::shared_ptr<ZOActorInfo>& info)
{
    auto* record = dynamic_cast<ProgressionCombatantInfo*>(info.get());
    if (!record)
        VRN_FAIL("ProgressionCombatant made from a record that is not a progression record: %s",
                 info ? info->characterId().c_str() : "(none)");
    return record;
}

}  // namespace

ProgressionCombatant::ProgressionCombatant(std::shared_ptr<ZOActorInfo> info)
    : Combatant(info), m_pcInfo(progressionRecord(info))
{
    if (!m_pcInfo->defaultSkinId().empty()) setSkin(CharacterSkinFactory::instance().getConfig(m_pcInfo->defaultSkinId()));
    m_levelProgress = std::make_unique<ProgressionCombatantLevelProgress>(*this, m_pcInfo->levelSetId, 1, 0);
    if (m_pcInfo->rankLevelSetId.empty())
        VRN_FAIL("ProgressionCombatant %s has no rank level set.", getId().c_str());
    m_rankProgress = std::make_unique<CharacterLevelProgress>(m_pcInfo->rankLevelSetId);
    m_rankProgress->setLevel(1);
    setRarity(1);
}

ProgressionCombatant::~ProgressionCombatant() = default;

// Records and progress

ProgressionCombatantInfo& ProgressionCombatant::getPCInfo() const
{
    if (!m_pcInfo) VRN_FAIL("ProgressionCombatant::getPCInfo() but combatant has null pcInfo. %s.", getId().c_str());
    return *m_pcInfo;
}

const ProgressionCombatantLevel& ProgressionCombatant::getLevelInfo() const
{
    if (!m_levelProgress)
        VRN_FAIL("ProgressionCombatant::getLevelInfo() but combatant has null level progress. %s.", getId().c_str());
    const ProgressionCombatantLevel* level =
        ProgressionCombatantLevel::getLevel(getPCInfo().levelSetId, m_levelProgress->level());
    if (!level)
        VRN_FAIL("ProgressionCombatant::getLevelInfo() but combatant has null level progress. %s.", getId().c_str());
    return *level;
}

CombatantRarityInfo& ProgressionCombatant::getRarityInfo()
{
    if (!m_rarity || m_rarity->id().empty())
        VRN_FAIL("ProgressionCombatant::getRarityInfo() but combatant has null rarity. %s.", getId().c_str());
    return *m_rarity->get();
}

XPExchangeRateClass& ProgressionCombatant::getXPClass()
{
    if (getPCInfo().xpClass.id().empty())
        VRN_FAIL("ProgressionCombatant::getXPClass() but combatant has null xp class. %s.", getId().c_str());
    return *getPCInfo().xpClass.get();
}

int32_t ProgressionCombatant::getRank() const
{
    return m_rankProgress->level();
}

int32_t ProgressionCombatant::getMaxRank() const
{
    return m_rankProgress->maxLevel();
}

int32_t ProgressionCombatant::getRarityTier() const
{
    if (!m_rarity) return 0;
    return getPCInfo().tierForRarity(*m_rarity);
}

int32_t ProgressionCombatant::getRarityCount() const
{
    return static_cast<int32_t>(getPCInfo().rarities().size());
}

void ProgressionCombatant::setRarity(int32_t tier)
{
    const auto& ladder = getPCInfo().rarities();
    if (tier < 1 || tier > static_cast<int32_t>(ladder.size()))
        VRN_FAIL("Calling ProgressionCombatant::setRarity on %s with invalid rarityTier, %d", getId().c_str(), tier);
    const std::string previous = m_rarity ? m_rarity->id() : std::string();
    m_rarity = ladder[static_cast<size_t>(tier - 1)];
    const std::string& newId = m_rarity->id();
    auto& table = CombatantPowerTable::instance();
    for (auto rarity : ladder) {
        for (const std::string& setId : rarity.get()->powerSetIds) {
            CombatantPower* first = table.nextTier(setId, nullptr);
            if (!first) continue;
            m_powers.emplace(setId, first);
            const CombatantPowerSetInfo* set = first->set.get();
            if (set->abilityType == Combat::AbilityType::Ultimate) m_ultimateAbilityId = set->abilityId;
        }
        if (rarity.id() == newId) break;
    }
    if (newId != previous) centre().post(CombatantRarityChanged{this});
}

std::string ProgressionCombatant::getDamageType() const
{
    auto& stats = Combat::StatsFactory::instance();
    if (!stats.hasConfig(getId())) return {};
    return stats.getConfig(getId())->m_damageType;
}

int64_t ProgressionCombatant::getStrength() const
{
    auto& stats = Combat::StatsFactory::instance();
    if (!stats.hasConfig(getId())) return 0;
    const Combat::Stats computed(stats.getConfig(getId()), getLevelInfo().level(), getRank(), getRarityTier(),
                                 getAbilities());
    return computed.m_attack;
}

// Powers and abilities

PowerState ProgressionCombatant::getPowerState(const std::string& powerSetId) const
{
    PowerState state;
    state.powerSetId = powerSetId;
    state.powerSet.setId(powerSetId);
    if (const auto it = m_powers.find(powerSetId); it != m_powers.end()) state.current = it->second;
    state.next = CombatantPowerTable::instance().nextTier(powerSetId, state.current);
    state.status = !state.next ? 3 : (state.current ? 2 : 0);
    return state;
}

std::vector<PowerState> ProgressionCombatant::getPowerStates() const
{
    std::vector<PowerState> states;
    for (auto rarity : getPCInfo().rarities())
        for (const std::string& setId : rarity.get()->powerSetIds) states.push_back(getPowerState(setId));
    return states;
}

std::set<Combat::AbilityParam> ProgressionCombatant::getAbilities() const
{
    std::set<Combat::AbilityParam> abilities;
    for (PowerState& state : getPowerStates()) {
        if (!state.current) continue;
        const CombatantPowerSetInfo* set = state.powerSet.get();
        Combat::AbilityParam param(set->abilityType, set->abilityId, state.current->tier);
        const auto existing = abilities.find(param);
        if (existing != abilities.end()) {
            std::ostringstream text;
            text << "{type=" << existing->m_abilityType << ",id=" << existing->m_actionId
                 << ",level=" << existing->m_levelIndex.value_or(0) << "}";
            VRN_CLOG_NAMED("ProgressionCombatant", "Could not add duplicate ability '%s' while this already exists: %s",
                           set->abilityId.c_str(), text.str().c_str());
            continue;
        }
        abilities.insert(std::move(param));
    }
    return abilities;
}

int32_t ProgressionCombatant::countUltimatePowers() const
{
    int32_t count = 0;
    for (const auto& [setId, power] : m_powers)
        if (power->set.get()->abilityType == Combat::AbilityType::Ultimate) ++count;
    return count;
}

// Experience

std::vector<XPExchangeItem> ProgressionCombatant::getXPItems()
{
    ZOPlayer* player = ZOPlayer::local();
    return XPExchangeItem::listFor(getXPClass(), [player](const std::string& lootId) -> int64_t {
        return player ? player->inventoryCount("Loot", lootId) : 0;
    });
}

bool ProgressionCombatant::addXP(int64_t amount)
{
    return m_levelProgress->addXp(amount);
}

// Health

void ProgressionCombatant::setHealthPercent(int32_t health)
{
    m_missingHealth = 100 - std::clamp(health, 0, 100);
}

float ProgressionCombatant::getHealthFraction() const
{
    return static_cast<float>(100 - m_missingHealth) * 0.01f;
}

int64_t ProgressionCombatant::getSecondsToFullHealth() const
{
    const float total = static_cast<float>(m_missingHealth) * static_cast<float>(getPCInfo().regen);
    return static_cast<int64_t>(static_cast<double>(total) - m_recoveryTimer);
}

void ProgressionCombatant::passTime(double seconds)
{
    if (m_missingHealth >= 1) {
        m_recoveryTimer += seconds;
        const auto regen = static_cast<double>(getPCInfo().regen);
        while (m_recoveryTimer > regen && m_missingHealth > 0) {
            --m_missingHealth;
            m_recoveryTimer -= regen;
        }
        if (m_missingHealth == 0) {
            m_recoveryTimer = 0;
            centre().post(CombatantRecoveredNote{this});
        }
    }
    Combatant::passTime(seconds);
}

void ProgressionCombatant::healCharacter(const BattlePotion& potion)
{
    ZOPlayer* player = ZOPlayer::local();
    if (!player || !potion.lootItem || !player->removeInventory("Loot", potion.lootItem->lootId, 1).ok) return;
    const float healed = static_cast<float>(m_missingHealth) + potion.healPercentage * -100.0f;
    m_missingHealth = std::max(0, static_cast<int32_t>(healed));
    if (m_missingHealth == 0) centre().post(CombatantRecoveredNote{this});

    ZOTrackingInfo event;
    event.m_name = "healCharacter";
    event.m_quantity = static_cast<int32_t>(potion.healPercentage);
    event.m_object = getId();
    event.m_taxonomy[1] = potion.id;
    event.m_taxonomy[3] = std::to_string(100 - m_missingHealth);
    ZOTracking::instance().trackEvent(event);
}

// Presentation

bool ProgressionCombatant::isShown()
{
    if (!m_shown) m_shown = getPCInfo().showPredicate.evaluate();
    return m_shown;
}

void ProgressionCombatant::setHeroManagementViewed(bool viewed)
{
    m_heroManagementViewed = viewed;
    if (viewed) centre().post(CombatantHeroManagementViewedNote{this});
}

const std::string& ProgressionCombatant::getCombatPortrait() const
{
    return getPCInfo().combatPortrait();
}

std::string ProgressionCombatant::getPortrait() const
{
    const CharacterSkinInfo* skin = getSkin();
    if (skin && !skin->actionPortrait().empty()) return skin->actionPortrait();
    return getCombatPortrait();
}

std::string ProgressionCombatant::skinCharacterId() const
{
    return getPCInfo().skinCharacterId();
}

std::string ProgressionCombatant::characterId() const
{
    return getPCInfo().characterId();
}

// Saving

void ProgressionCombatant::saveValues(KestrinMessages::Entity* msg) const
{
    Combatant::saveValues(msg);
    auto& record = SaveChain::actorKind(*msg, KestrinMessages::progression_combatant);
    record.set_rarity_tier(getRarityTier());
    record.set_level(m_levelProgress->level());
    record.set_rank(getRank());
    record.clear_power_tiers();
    for (const auto& [setId, power] : m_powers) {
        auto* entry = record.add_power_tiers();
        entry->set_key(setId);
        entry->set_value(power->tier);
    }
    record.set_xp(m_levelProgress->xp());
    if (m_missingHealth > 0) record.set_health_deficit_percent(m_missingHealth);
    else record.clear_health_deficit_percent();
    if (m_recoveryTimer > 0) record.set_recovery_seconds(m_recoveryTimer);
    else record.clear_recovery_seconds();
    record.set_viewed_in_hero_management(m_heroManagementViewed);
    record.set_active_ultimate_id(m_ultimateAbilityId);
}

void ProgressionCombatant::loadValues(const KestrinMessages::Entity& msg)
{
    Combatant::loadValues(msg);
    const auto& record = SaveChain::actorKind(msg, KestrinMessages::progression_combatant);
    setRarity(record.rarity_tier());
    m_levelProgress = std::make_unique<ProgressionCombatantLevelProgress>(*this, getPCInfo().levelSetId,
                                                                         record.level(), record.xp());
    // A saved rank never lowers the rank.
    if (getRank() < record.rank()) m_rankProgress->setLevel(record.rank());
    m_powers.clear();
    auto& table = CombatantPowerTable::instance();
    for (const auto& entry : record.power_tiers()) {
        CombatantPower* tier = table.getTier(entry.key(), entry.value());
        if (!tier)
            VRN_FAIL("Combatant '%s' with power = '%s' has an out of bounds level = %d", getId().c_str(),
                     entry.key().c_str(), entry.value());
        m_powers.emplace(entry.key(), tier);
    }
    m_missingHealth = record.has_health_deficit_percent() ? record.health_deficit_percent() : 0;
    m_recoveryTimer = record.has_recovery_seconds() ? record.recovery_seconds() : 0;
    m_heroManagementViewed = record.viewed_in_hero_management();
    m_ultimateAbilityId = record.active_ultimate_id();
}

void ProgressionCombatant::refreshBattleModifiers()
{
    Combatant::refreshBattleModifiers();
}

}  // namespace Vrn
