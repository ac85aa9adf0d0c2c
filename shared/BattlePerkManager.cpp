#include "BattlePerkManager.h"

#include "BattlePerk.h"
#include "BattlePerkFactory.h"
#include "BattlePerkLevel.h"
#include "Campus.h"
#include "Character.h"
#include "Combatant.h"
#include "CombatantCollection.h"
#include "CombatantInfo.h"
#include "DialogNotes.h"
#include "Price.h"
#include "ProgressionCombatant.h"
#include "Torvik.pb.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "ZOTracking.h"
#include "ZOUtils.h"
#include "common/Asio.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

BattlePerkManager::BattlePerkManager()
{
    centre().subscribe<LootItemAdded>(
        LifetimeCallback<void(const LootItemAdded&)>(&BattlePerkManager::onLootItemAdded, *this));
    centre().subscribe<CharacterUnlockedNote>(
        LifetimeCallback<void(const CharacterUnlockedNote&)>(&BattlePerkManager::onCharacterUnlocked, *this));
}

BattlePerkManager::~BattlePerkManager()
{
    m_lifetime.release();
    centre().removeTypeHooks(this);
    centre().unsubscribe(this);
}

BattlePerkManager& BattlePerkManager::of(Player* player)
{
    if (auto* game = dynamic_cast<ZOPlayer*>(player)) return game->battlePerkManager();
    if (const std::shared_ptr<ZOPlayer> local = ZOPlayer::tryGetLocal()) return local->battlePerkManager();
    static BattlePerkManager* const none = new BattlePerkManager();
    return *none;
}

// --- Configuration and saving ----------------------------------------------------------------

void BattlePerkManager::loadLevelSets()
{
    m_perkLevels.clear();
    m_levelSets.load();
}

void BattlePerkManager::load(const KestrinMessages::BattlePerkManager& message)
{
    m_perkLevels.clear();
    for (const KestrinMessages::Str_Int32& pair : message.perk_levels()) {
        const BattlePerk& perk = *BattlePerkFactory::instance().getConfig(pair.key());
        for (const auto& level : getLevelSet(perk)) {
            if (level->level == pair.value()) {
                m_perkLevels[perk.id] = level.get();
                break;
            }
        }
    }
}

void BattlePerkManager::save(KestrinMessages::BattlePerkManager& message) const
{
    for (const auto& [perkId, level] : m_perkLevels) {
        KestrinMessages::Str_Int32& pair = *message.add_perk_levels();
        pair.set_key(perkId);
        pair.set_value(level->level);
    }
}

// --- Levels ----------------------------------------------------------------------------------

const BattlePerkManager::Levels& BattlePerkManager::getLevelSet(const BattlePerk& perk) const
{
    const Levels* levels = m_levelSets.find(perk.levelSet);
    if (!levels)
        VRN_FAIL("ERROR: Level Set %s misconfigured for Battle Perk %s", perk.levelSet.c_str(), perk.id.c_str());
    return *levels;
}

const BattlePerkLevel* BattlePerkManager::getFirstLevel(const BattlePerk& perk) const
{
    const Levels& levels = getLevelSet(perk);
    return levels.empty() ? nullptr : levels.front().get();
}

const BattlePerkLevel* BattlePerkManager::findLevelAfter(const std::string& levelSetId, int32_t level) const
{
    const Levels* levels = m_levelSets.find(levelSetId);
    if (!levels) VRN_FAIL("ERROR: Level Set %s misconfigured for Battle Perks", levelSetId.c_str());
    for (std::size_t i = 0; i < levels->size(); ++i) {
        if ((*levels)[i]->level != level) continue;
        return i + 1 < levels->size() ? (*levels)[i + 1].get() : nullptr;
    }
    return nullptr;
}

const BattlePerkLevel* BattlePerkManager::getCurrentLevel(const BattlePerk& perk) const
{
    const auto it = m_perkLevels.find(perk.id);
    return it != m_perkLevels.end() ? it->second : getFirstLevel(perk);
}

const BattlePerkLevel* BattlePerkManager::getNextLevel(const BattlePerk& perk) const
{
    const BattlePerkLevel* current = getCurrentLevel(perk);
    if (!current) return nullptr;
    return findLevelAfter(perk.levelSet, current->level);
}

// --- States ----------------------------------------------------------------------------------

BattlePerkStatus BattlePerkManager::getPerkState(const BattlePerk& perk) const
{
    BattlePerkStatus status;
    if (!perk.isUnlocked()) return status;
    const BattlePerkLevel* next = getNextLevel(perk);
    if (!next) {
        status.state = BattlePerkState::MaxLevel;
        return status;
    }
    if (next->comingSoon || !ZOUtils::evaluateLuaPredicate(next->predicate, true)) {
        status.state = next->comingSoon ? BattlePerkState::ComingSoon : BattlePerkState::LevelLocked;
        status.lockTitle = next->lockTitle;
        status.lockText = next->lockText;
        return status;
    }
    const int64_t owned = ZOPlayer::local()->numPlaceablesWithId(perk.materialIdRequired);
    status.state = owned < next->materialCountRequired ? BattlePerkState::NeedsMaterials : BattlePerkState::ReadyToLevel;
    return status;
}

MaterialProgress BattlePerkManager::getMaterialProgress(const BattlePerk& perk) const
{
    MaterialProgress progress;
    progress.owned = ZOPlayer::local()->numPlaceablesWithId(perk.materialIdRequired);
    const BattlePerkLevel* next = getNextLevel(perk);
    progress.atMaxLevel = next == nullptr;
    progress.required = next ? next->materialCountRequired : progress.owned;
    return progress;
}

bool BattlePerkManager::isReadyToLevel(const BattlePerk& perk) const
{
    return !perk.isPremiumOnly && getPerkState(perk).state == BattlePerkState::ReadyToLevel;
}

int32_t BattlePerkManager::numPerksReadyToLevel(const Combatant& hero) const
{
    int32_t count = 0;
    for (const auto& perk : hero.battlePerks())
        if (perk && isReadyToLevel(*perk)) ++count;
    return count;
}

// --- Levelling -------------------------------------------------------------------------------

void BattlePerkManager::tryLevelUp(const BattlePerk& perk)
{
    const BattlePerkLevel* next = getNextLevel(perk);
    if (!next) {
        VRN_CLOG_NAMED("BattlePerkManager", "Trying to level perk without a next level configured %s.", perk.id.c_str());
        return;
    }
    Price price;
    if (next->levelUpPrice) price = *next->levelUpPrice;
    if (!perk.materialIdRequired.empty())
        price.addLoot(perk.materialIdRequired, next->materialCountRequired, next->buyoutPremium, true);
    else
        price.setLootInstantBuyCost(next->buyoutPremium);

    ZOTrackingInfo tracking;
    tracking.m_object = "upgradePerk";
    tracking.m_taxonomy[1] = "perks";
    tracking.m_taxonomy[2] = perk.id;

    const MaterialProgress progress = getMaterialProgress(perk);
    const int64_t premiumMaterials = std::max<int64_t>(progress.required - progress.owned, 0);
    const std::string perkId = perk.id;
    ZOPlayer::local()->attemptBuy(
        &price, "buyoutPerk", tracking,
        [token = m_lifetime.token(), this, perkId, premiumMaterials](bool success) {
            if (!success || token.expired()) return;
            const BattlePerk& bought = *BattlePerkFactory::instance().getConfig(perkId);
            // The level may have been reached otherwise while the purchase was open.
            const BattlePerkLevel* nextLevel = getNextLevel(bought);
            if (!nextLevel) return;
            trackLevelUp(bought, nextLevel->level, premiumMaterials);
            levelUp(bought);
        },
        nullptr);
}

void BattlePerkManager::levelUp(const BattlePerk& perk)
{
    const BattlePerkLevel*& current = m_perkLevels[perk.id];
    if (!current) current = getFirstLevel(perk);
    if (!current) {
        m_perkLevels.erase(perk.id);
        return;
    }
    const BattlePerkLevel* next = findLevelAfter(perk.levelSet, current->level);
    if (!next) return;
    ZOPlayer* player = ZOPlayer::local();
    if (!perk.materialIdRequired.empty() && !perk.allowMaterialOverflow) {
        const int64_t left = player->inventoryCount(kInventoryTypeLoot, perk.materialIdRequired);
        if (left > 0) player->removeInventory(kInventoryTypeLoot, perk.materialIdRequired, left);
    }
    trackLevelUp(perk, next->level, 0);
    m_perkLevels[perk.id] = next;
    centre().post(PerkLevelUp{&perk});
}

// --- Notes -----------------------------------------------------------------------------------

bool BattlePerkManager::isLocalManager() const
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return player && &player->battlePerkManager() == this;
}

void BattlePerkManager::onLootItemAdded(const LootItemAdded& note)
{
    // Only the local player's manager levels perks; a visited player's, or the stand-in used
    // without a player, does not.
    if (!isLocalManager()) return;
    for (const auto& perk : getAllPerks()) {
        if (!perk || perk->materialIdRequired != note.lootId) continue;
        Asio::postToMainThread([token = m_lifetime.token(), this, perkId = perk->id] {
            if (!token.expired()) onMaterialArrived(perkId);
        });
    }
}

void BattlePerkManager::onMaterialArrived(const std::string& perkId)
{
    if (!isLocalManager() || !BattlePerkFactory::instance().hasConfig(perkId)) return;
    const BattlePerk& perk = *BattlePerkFactory::instance().getConfig(perkId);
    if (!isReadyToLevel(perk)) return;
    const BattlePerkLevel* next = getNextLevel(perk);
    const Price* price = next ? next->levelUpPrice : nullptr;
    if (!price || (price->getLootItems().empty() && price->getWalletPrice().isZero()))
        tryLevelUp(perk);
    else
        centre().post(PerkReadyToLevelUp{&perk});
}

void BattlePerkManager::watchNames(const std::set<std::string>& names)
{
    centre().addTypeHook(names, Notif::NC<Notif::Generic>::TypeHookCallback(&BattlePerkManager::onPredicateEvalMessage, *this));
}

void BattlePerkManager::onCharacterUnlocked(const CharacterUnlockedNote& note)
{
    if (!note.character || !isLocalManager()) return;
    std::set<std::string> names;
    for (const auto& perk : note.character->battlePerks()) {
        if (!perk) continue;
        const bool unlocked = perk->isUnlocked();
        m_perkUnlocked[perk->id] = unlocked;
        if (!unlocked) names.insert(perk->predicateEvalMessage.begin(), perk->predicateEvalMessage.end());
    }
    watchNames(names);
}

void BattlePerkManager::refreshUnlockWatch()
{
    centre().removeTypeHooks(this);
    std::set<std::string> names;
    for (const auto& entry : m_perkLevels) {
        const BattlePerk& perk = *BattlePerkFactory::instance().getConfig(entry.first);
        const bool unlocked = perk.isUnlocked();
        m_perkUnlocked[perk.id] = unlocked;
        if (!unlocked) names.insert(perk.predicateEvalMessage.begin(), perk.predicateEvalMessage.end());
    }
    watchNames(names);
}

void BattlePerkManager::onPredicateEvalMessage(const std::string& noteType)
{
    for (Combatant* hero : battleHeroes()) {
        for (const auto& perk : hero->battlePerks()) {
            if (!perk) continue;
            const auto& names = perk->predicateEvalMessage;
            if (std::find(names.begin(), names.end(), noteType) == names.end()) continue;
            const auto seen = m_perkUnlocked.find(perk->id);
            if (seen == m_perkUnlocked.end() || seen->second || !perk->isUnlocked()) continue;
            seen->second = true;
            centre().post(ShowPerkInfoModalNote{hero, perk.get()});
        }
    }
}

// --- Heroes ----------------------------------------------------------------------------------

std::vector<Combatant*> BattlePerkManager::battleHeroes() const
{
    std::vector<Combatant*> heroes;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player) return heroes;
    for (const auto& entry : player->combatantCollection().getCombatants()) heroes.push_back(entry.second.get());
    return heroes;
}

BattlePerkManager::PerkList BattlePerkManager::getAllPerks() const
{
    PerkList perks;
    for (Combatant* hero : battleHeroes())
        for (auto& perk : hero->battlePerks()) perks.push_back(std::move(perk));
    return perks;
}

std::string BattlePerkManager::findCharacterIdForPerk(const BattlePerk& perk) const
{
    for (Combatant* hero : battleHeroes())
        if (hero->hasBattlePerk(&perk) || (hero->combatantInfo() && containsString(hero->combatantInfo()->battlePerkIds(), perk.id)))
            return hero->getId();
    return std::string();
}

// --- Analytics -------------------------------------------------------------------------------

bool BattlePerkManager::hasCampusRecord(const std::string& group, const std::string& key) const
{
    const auto it = m_campusRecords.find(ZOPlayer::local()->currentCampusIndex());
    return it != m_campusRecords.end() && it->second.count({group, key}) > 0;
}

void BattlePerkManager::addCampusRecord(const std::string& group, const std::string& key)
{
    m_campusRecords[ZOPlayer::local()->currentCampusIndex()].insert({group, key});
}

std::string BattlePerkManager::perkLevelKey(const BattlePerk& perk, const std::string& separator, int32_t level)
{
    return perk.id + separator + std::to_string(level);
}

void BattlePerkManager::trackLevelUp(const BattlePerk& perk, int32_t level, int64_t premiumMaterialCount)
{
    if (level <= 1) return;
    const std::string key = perkLevelKey(perk, ":", level);
    if (hasCampusRecord("perkUpgraded", key)) return;
    const std::string heroId = findCharacterIdForPerk(perk);
    if (!perk.isUnlocked()) return;
    addCampusRecord("perkUpgraded", key);

    ZOTrackingInfo event;
    event.m_name = "upgradePerk";
    event.m_quantity = level;
    event.m_object = perk.id;
    event.m_taxonomy[1] = heroId;
    std::vector<std::string> ids;
    std::vector<std::string> amounts;
    const BattlePerkLevel* current = getCurrentLevel(perk);
    if (current && current->levelUpPrice) {
        for (const auto& [lootId, count] : current->levelUpPrice->lootCounts()) {
            ids.push_back(lootId);
            amounts.push_back(std::to_string(count));
        }
        const WalletPrice& currencies = current->levelUpPrice->getWalletPrice();
        for (const std::string& type : currencies.getNonZeroTypes()) {
            ids.push_back(type);
            amounts.push_back(std::to_string(currencies.getAmount(type)));
        }
    }
    if (premiumMaterialCount > 0) {
        ids.push_back(perk.materialIdRequired);
        amounts.push_back(std::to_string(premiumMaterialCount));
    }
    event.m_taxonomy[3] = StringUtils::join(ids, ":");
    event.m_taxonomy[4] = StringUtils::join(amounts, ":");
    ZOTracking::instance().trackEvent(event);
}

void BattlePerkManager::trackPerkUnlock(const BattlePerk& perk, const std::string& heroId)
{
    if (hasCampusRecord("perkUnlocked", perk.id)) return;
    const std::string hero = heroId.empty() ? findCharacterIdForPerk(perk) : heroId;
    if (!perk.isUnlocked()) return;
    addCampusRecord("perkUnlocked", perk.id);
    ZOTrackingInfo event;
    event.m_name = "unlockPerk";
    event.m_object = perk.id;
    event.m_taxonomy[1] = hero;
    ZOTracking::instance().trackEvent(event);
}

}  // namespace Vrn
