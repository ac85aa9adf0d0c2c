#include "CombatantCollection.h"

#include <algorithm>

#include "Campus.h"
#include "Character.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevelProgress.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "Entity.pb.h"
#include "Price.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantInfo.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevelProgress.h"
#include "Torvik.pb.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "combat/CombatRosterHero.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

namespace {

std::string joinToString(const std::vector<std::string>& items, const char* delimiter, const char* prefix,
                         const char* suffix)
{
    std::string text = prefix;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += delimiter;
        text += items[i];
    }
    return text + suffix;
}

}  // namespace

// The combat rules' view of one hero: its level, rank and rarity widened to 64 bits.
class CombatantCollection::HeroView : public Combat::RosterHero {
public:
    explicit HeroView(ProgressionCombatant& hero) : m_hero(hero) {}

    const std::string& getId() const override { return m_hero.getId(); }
    std::string getModelId() const override
    {
        const CharacterSkinInfo* skin = m_hero.getSkin();
        return skin ? skin->modelId() : std::string();
    }
    std::string getPortrait() const override { return m_hero.getPortrait(); }
    std::string getSelectedUltimate() const override { return m_hero.getUltimateAbilityId(); }
    int64_t getLevel() const override { return m_hero.getLevelProgress().level(); }
    int64_t getRank() const override { return m_hero.getRank(); }
    int64_t getRarityTier() const override { return m_hero.getRarityTier(); }
    std::set<Combat::AbilityParam> getAbilities() const override { return m_hero.getAbilities(); }

private:
    ProgressionCombatant& m_hero;
};

CombatantCollection::CombatantCollection() = default;
CombatantCollection::~CombatantCollection() = default;

// --- Saving and loading ----------------------------------------------------------------------

void CombatantCollection::saveValues(KestrinMessages::CombatantCollection& message) const
{
    auto owned = m_combatants.begin();
    auto kept = m_keptEntities.begin();
    // Both maps are in id order; their ids never meet (a kept hero is not owned).
    while (owned != m_combatants.end() || kept != m_keptEntities.end()) {
        const bool takeOwned =
            kept == m_keptEntities.end() || (owned != m_combatants.end() && owned->first < kept->first);
        if (takeOwned) {
            owned->second->saveValues(message.add_combatants());
            ++owned;
        } else {
            message.add_combatants()->CopyFrom(*kept->second);
            ++kept;
        }
    }
    for (const auto& [id, price] : m_pendingRecruitments) {
        KestrinMessages::Str_Str& pair = *message.add_pending_recruitments();
        pair.set_key(id);
        pair.set_value(price.toJsonString());
    }
}

void CombatantCollection::loadValues(const KestrinMessages::CombatantCollection& message)
{
    auto& table = ProgressionCombatantInfoFactory::instance();
    m_keptEntities.clear();
    for (const KestrinMessages::Entity& entity : message.combatants()) {
        const std::string& id = entity.id();
        if (!table.hasConfig(id)) {
            VRN_CLOG_NAMED("CombatantCollection", "Saved combatant '%s' has no config; kept unloaded.", id.c_str());
            auto& kept = m_keptEntities[id];
            if (!kept) kept = std::make_unique<KestrinMessages::Entity>();
            kept->CopyFrom(entity);
            continue;
        }
        addCombatant(id, false)->loadValues(entity);
    }

    std::map<std::string, LazyObject<PriceFactory>> prices;
    for (const std::string& id : table.getIds()) {
        if (m_combatants.count(id)) continue;
        if (std::optional<std::string> priceId = recruitPriceIdFor(id)) prices.emplace(id, LazyObject<PriceFactory>(*priceId));
    }
    m_recruitPrices = std::move(prices);

    std::map<std::string, JsonMap> pending;
    for (const KestrinMessages::Str_Str& pair : message.pending_recruitments())
        if (!pending.count(pair.key())) pending.emplace(pair.key(), JsonMap(pair.value()));
    m_pendingRecruitments = std::move(pending);
    m_unpaidAfterLoad.clear();
}

void CombatantCollection::onPlayerLoaded()
{
    std::vector<std::string> ids;
    for (const auto& entry : m_pendingRecruitments) ids.push_back(entry.first);
    payPending(ids);
}

void CombatantCollection::payPending(const std::vector<std::string>& ids)
{
    if (ids.empty()) return;
    Price total;
    for (const std::string& id : ids) {
        Price price;
        price.initFromJson(m_pendingRecruitments.at(id));
        total += price;
    }
    const std::string listed = joinToString(ids, ",", "[", "]");
    ZOPlayer* player = ZOPlayer::local();
    // A recruitment the player cannot pay now stays pending instead of stopping the load.
    if (!player->evaluatePrice(total).success) {
        VRN_CLOG_NAMED("CombatantCollection", "Could not afford pending combatant(s) = %s", listed.c_str());
        m_unpaidAfterLoad.insert(ids.begin(), ids.end());
        return;
    }
    // The player can pay: the purchase completes, and unlocks the heroes, before attemptBuy returns.
    player->attemptBuy(&total, "pending_hero_recruitment", ZOTrackingInfo(),
                       [this, ids](bool success) {
                           if (!success) return;
                           for (const std::string& id : ids) unlockCombatant(id, 1, true);
                       },
                       nullptr);
    bool left = false;
    for (const std::string& id : ids) {
        if (!m_pendingRecruitments.count(id)) continue;
        m_unpaidAfterLoad.insert(id);
        left = true;
    }
    if (left) VRN_CLOG_NAMED("CombatantCollection", "Pending combatants is not empty.");
}

void CombatantCollection::passTime(float seconds)
{
    for (auto& entry : m_combatants) entry.second->passTime(static_cast<double>(seconds));
}

// --- Lookups ---------------------------------------------------------------------------------

ProgressionCombatant* CombatantCollection::makeCombatant(const std::string& combatantId, CombatantMap& into)
{
    auto combatant =
        std::make_shared<ProgressionCombatant>(ProgressionCombatantInfoFactory::instance().getShared(combatantId));
    ProgressionCombatant* raw = combatant.get();
    into[combatantId] = std::move(combatant);
    return raw;
}

ProgressionCombatant* CombatantCollection::getCombatant(const std::string& combatantId)
{
    if (auto it = m_combatants.find(combatantId); it != m_combatants.end()) return it->second.get();
    if (auto it = m_unownedCombatants.find(combatantId); it != m_unownedCombatants.end()) return it->second.get();
    if (!m_recruitPrices.count(combatantId)) {
        if (std::optional<std::string> priceId = recruitPriceIdFor(combatantId))
            m_recruitPrices.emplace(combatantId, LazyObject<PriceFactory>(*priceId));
    }
    return makeCombatant(combatantId, m_unownedCombatants);
}

ProgressionCombatant* CombatantCollection::getOwnedCombatant(const std::string& combatantId) const
{
    const auto it = m_combatants.find(combatantId);
    return it == m_combatants.end() ? nullptr : it->second.get();
}

int32_t CombatantCollection::rarityTierOf(const std::string& combatantId)
{
    return getCombatant(combatantId)->getRarityTier();
}

ProgressionCombatant* CombatantCollection::getCombatantForSkin(const std::string& skinId)
{
    const std::string heroId = ProgressionCombatantInfoFactory::instance().combatantForSkin(skinId);
    if (heroId.empty()) return nullptr;
    return getCombatant(heroId);
}

ProgressionCombatant* CombatantCollection::getCombatantForCharacter(const std::string& characterId)
{
    const ZOActorInfo* info = CharacterInfoFactory::instance().getConfig(characterId);
    return getCombatantForSkin(info->defaultSkinId());
}

Combat::RosterHero& CombatantCollection::rosterHero(const std::string& combatantId)
{
    // One view per combatant, kept while the collection lives: a hero that became owned gets a
    // new view and the old one stays valid for whoever still holds it.
    ProgressionCombatant* hero = getCombatant(combatantId);
    std::unique_ptr<HeroView>& view = m_heroViews[hero];
    if (!view) view = std::make_unique<HeroView>(*hero);
    return *view;
}

// --- Ownership -------------------------------------------------------------------------------

ProgressionCombatant* CombatantCollection::addCombatant(const std::string& combatantId, bool notifyCampus)
{
    ProgressionCombatant* combatant = getOwnedCombatant(combatantId);
    if (!combatant) {
        combatant = makeCombatant(combatantId, m_combatants);
        m_keptEntities.erase(combatantId);
        if (notifyCampus && ZOPlayer::hasLocal()) giveCampusCharacter(*combatant);
    }
    m_recruitPrices.erase(combatantId);
    m_pendingRecruitments.erase(combatantId);
    m_unpaidAfterLoad.erase(combatantId);
    return combatant;
}

void CombatantCollection::giveCampusCharacter(ProgressionCombatant& combatant)
{
    Campus* campus = ZOPlayer::local()->currentCampusOrNull();
    if (!campus) return;
    const std::string& skinId = combatant.getPCInfo().defaultSkinId();
    const std::string characterId = combatant.skinCharacterId();
    if (characterId.empty()) return;
    // A character already there unlocks the default skin; otherwise the hero's character arrives
    // wearing it.
    if (std::shared_ptr<Character> character = campus->findCharacterById(characterId)) {
        auto& skins = CharacterSkinFactory::instance();
        if (skins.hasConfig(skinId)) character->ownedSkins().add(*skins.getConfig(skinId));
    }
    else
        campus->spawnCombatantCharacter(combatant);
}

ProgressionCombatant* CombatantCollection::unlockCombatant(const std::string& combatantId, int32_t minimumRarityTier,
                                                           bool notifyCampus)
{
    ProgressionCombatant* combatant = addCombatant(combatantId, notifyCampus);
    if (combatant->getRarityTier() < minimumRarityTier) combatant->setRarity(minimumRarityTier);
    return combatant;
}

ProgressionCombatant* CombatantCollection::unlockCombatantForSkin(const CharacterSkinInfo& skin)
{
    const std::string heroId = ProgressionCombatantInfoFactory::instance().combatantForSkin(skin.skinId());
    if (heroId.empty()) return nullptr;
    return addCombatant(heroId, true);
}

void CombatantCollection::migrateCharacterRank(Character& character, int64_t oldRank)
{
    const std::set<std::string> skins = character.ownedSkins().owned();
    for (const std::string& skinId : skins) {
        const CharacterSkinInfo* skin = CharacterSkinFactory::instance().getConfig(skinId);
        if (!skin) continue;
        ProgressionCombatant* combatant = unlockCombatantForSkin(*skin);
        if (!combatant) continue;
        if (skin->defaultSkinLevel() < 0 || skin->skinId() != combatant->getPCInfo().defaultSkinId()) continue;
        CharacterLevelProgress& rank = combatant->getRankProgress();
        // A rank the set no longer reaches is reported and kept at the top, so the save still loads.
        if (rank.maxLevel() < oldRank) {
            VRN_CLOG_NAMED("CombatantCollection",
                           "Character '%s' has an old rank = %lld which exceeds the max rank = %d for combatant '%s'",
                           character.getId().c_str(), static_cast<long long>(oldRank), rank.maxLevel(),
                           combatant->getId().c_str());
            oldRank = rank.maxLevel();
        }
        if (rank.level() < oldRank) rank.setLevel(static_cast<int32_t>(oldRank));
    }
}

// --- Recruitment -----------------------------------------------------------------------------

const Price* CombatantCollection::getRecruitPrice(const std::string& combatantId)
{
    const auto it = m_recruitPrices.find(combatantId);
    if (it == m_recruitPrices.end()) return nullptr;
    return it->second.get();
}

std::optional<std::string> CombatantCollection::recruitPriceIdFor(const std::string& combatantId)
{
    const JsonMap hero = ProgressionCombatantInfoFactory::instance().rawConfigs().getMap(combatantId);
    const std::vector<std::string> rarities = hero.getStringList("rarityIds");
    if (rarities.empty()) {
        VRN_CLOG_NAMED("CombatantCollection", "No rarities for combatant '%s'", combatantId.c_str());
        return std::nullopt;
    }
    const std::string& rarityId = rarities.front();
    const JsonMap rarity = CombatantRarityFactory::instance().rawConfigs().getMap(rarityId);
    if (rarity.isEmpty()) {
        VRN_CLOG_NAMED("CombatantCollection", "No config for combatant '%s' with rarity '%s'", combatantId.c_str(),
                       rarityId.c_str());
        return std::nullopt;
    }
    const std::string price = rarity.getStringOr("price", "");
    if (price.empty()) {
        VRN_CLOG_NAMED("CombatantCollection", "No price for combatant '%s' with rarity '%s'", combatantId.c_str(),
                       rarityId.c_str());
        return std::nullopt;
    }
    return price;
}

std::vector<std::string> CombatantCollection::collectAffordableRecruits(ZOPlayer& player,
                                                                        const std::set<std::string>& grantedIds)
{
    std::vector<std::string> due;
    for (const std::string& grantedId : grantedIds) {
        for (auto& [heroId, priceRef] : m_recruitPrices) {
            if (m_pendingRecruitments.count(heroId)) continue;
            const Price* price = priceRef.get();
            if (!price || price->amountOf(grantedId) < 1) continue;
            if (!player.evaluatePrice(*price).success) continue;
            m_pendingRecruitments[heroId] = PriceFactory::instance().rawConfigs().getMap(priceRef.id());
            due.push_back(heroId);
        }
    }
    return due;
}

void CombatantCollection::onRewardGranted(ZOPlayer& player, const std::set<std::string>& grantedIds)
{
    // Recruitments a load could not pay are tried again first.
    if (!m_unpaidAfterLoad.empty()) {
        const std::vector<std::string> unpaid(m_unpaidAfterLoad.begin(), m_unpaidAfterLoad.end());
        m_unpaidAfterLoad.clear();
        std::vector<std::string> stillPending;
        for (const std::string& id : unpaid)
            if (m_pendingRecruitments.count(id)) stillPending.push_back(id);
        payPending(stillPending);
    }
    checkUnlockableCombatants(player, grantedIds);
}

void CombatantCollection::checkUnlockableCombatants(ZOPlayer& player, const std::set<std::string>& grantedIds)
{
    const std::vector<std::string> due = collectAffordableRecruits(player, grantedIds);
    if (!due.empty()) Notif::NC<Notif::Generic>::instance().post(UnlockableProgressionCombatants{due});
}

// --- Health and strength ---------------------------------------------------------------------

void CombatantCollection::applyHealthPercents(const std::map<std::string, int32_t>& remaining)
{
    for (const auto& [id, percent] : remaining) getCombatant(id)->setHealthPercent(percent);
}

std::vector<ProgressionCombatant*> CombatantCollection::getStrongestCombatants(int32_t count) const
{
    std::vector<ProgressionCombatant*> heroes;
    for (const auto& entry : m_combatants) heroes.push_back(entry.second.get());
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const ProgressionCombatant* a, const ProgressionCombatant* b) { return a->getStrength() > b->getStrength(); });
    if (count >= 0 && static_cast<std::size_t>(count) < heroes.size()) heroes.resize(static_cast<std::size_t>(count));
    return heroes;
}

int64_t CombatantCollection::teamStrength(const std::vector<ProgressionCombatant*>& combatants)
{
    int64_t sum = 0;
    for (const ProgressionCombatant* combatant : combatants) sum += combatant->getStrength();
    return sum;
}

}  // namespace Vrn
