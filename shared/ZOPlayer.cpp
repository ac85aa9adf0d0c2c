#include "ZOPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BattlePerkManager.h"
#include "Campus.h"
#include "CombatantCollection.h"
#include "DailyObjectives.h"
#include "DooberManager.h"
#include "GameSummary.h"
#include "HangoutsManager.h"
#include "LootDropper.h"
#include "LuckTracker.h"
#include "ObjectiveEventNames.h"
#include "RecipeOffer.h"
#include "Migration/Manager.h"
#include "Torvik.pb.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatLaunchParams.h"
#include "TutorialProgressManager.h"
#include "save/EventCurrencyBank.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/EngineController.h"
#include "model/GoalProgressManager.h"
#include "view/AugmentedNode.h"

namespace Vrn {

const char* const kInventoryTypeLoot = "Loot";
const char* const kInventoryTypeMaterial = "Material";
const char* const kDrawerCategories[3] = {"Decoration", "Building", "RentBuilding"};
const char* const kCampusKeyCharacter3dTouched = "character3dTouched";
const char* const kCampusKeyMysteryBox = "mysteryBox";
const char* const kVideoRollStream = "video_roll";

ZOPlayer::ZOPlayer()
    : m_battleLootDropper(std::make_unique<LootDropper>()),
      m_lootDropper(std::make_unique<LootDropper>()),
      m_combatantCollection(std::make_unique<CombatantCollection>()),
      m_battlePerkManager(std::make_unique<BattlePerkManager>()),
      m_recipeOfferManager(std::make_unique<RecipeOfferManager>()),
      m_dailyObjectives(std::make_unique<DailyObjectiveManager>()),
      m_eventManager(std::make_unique<ZOEventManager>(this)),
      m_gameSummary(std::make_unique<GameSummary>(this, [this] { return summaryFigures(); })),
      m_luckTracker(std::make_unique<LuckTracker>()),
      m_dooberManager(std::make_unique<DooberManager>()),
      m_eventCurrencyBank(std::make_unique<EventCurrencyBank>([] { return EngineController::getInstance().getCurrentTime(); })),
      m_migrationManager(std::make_unique<Migration::Manager>()),
      m_carried(std::make_unique<KestrinMessages::ZOPlayer>()),
      m_tutorialProgress(std::make_unique<TutorialProgressManager>(this))
{
    subscribeOfferwallNotes();
    m_battlePerkManager->loadLevelSets();
    m_dailyObjectives->watchWallet(&getWallet());
}

ZOPlayer::~ZOPlayer()
{
    // Callbacks bound to the player stop before its members go.
    m_lifetime.release();
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
    // A running battle ends before the roster and campuses it reads.
    m_arenaSpace.reset();
}

// --- The local player ---------------------------------------------------------------------------

std::shared_ptr<ZOPlayer> ZOPlayer::tryGetLocal()
{
    return std::static_pointer_cast<ZOPlayer>(Player::getCurrentPlayer());
}

bool ZOPlayer::hasLocal()
{
    return Player::getCurrentPlayer() != nullptr;
}

std::shared_ptr<ZOPlayer> ZOPlayer::getLocal()
{
    std::shared_ptr<ZOPlayer> player = tryGetLocal();
    if (!player) VRN_FAIL("null player in ZOPlayer::getLocal");
    return player;
}

ZOPlayer* ZOPlayer::local()
{
    ZOPlayer* player = tryGetLocal().get();
    if (!player) VRN_FAIL("no local player");
    return player;
}

// --- Engine slots -------------------------------------------------------------------------------

void ZOPlayer::readJson(const JsonMap&)
{
    VRN_FAIL("Psssshhhh, json...");
}

JsonMap ZOPlayer::toJson()
{
    return JsonMap();
}

void ZOPlayer::onStartupComplete()
{
    VRN_CHECKED_AT(m_campuss, 0)->queueDistrictsWithActiveGoal();
    // Doobers queued while loading and pending goal notes follow with their managers.
}

JsonMap ZOPlayer::getGameSummary(const std::string& intent)
{
    return m_gameSummary->toJson(intent);
}

GameSummary::Figures ZOPlayer::summaryFigures() const
{
    GameSummary::Figures figures;
    figures.activePlayTimeSeconds = static_cast<double>(m_activePlayTimeSeconds);
    figures.netWorth = static_cast<uint64_t>(std::max<int64_t>(0, netWorth()));
    figures.gbotFactor = gbotFactor().first;
    return figures;
}

Space* ZOPlayer::getCurrentSpace()
{
    return currentCampusOrNull();
}

void ZOPlayer::grantReward(const std::string& rewardId, const std::string&, const std::string&)
{
    grantRewardById(rewardId);
}

bool ZOPlayer::isTouchAllowed(ViewController* controller)
{
    return Player::isTouchAllowed(controller);
}

bool ZOPlayer::isNodeTouchAllowed(sg::Node* node)
{
    if (!Player::isNodeTouchAllowed(node)) return false;
    const AugmentedNode* augmented = node ? AugmentedNode::of(node) : nullptr;
    return !augmented || m_tutorialProgress->isTouchAllowed(*augmented);
}

bool ZOPlayer::isInteractionAllowed(int kind, const std::string& id)
{
    if (!Player::isInteractionAllowed(kind, id)) return false;
    if (std::find(m_blockedInteractions.begin(), m_blockedInteractions.end(), kind) != m_blockedInteractions.end())
        return false;
    return m_tutorialProgress->isInteractionAllowed(kind, id);
}

bool ZOPlayer::isActionAllowedByTutorial(int kind, const std::string& id)
{
    if (std::find(m_blockedInteractions.begin(), m_blockedInteractions.end(), kind) != m_blockedInteractions.end())
        return false;
    return m_tutorialProgress->isTapAllowed(kind, id);
}

// --- The game's answers ------------------------------------------------------------------------

void ZOPlayer::addActivePlayTime(double dt)
{
    if (isRemote()) return;
    const double sum = m_activePlayTimeFraction + dt;
    const int32_t whole = static_cast<int32_t>(std::floor(sum));
    m_activePlayTimeSeconds += whole;
    m_activePlayTimeFraction = sum - whole;
}

bool ZOPlayer::canSave() const
{
    return m_tutorialProgress->canSave() && !m_inBattle;
}

bool ZOPlayer::hasFinishedListedTutorial() const
{
    return m_tutorialProgress->hasCompletedMainTutorial();
}

bool ZOPlayer::isTutorialActive() const
{
    return m_tutorialProgress->isStepActive();
}

Campus* ZOPlayer::currentCampusOrNull() const
{
    if (m_currentCampusIndex < 0 || static_cast<std::size_t>(m_currentCampusIndex) >= m_campuss.size())
        return nullptr;
    return m_campuss[m_currentCampusIndex].get();
}

bool ZOPlayer::hasCampusRecord(const std::string& key, const std::string& value) const
{
    const Campus* campus = currentCampusOrNull();
    return campus && campus->playLog().hasRecord(key, value);
}

void ZOPlayer::addCampusRecord(const std::string& key, const std::string& value)
{
    if (Campus* campus = currentCampusOrNull()) campus->playLog().addRecord(key, value);
}

Hangouts::Manager& ZOPlayer::hangoutsManager(const std::string& eventId)
{
    std::unique_ptr<Hangouts::Manager>& manager = m_hangoutsManagers[eventId];
    if (!manager) manager = std::make_unique<Hangouts::Manager>(eventId);
    return *manager;
}

void ZOPlayer::forEachHangoutsManager(const std::function<void(Hangouts::Manager&)>& callback)
{
    if (!callback) throw std::bad_function_call();
    for (auto& entry : m_hangoutsManagers) callback(*entry.second);
}

// --- Counters ----------------------------------------------------------------------------------

void ZOPlayer::addCombatDamage(const std::string& targetId, int64_t amount)
{
    if (amount <= 0) return;
    m_combatDamageDealt[targetId] += amount;
}

int64_t ZOPlayer::combatDamageDealtTo(const std::string& targetId) const
{
    const auto it = m_combatDamageDealt.find(targetId);
    return it == m_combatDamageDealt.end() ? 0 : it->second;
}

void ZOPlayer::recordSquatterDefeat(const std::string& groupId)
{
    ++m_squatterDefeatsByGroup[groupId];
}

int32_t ZOPlayer::squattersDefeatedInGroup(const std::string& groupId) const
{
    const auto it = m_squatterDefeatsByGroup.find(groupId);
    return it == m_squatterDefeatsByGroup.end() ? 0 : it->second;
}

void ZOPlayer::recordBossTierDefeat(const std::string& bossId, const std::string& tierId)
{
    ++m_bossTierDefeats[bossId][tierId];
    reportObjective(ObjectiveEvent::bossTierCleared, tierId, 1);
}

int32_t ZOPlayer::bossTierDefeats(const std::string& bossId, const std::string& tierId) const
{
    const auto boss = m_bossTierDefeats.find(bossId);
    if (boss == m_bossTierDefeats.end()) return 0;
    const auto tier = boss->second.find(tierId);
    return tier == boss->second.end() ? 0 : tier->second;
}

void ZOPlayer::queueAction(const std::string& name, const std::string& argument)
{
    m_queuedActions.emplace_back(name, argument);
}

// --- For the loot and price code ---------------------------------------------------------------

int ZOPlayer::flooredLevel() const
{
    return static_cast<int>(std::floor(getLevel()));
}

double ZOPlayer::randomStream(const std::string& name, double low, double high)
{
    return getRandomGenerators().next(name, low, high);
}

int64_t ZOPlayer::numPlaceablesWithId(const std::string& id) const
{
    // Campuses hold no placeables yet: the inventory alone counts.
    return inventoryCountWithId(id);
}

int64_t ZOPlayer::walletAmount(const std::string& currencyType) const
{
    return getWallet().getAmount(currencyType);
}

int64_t ZOPlayer::inventoryCount(const std::string& category, const std::string& id) const
{
    return heldCount(category, id);
}

int64_t ZOPlayer::heldCount(const std::string& type, const std::string& item) const
{
    const auto typeIt = getInventory().find(type);
    if (typeIt == getInventory().end()) return 0;
    const auto itemIt = typeIt->second.find(item);
    if (itemIt == typeIt->second.end()) return 0;
    return itemIt->second.boughtCount + itemIt->second.earnedCount;
}

}  // namespace Vrn
