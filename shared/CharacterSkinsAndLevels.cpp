// The hero's skins and levels: owned skins and the actions they boost, unlock and prefer, the worn,
// action and battle skins, and paying for and taking the next level.

#include "Character.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "ActorSpriteNotes.h"
#include "BattleStatsFactory.h"
#include "BoostedActionFactory.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "CharacterInfo.h"
#include "CharacterLevel.h"
#include "CharacterLevelProgress.h"
#include "CharacterNotes.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "CombatantCollection.h"
#include "CombatantInfo.h"
#include "PriceFactory.h"
#include "UpdateProgressHelper.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "common/CLog.h"
#include "common/Notif/NC.h"

namespace Vrn {

namespace {

auto& notes() { return Notif::NC<Notif::Generic>::instance(); }

template <typename T>
std::string joined(const std::vector<T>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ":";
        if constexpr (std::is_same_v<T, std::string>) text += values[i];
        else text += std::to_string(values[i]);
    }
    return text;
}

// A price's currencies (non-zero, by type name) then its loot, as ids and amounts.
void priceItems(const Price& price, std::vector<std::string>& ids, std::vector<int64_t>& amounts)
{
    for (const std::string& type : price.getWalletPrice().getNonZeroTypes()) {
        ids.push_back(type);
        amounts.push_back(price.getWalletPrice().getAmount(type));
    }
    for (const Price::LootPrice& loot : price.getLootItems()) {
        ids.push_back(loot.lootId);
        amounts.push_back(loot.amount);
    }
}

// The next level of the hero's set when it exists and is open; null otherwise.
const CharacterLevel* openNextLevel(const CharacterLevelProgress* progress)
{
    if (!progress || !progress->levelInfo() || !progress->hasNextLevel()) return nullptr;
    const CharacterLevel* next = CharacterLevel::levelInSet(progress->levelSetId(), progress->level() + 1);
    return next && next->isUnlocked() ? next : nullptr;
}

}  // namespace

// --- Owned skins -------------------------------------------------------------------------------

Character::OwnedSkins::OwnedSkins(std::string characterId) : m_characterId(std::move(characterId)) {}

bool Character::OwnedSkins::add(const CharacterSkinInfo& skin)
{
    if (skin.characterId() != m_characterId || contains(skin.skinId())) return false;
    m_owned.insert(skin.skinId());
    auto& actions = CharacterActionManager::instance();
    for (const std::string& boostId : skin.boostsActions()) {
        std::shared_ptr<const BoostedActionInfo> boost = BoostedActionFactory::instance().getShared(boostId);
        m_charActionsToBoostActions.emplace(actions.getShared(boost->actionId()), std::move(boost));
    }
    for (const std::string& actionId : skin.unlocksActions())
        m_charActionsToRequiredSkinIds.emplace(actions.getShared(actionId), skin.skinId());
    for (const std::string& actionId : skin.preferredActions())
        m_charActionsToPreferredSkinIds.emplace(actions.getShared(actionId), skin.skinId());
    m_notOwned.erase(skin.skinId());
    return true;
}

bool Character::OwnedSkins::remove(const CharacterSkinInfo& skin)
{
    if (!m_owned.erase(skin.skinId())) return false;
    // Whichever skin put a boost there, the skin's actions lose theirs.
    for (const std::string& boostId : skin.boostsActions()) {
        auto& boosts = BoostedActionFactory::instance();
        if (!boosts.hasConfig(boostId)) continue;
        const std::string& actionId = boosts.get(boostId)->actionId();
        std::erase_if(m_charActionsToBoostActions, [&](const auto& entry) { return entry.first->actionId() == actionId; });
    }
    std::erase_if(m_charActionsToRequiredSkinIds, [&](const auto& entry) { return entry.second == skin.skinId(); });
    m_notOwned.insert(skin.skinId());
    return true;
}

namespace {

template <typename Map>
auto findAction(const Map& map, const CharacterActionInfo& action)
{
    return std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first.get() == &action; });
}

}  // namespace

const BoostedActionInfo* Character::OwnedSkins::boostFor(const CharacterActionInfo& action) const
{
    const auto found = findAction(m_charActionsToBoostActions, action);
    return found == m_charActionsToBoostActions.end() ? nullptr : found->second.get();
}

int32_t Character::OwnedSkins::boostSecondsFor(const CharacterActionInfo& action) const
{
    const BoostedActionInfo* boost = boostFor(action);
    return boost ? boost->timeReductionInSeconds() : 0;
}

std::string Character::OwnedSkins::requiredSkinFor(const CharacterActionInfo& action) const
{
    const auto found = findAction(m_charActionsToRequiredSkinIds, action);
    return found == m_charActionsToRequiredSkinIds.end() ? std::string() : found->second;
}

std::string Character::OwnedSkins::preferredSkinFor(const CharacterActionInfo& action) const
{
    const auto found = findAction(m_charActionsToPreferredSkinIds, action);
    return found == m_charActionsToPreferredSkinIds.end() ? std::string() : found->second;
}

// --- Owned skins of the hero -------------------------------------------------------------------

int32_t Character::extraSkinCount() const
{
    return std::max<int32_t>(0, static_cast<int32_t>(m_ownedSkins->owned().size()) - 1);
}

bool Character::ownsDefaultSkin() const
{
    return m_characterInfo && m_ownedSkins->contains(m_characterInfo->defaultSkinId());
}

std::string Character::skinUnlockingAction(const std::string& actionId) const
{
    const auto found = m_actionUnlockingSkins.find(actionId);
    return found == m_actionUnlockingSkins.end() ? std::string() : found->second;
}

bool Character::isActionUnlockedBySkins(const std::string& actionId) const
{
    const std::string skinId = skinUnlockingAction(actionId);
    return skinId.empty() || m_ownedSkins->contains(skinId);
}

std::string Character::skinForAction(const CharacterActionInfo& action, bool required) const
{
    std::string skinId = m_ownedSkins->requiredSkinFor(action);
    if (skinId.empty() && !required) skinId = m_ownedSkins->preferredSkinFor(action);
    return skinId;
}

bool Character::hasActionBoost(const CharacterActionInfo& action) const
{
    return m_ownedSkins->boostFor(action) != nullptr;
}

int32_t Character::actionBoostSeconds(const CharacterActionInfo& action) const
{
    return m_ownedSkins->boostSecondsFor(action);
}

void Character::unlockSkin(const CharacterSkinInfo& skin)
{
    m_ownedSkins->add(skin);
    updateObjectiveProgress("unlockSkin", skin.skinId(), 1, 0);
    if (!skin.battleStatsOverrideId().empty()) rebuildBattleBuffs();
    ZOTrackingInfo tracking;
    tracking.m_name = "unlockSkinFinish";
    tracking.m_object = skin.skinId();
    tracking.m_taxonomy = {"skins", getId(), std::to_string(skin.unlockedAtLevel()), "", "", ""};
    if (!skin.priceId().empty() && PriceFactory::instance().hasConfig(skin.priceId()))
        tracking.m_names[0] = std::to_string(PriceFactory::instance().getConfig(skin.priceId())->getPremiumEquivalent(true));
    ZOTracking::instance().trackEvent(tracking);
    if (ZOPlayer::hasLocal()) ZOPlayer::local()->combatantCollection().unlockCombatantForSkin(skin);
}

void Character::unlockAndWearSkin(const CharacterSkinInfo& skin)
{
    const bool owned = m_ownedSkins->contains(skin.skinId());
    unlockSkin(skin);
    popToIdleSequence();
    if (!owned) wearSkin(skin.skinId());
}

bool Character::revokeSkin(const std::string& skinId)
{
    auto& skins = CharacterSkinFactory::instance();
    if (!m_ownedSkins->contains(skinId) || !skins.hasConfig(skinId)) return false;
    return m_ownedSkins->remove(*skins.getConfig(skinId));
}

// --- Worn, action and battle skins -------------------------------------------------------------

void Character::wearSkin(const std::string& skinId)
{
    auto& skins = CharacterSkinFactory::instance();
    if (skinId.empty() || !skins.hasConfig(skinId)) return;
    const CharacterSkinInfo* skin = skins.getConfig(skinId);
    if (skin == getBaseSkin()) return;
    changeWornSkin(skin);
    updateObjectiveProgress("equipSkin", skinId, 1, 0);
    applySkin();
}

void Character::changeWornSkin(const CharacterSkinInfo* skin)
{
    if (skin == getBaseSkin()) return;
    setSkin(skin);
    notes().post(CharacterSkinChanged{this});
}

void Character::wearNextSkin()
{
    const std::set<std::string>& owned = m_ownedSkins->owned();
    if (owned.size() < 2) return;
    const CharacterSkinInfo* worn = getBaseSkin();
    auto next = worn ? owned.find(worn->skinId()) : owned.end();
    if (next != owned.end()) ++next;
    wearSkin(next == owned.end() ? *owned.begin() : *next);
}

bool Character::equipActionSkin(const std::string& skinId, bool mustOwn, bool silent)
{
    auto& skins = CharacterSkinFactory::instance();
    if (skinId.empty() || !skins.hasConfig(skinId)) return false;
    if (mustOwn && !m_ownedSkins->contains(skinId)) return false;
    const CharacterSkinInfo* skin = skins.getConfig(skinId);
    if (getSkin() == skin && skin != getBaseSkin()) return true;
    setOverrideSkin(skin);
    notes().post(CharacterSkinChanged{this});
    if (!silent) updateObjectiveProgress("equipSkin", skinId, 1, 0);
    return true;
}

void Character::clearActionSkin()
{
    if (getSkin() == getBaseSkin()) return;
    setOverrideSkin(nullptr);
    notes().post(CharacterSkinChanged{this});
}

void Character::equipBattleSkin(const BattleChoice& choice)
{
    const CharacterSkinInfo* battle = currentSkin();
    equipActionSkin(!choice.skinId.empty() ? choice.skinId : battle ? battle->skinId() : std::string(), true, false);
}

std::vector<const CharacterSkinInfo*> Character::skinsForLevel() const
{
    std::vector<const CharacterSkinInfo*> found;
    auto& skins = CharacterSkinFactory::instance();
    if (!levelInfo() || !m_characterInfo || !skins.hasSkinsFor(m_characterInfo->characterId())) return found;
    for (const CharacterSkinInfo* skin : skins.skinsForCharacter(m_characterInfo->characterId()))
        if (skin->unlockedAtLevel() <= m_levelProgress->level()) found.push_back(skin);
    return found;
}

float Character::actionMenuElevationOffset() const
{
    const CharacterSkinInfo* skin = getSkin();
    return skin ? skin->actionMenuElevationOffset() : 0.0f;
}

const CharacterSkinInfo* Character::currentSkin() const
{
    auto& skins = CharacterSkinFactory::instance();
    auto& stats = BattleStatsFactory::instance();
    const CharacterSkinInfo* best = nullptr;
    int64_t bestPriority = 0;
    for (const std::string& skinId : m_ownedSkins->owned()) {
        if (!skins.hasConfig(skinId)) continue;
        const CharacterSkinInfo* skin = skins.getConfig(skinId);
        const std::string& statsId = skin->battleStatsOverrideId();
        if (statsId.empty() || !stats.hasConfig(statsId)) continue;
        const int64_t priority = stats.getConfig(statsId)->priority;
        if (!best || priority < bestPriority) {
            best = skin;
            bestPriority = priority;
        }
    }
    return best ? best : getBaseSkin();
}

const BattleStatsInfo* Character::battleStats() const
{
    const CharacterSkinInfo* skin = currentSkin();
    auto& stats = BattleStatsFactory::instance();
    if (skin && !skin->battleStatsOverrideId().empty() && stats.hasConfig(skin->battleStatsOverrideId()))
        return stats.getConfig(skin->battleStatsOverrideId());
    return Combatant::battleStats();
}

BattleChoice Character::battleInfo() const
{
    BattleChoice choice = Combatant::battleInfo();
    if (const CombatantInfo* info = combatantInfo()) choice.perkIds = info->battlePerkIds();
    if (const CharacterLevel* level = levelInfo()) choice.attackPriority = level->attackPriority();
    return choice;
}

// --- Levels ------------------------------------------------------------------------------------

const CharacterLevel* Character::levelInfo() const
{
    return m_levelProgress ? m_levelProgress->levelInfo() : nullptr;
}

void Character::setLevelInfo(std::shared_ptr<const CharacterLevel> level)
{
    m_levelProgress = level ? std::make_unique<CharacterLevelProgress>(std::move(level)) : nullptr;
}

void Character::startFreshLevel()
{
    if (!m_characterInfo || m_characterInfo->levelSetId().empty()) return;
    m_levelProgress = std::make_unique<CharacterLevelProgress>(m_characterInfo->levelSetId());
    m_levelProgress->setLevel(1);
}

void Character::restoreLevel(int32_t level)
{
    m_levelProgress = std::make_unique<CharacterLevelProgress>(m_characterInfo ? m_characterInfo->levelSetId() : "");
    m_levelProgress->setLevel(level);
    if (!m_characterInfo) return;
    auto& skins = CharacterSkinFactory::instance();
    const std::string& id = m_characterInfo->characterId();
    if (!skins.hasSkinsFor(id)) return;
    const CharacterSkinInfo* skin = skins.defaultSkinFor(id, m_levelProgress->level());
    if (m_ownedSkins->add(*skin) || !getBaseSkin()) changeWornSkin(skin);
}

int64_t Character::coinsWorth()
{
    const CharacterLevel* level = levelInfo();
    int64_t worth = level ? level->coinsWorth() : 0;
    auto& skins = CharacterSkinFactory::instance();
    auto& prices = PriceFactory::instance();
    for (const std::string& skinId : m_ownedSkins->owned()) {
        if (!skins.hasConfig(skinId)) continue;
        const CharacterSkinInfo* skin = skins.getConfig(skinId);
        if (skin->isPremium())
            worth += skin->coinsWorth();
        else if (skin->defaultSkinLevel() < 0 && !skin->priceId().empty() && prices.hasConfig(skin->priceId()))
            worth += prices.getConfig(skin->priceId())->getCurrencyAmount(ZOCurrencies::kRegular);
    }
    return worth + bribeCoinsWorth();
}

void Character::tryLevelup(std::function<void(bool)> done)
{
    const CharacterLevel* next = openNextLevel(m_levelProgress.get());
    if (!next) {
        done(false);
        return;
    }
    ZOTrackingInfo tracking;
    tracking.m_name = "levelUpCharacter";
    tracking.m_object = getId();
    tracking.m_taxonomy = {"characters", getId(), std::to_string(next->level()), "", "", ""};
    const std::string& costId = next->levelupCostId();
    if (costId.empty() || !PriceFactory::instance().hasConfig(costId)) {
        levelUp();
        ZOTracking::instance().trackEvent(tracking);
        done(true);
        return;
    }
    const Price* price = PriceFactory::instance().getConfig(costId);
    std::vector<std::string> ids;
    std::vector<int64_t> amounts;
    priceItems(*price, ids, amounts);
    ZOPlayer* player = ZOPlayer::local();
    std::vector<int64_t> balances;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const bool currency = i < price->getWalletPrice().getNonZeroTypes().size();
        balances.push_back(currency ? player->getWallet().getAmount(ids[i]) : player->lootCount(ids[i]));
    }
    tracking.m_names[0] = joined(ids);
    tracking.m_names[1] = joined(amounts);
    tracking.m_names[2] = joined(balances);
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    player->attemptBuy(
        price, "CharacterLevelUp", tracking,
        [this, alive, tracking, done = std::move(done)](bool paid) mutable {
            if (alive.expired() || !paid) {
                if (done) done(false);
                return;
            }
            levelUp();
            ZOTracking::instance().trackEvent(tracking);
            if (done) done(true);
        },
        nullptr);
}

void Character::levelUp()
{
    const CharacterLevel* next = openNextLevel(m_levelProgress.get());
    if (!next) return;
    m_levelProgress->setLevel(next->level());
    notes().post(CharacterLevelUpNote{this});
    updateObjectiveProgress("upgradeCharacter", getId(), 1, 0);
    trackSkinsAtLevel(m_levelProgress->level());
    const CharacterSkinInfo* worn = getBaseSkin();
    auto& sounds = ZOSoundManager::instance();
    if (sounds.playCharacterSound(getId(), "CharacterLeveledUp", worn ? worn->skinId() : std::string()) == -1)
        sounds.onEvent("LevelUpComplete", "character");
}

void Character::trackSkinsAtLevel(int32_t level)
{
    auto& skins = CharacterSkinFactory::instance();
    if (!m_characterInfo || !skins.hasSkinsFor(m_characterInfo->characterId())) return;
    for (const CharacterSkinInfo* skin : skins.skinsForCharacter(m_characterInfo->characterId())) {
        if (skin->unlockedAtLevel() != level) continue;
        ZOTrackingInfo tracking;
        tracking.m_name = "skinAvailable";
        tracking.m_object = skin->skinId();
        tracking.m_taxonomy = {"skins", getId(), std::to_string(level), "", "", ""};
        if (!skin->priceId().empty() && PriceFactory::instance().hasConfig(skin->priceId())) {
            std::vector<std::string> ids;
            std::vector<int64_t> amounts;
            priceItems(*PriceFactory::instance().getConfig(skin->priceId()), ids, amounts);
            tracking.m_names[0] = joined(ids);
            tracking.m_names[1] = joined(amounts);
        }
        ZOTracking::instance().trackEvent(tracking);
    }
}

}  // namespace Vrn
