#include "Building.h"

#include <boost/format.hpp>
#include <algorithm>
#include <cmath>
#include <vector>

#include "BuildingInfo.h"
#include "BuildingSequenceInfo.h"
#include "ObjectiveEventNames.h"
#include "PlaceableInfo.h"
#include "BuildingNotes.h"
#include "CenterOnBuildingNote.h"
#include "DialogNotes.h"
#include "Facade.h"
#include "GameLogicParameters.h"
#include "UpdateProgressHelper.h"
#include "PlaceableInfoFactory.h"
#include "Price.h"
#include "PriceUtils.h"
#include "ProgressionGateInfo.h"
#include "ZOCurrencies.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "ZOUtils.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "core/ActionPerformer.h"
#include "deco/TooltipDetails.h"
#include "model/Goal.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "save/BuildingRecord.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// The localised text with one argument; a pattern that does not fit it keeps what it can.
std::string formatLocalized(const char* token, const std::string& argument)
{
    boost::format text(LocalDataManager::getInstance().localize(token));
    text.exceptions(boost::io::no_error_bits);
    try {
        return (text % argument).str();
    } catch (const boost::io::format_error&) {
        return LocalDataManager::getInstance().localize(token);
    }
}

// The ids and amounts of a price as two ":"-joined texts, currencies first, then loot.
std::pair<std::string, std::string> priceTexts(const Price* price)
{
    std::vector<std::string> ids;
    std::vector<std::string> amounts;
    if (price) {
        for (const std::string& type : price->getWalletPrice().getNonZeroTypes()) {
            ids.push_back(type);
            amounts.push_back(std::to_string(price->getWalletPrice().getAmount(type)));
        }
        for (const Price::LootPrice& loot : price->getLootItems()) {
            ids.push_back(loot.lootId);
            amounts.push_back(std::to_string(loot.amount));
        }
    }
    return {StringUtils::join(ids, ":"), StringUtils::join(amounts, ":")};
}

GoalProgressManager* localGoals()
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return player ? player->getGoalProgressManager() : nullptr;
}

}  // namespace

const std::string Building::kConstructionSequence = "constructionSequence";

Building::Building()
{
    setMovable(true);
}

Building::~Building() = default;

// --- Configuration and copies ---------------------------------------------------------------------

void Building::initFromJson(const JsonMap& json)
{
    ZOPlaceable::initFromJson(json);
    m_buildingInfo = dynamic_cast<BuildingInfo*>(m_info.get());
    if (!m_buildingInfo) VRN_FAIL("Building '%s' has no building configuration", getId().c_str());
    if (m_buildingInfo->m_hasElevator) m_elevatorState = 1;
}

std::shared_ptr<Placeable> Building::cloneShared() const
{
    std::shared_ptr<Placeable> copy = ZOPlaceable::cloneShared();
    if (auto* building = dynamic_cast<Building*>(copy.get())) building->m_facade = m_facade;
    return copy;
}

// --- Save document ------------------------------------------------------------------------------

void Building::saveValues(KestrinMessages::Entity* msg) const
{
    ZOPlaceable::saveValues(msg);
    BuildingRecord record;
    record.state = m_state;
    record.timerRemaining = m_timer.getRemaining();
    record.upgradeInProgress = m_isUpgrading;
    if (m_facade) record.facadeId = m_facade->id;
    record.write(*msg);
}

void Building::loadValues(const KestrinMessages::Entity& msg)
{
    ZOPlaceable::loadValues(msg);
    BuildingRecord::Config config;
    config.constructionTime = m_buildingInfo ? m_buildingInfo->m_constructionTime : 0;
    if (const BuildingInfo* next = nextLevelRecord()) config.upgradeConstructionTime = next->m_constructionTime;
    if (m_buildingInfo)
        for (const auto& facade : m_buildingInfo->m_facades)
            if (facade->isAvailable()) config.passingFacades.push_back(facade->id);

    const BuildingRecord::Load load = BuildingRecord::read(msg, config);
    m_isUpgrading = load.upgradeInProgress;
    m_state = load.state;
    if (load.timerTotal) m_timer.reset(*load.timerTotal, load.timerRemaining);
    if (load.playConstructionSequence) playSequence(kConstructionSequence, true);
    if (load.showUpgradeModel) {
        if (const BuildingInfo* next = nextLevelRecord()) setFootprint(sg::Size(next->footprint.x, next->footprint.y));
    }
    m_facade.reset();
    if (load.facadeId && m_buildingInfo)
        for (const auto& facade : m_buildingInfo->m_facades)
            if (facade->id == *load.facadeId) m_facade = facade;
}

// --- Time ---------------------------------------------------------------------------------------

void Building::passTime(double seconds)
{
    ZOPlaceable::passTime(seconds);
    if (!isUnderConstruction()) return;
    if (!m_timer.passTime(seconds, true)) return;
    m_state = ReadyToFinish;
    ZOSoundManager::instance().onEvent("BuildingConstructionEnded", getId(), "building");
    notifyTooltipChanged();
    advanceSequence(kConstructionSequence, std::string());
    updateObjectiveProgress("buildingReady", getId(), 1, 0);
}

// --- State and levels ---------------------------------------------------------------------------

std::size_t Building::actionSlotCount() const
{
    return m_buildingInfo ? m_buildingInfo->m_actionSlots.size() : 0;
}

int32_t Building::constructionTime() const
{
    return m_buildingInfo ? m_buildingInfo->m_constructionTime : 0;
}

const Price* Building::price() const
{
    return m_buildingInfo ? m_buildingInfo->m_price : nullptr;
}

BuildingInfo* Building::nextLevelRecord() const
{
    return m_buildingInfo ? m_buildingInfo->nextLevelInfo() : nullptr;
}

bool Building::hasNextLevel() const
{
    return m_buildingInfo && !m_buildingInfo->m_upgrade.empty();
}

ZOPlaceable* Building::upgradeInfo() const
{
    if (!hasNextLevel()) return nullptr;
    return ZOPlaceableManager::instance().getConfig(m_buildingInfo->m_upgrade);
}

bool Building::isUnlockedByPredicate() const
{
    return BuildingInfo::isUnlockedByPredicate(m_buildingInfo);
}

bool Building::isUnlocked() const
{
    return BuildingInfo::isUnlocked(m_buildingInfo);
}

bool Building::isNextLevelUnlocked() const
{
    return BuildingInfo::isUnlocked(nextLevelRecord());
}

bool Building::isProgressionGated() const
{
    const BuildingInfo* next = nextLevelRecord();
    return next && next->m_hasProgressionGate;
}

bool Building::hasProgressionGate() const
{
    return m_buildingInfo && m_buildingInfo->m_hasProgressionGate;
}

Goal* Building::getUpgradeGoal() const
{
    BuildingInfo* next = nextLevelRecord();
    if (!next || !next->m_hasProgressionGate)
        VRN_FAIL("Building::getUpgradeGoal called for {%s} but not a progression gated building.", getId().c_str());
    Goal* goal = next->getProgresionGateInfo()->goal();
    if (!goal) VRN_FAIL("Building::getUpgradeGoal while {%s} is has no goal configured.", getId().c_str());
    return goal;
}

ProgressionGateInfo* Building::getProgressionGateInfo() const
{
    // The gate is the one the test found: the next level's.
    if (!isProgressionGated())
        VRN_FAIL("Building::getProgressionGateInfo for building {%s} but not a progression gated building.",
                 getId().c_str());
    return nextLevelRecord()->getProgresionGateInfo();
}

std::shared_ptr<GoalProgress> Building::upgradeGoalProgress() const
{
    GoalProgressManager* goals = localGoals();
    return goals ? goals->getGoalProgress(getUpgradeGoal()) : nullptr;
}

bool Building::canUpgradeNow() const
{
    BuildingInfo* next = nextLevelRecord();
    if (!next || !BuildingInfo::isUnlocked(next)) return false;
    const Price* cost = next->m_hasProgressionGate ? next->getProgresionGateInfo()->price() : next->m_price;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!cost || !player || !player->evaluatePrice(*cost).success) return false;
    if (!next->m_hasProgressionGate) return true;
    const std::shared_ptr<GoalProgress> progress = upgradeGoalProgress();
    return progress && progress->isComplete();
}

std::string Building::trackingCategory() const
{
    return m_info && m_info->className == "Decoration" ? "decos" : "buildings";
}

// --- Worth along the lineage --------------------------------------------------------------------

std::vector<std::string> Building::lineageUpTo(const std::string& id) const
{
    std::vector<std::string> lineage = PlaceableInfoFactory::instance().upgradeLineage(id);
    // A level outside every lineage stands alone.
    if (lineage.empty()) return {id};
    const auto end = std::find(lineage.begin(), lineage.end(), id);
    if (end != lineage.end()) lineage.erase(end + 1, lineage.end());
    return lineage;
}

namespace {

// The amount of a loot item or currency in the price.
int64_t amountIn(const Price& price, const std::string& id)
{
    return price.amountOf(id) + price.getWalletPrice().getAmount(id);
}

const BuildingInfo* buildingRecord(const std::string& id)
{
    PlaceableInfoFactory& table = PlaceableInfoFactory::instance();
    return table.hasConfig(id) ? dynamic_cast<const BuildingInfo*>(table.getConfig(id)) : nullptr;
}

}  // namespace

int64_t Building::nextLevelPriceAmount(const std::string& id) const
{
    const BuildingInfo* next = nextLevelRecord();
    if (!next || !next->m_price || !BuildingInfo::isUnlocked(next)) return 0;
    return amountIn(*next->m_price, id);
}

int64_t Building::rewardForAction(const std::string& lootId) const
{
    return isNextLevelUnlocked() ? nextLevelPriceAmount(lootId) : 0;
}

int64_t Building::lineageRewardCount(const std::string& id) const
{
    int64_t total = 0;
    for (const std::string& level : lineageUpTo(getId()))
        if (const BuildingInfo* record = buildingRecord(level); record && record->m_price)
            total += amountIn(*record->m_price, id);
    return total;
}

int64_t Building::lineageCurrencyTotal() const
{
    const std::string last = m_isUpgrading && hasNextLevel() ? m_buildingInfo->m_upgrade : getId();
    int64_t total = 0;
    for (const std::string& level : lineageUpTo(last))
        if (const BuildingInfo* record = buildingRecord(level); record && record->m_price)
            total += record->m_price->getCurrencyAmount(ZOCurrencies::kRegular);
    return total;
}

int64_t Building::saleValue() const
{
    const GameLogicParameters& parameters = GameLogicParameters::instance();
    float total = 0.0f;
    for (const std::string& level : lineageUpTo(getId())) {
        const BuildingInfo* record = buildingRecord(level);
        if (!record || !record->m_price) continue;
        const auto [type, amount] = record->m_price->getWalletPrice().getFirstCurrencyType();
        const float factor =
            type == ZOCurrencies::kPremium ? parameters.sellValueModifierPremium : parameters.sellValueModifier;
        const float value = static_cast<float>(ZOCurrencies::regularEquivalent(type, amount));
        total = std::trunc(total + factor * value);
    }
    return static_cast<int64_t>(total);
}

// --- Lifecycle ----------------------------------------------------------------------------------

void Building::stopRunningSequences()
{
    for (const auto& running : m_runningSequences) nc().post(StopBuildingAnimNote{this, running.first, true});
    m_runningSequences.clear();
    removeAllProps();
}

void Building::startConstruction()
{
    m_state = UnderConstruction;
    m_timer.reset(constructionTime());
    notifyImageChanged();
    notifyTooltipChanged();
    stopRunningSequences();

    ZOTrackingInfo tracking;
    tracking.m_name = "buildBuildingStart";
    tracking.m_object = getId();
    tracking.m_quantity = constructionTime();
    tracking.m_names[0] = trackingCategory();
    tracking.m_names[1] = getId();
    tracking.m_names[2] = std::to_string(actionSlotCount());
    ZOTracking::instance().trackEvent(tracking);

    nc().post(BuildingStartedNote{this});
    playSequence(kConstructionSequence, false);
    ZOSoundManager::instance().onEvent("BuildingConstructionBegan", getId(), "building");
    updateObjectiveProgress("startConstruction", getId(), 1, 0);
}

void Building::finishBuilding()
{
    m_state = Built;
    ZOTrackingInfo tracking;
    tracking.m_object = m_buildingInfo ? m_buildingInfo->m_baseId : getId();
    tracking.m_quantity = constructionTime();
    tracking.m_names[0] = trackingCategory();

    const bool upgraded = m_isUpgrading;
    if (upgraded) {
        BuildingInfo* next = nextLevelRecord();
        const auto [ids, amounts] = priceTexts(next ? next->m_price : nullptr);
        m_isUpgrading = false;
        if (!hasNextLevel()) VRN_FAIL("No upgrade in finishBuilding");
        const JsonMap nextJson = PlaceableInfoFactory::instance().configJson(m_buildingInfo->m_upgrade);
        if (!next || nextJson.isEmpty())
            VRN_FAIL("Config empty for id %s in %s", m_buildingInfo->m_upgrade.c_str(), "Placeable");
        nc().post(StopAllBuildingAnimNote{this});
        m_runningSequences.clear();
        m_playingAnimations.clear();
        m_actorAnimations.clear();
        removeAllProps();
        initFromJson(nextJson);
        playIdleSequences();

        tracking.m_name = "upgradeBuildingFinish";
        tracking.m_names[1] = getId();
        tracking.m_names[2] = std::to_string(PlaceableInfoFactory::instance().levelInLineage(getId()));
        tracking.m_names[3] = ids;
        tracking.m_names[4] = amounts;
        updateObjectiveProgress("upgradeBuilding", m_buildingInfo->m_baseId, 1, 0);
    } else {
        tracking.m_name = "buildBuildingFinish";
        tracking.m_names[1] = getId();
        tracking.m_names[2] = std::to_string(actionSlotCount());
        if (isSequenceRunning(kConstructionSequence)) releaseSequence(kConstructionSequence, false);
        playIdleSequences();
    }

    notifyTooltipChanged();
    if (upgraded) {
        if (m_buildingInfo->m_showUpgradeModal) nc().post(ShowUpgradeCelebratoryModalNote{this, nullptr, false});
        nc().post(BuildingUpgradeFinishedNote{this});
    } else {
        const bool smoke = PlaceableInfoFactory::instance().upgradeLineage(getId()).size() > 1 &&
                           m_buildingInfo && m_buildingInfo->m_showSmokeAnim;
        nc().post(BuildingOpenedNote{this, smoke});
    }

    if (isProgressionGated())
        if (GoalProgressManager* goals = localGoals()) goals->startGoal(getUpgradeGoal());

    const std::string baseId = m_buildingInfo ? m_buildingInfo->m_baseId : getId();
    ZOSoundManager::instance().handleEvent(m_buildingInfo && m_buildingInfo->m_isUpgrade ? "LevelUpComplete"
                                                                                         : "BuildingComplete",
                                           {getId(), baseId, "building"});
    updateObjectiveProgress(ObjectiveEvent::buildingOpened, getId(), 1, 0);

    if (m_buildingInfo && !m_buildingInfo->m_openedReward.empty()) {
        if (const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal())
            player->grantRewardById(m_buildingInfo->m_openedReward);
        tracking.m_names[5] = m_buildingInfo->m_openedReward;
    }
    ZOTracking::instance().trackEvent(tracking);
}

void Building::startUpgrade()
{
    if (!hasNextLevel()) VRN_FAIL("No upgrade in startUpgrade");
    BuildingInfo* next = nextLevelRecord();
    // A next level without a building record cannot be built: nothing changes.
    if (!next) VRN_FAIL("Config empty for id %s in %s", m_buildingInfo->m_upgrade.c_str(), "Placeable");
    m_isUpgrading = true;

    ZOTrackingInfo tracking;
    tracking.m_name = "upgradeBuildingStart";
    tracking.m_object = m_buildingInfo->m_baseId;
    tracking.m_quantity = next->m_constructionTime;
    const auto [ids, amounts] = priceTexts(next->m_price);
    tracking.m_names[0] = trackingCategory();
    tracking.m_names[1] = m_buildingInfo->m_upgrade;
    tracking.m_names[2] = std::to_string(PlaceableInfoFactory::instance().levelInLineage(m_buildingInfo->m_upgrade));
    tracking.m_names[3] = ids;
    tracking.m_names[4] = amounts;
    ZOTracking::instance().trackEvent(tracking);

    if (next->m_constructionTime > 0) {
        m_timer.reset(next->m_constructionTime);
        setFootprint(sg::Size(next->footprint.x, next->footprint.y));
        m_state = Upgrading;
        nc().post(BuildingStartedNote{this});
        playSequence(kConstructionSequence, false);
        notifyImageChanged();
        notifyTooltipChanged();
    } else {
        finishBuilding();
    }
    nc().post(CenterOnBuildingNote{this, "centerBuildingOnUpgrade", nullptr, 1, -1.5f, 0.5f, -1.0f, 0});
}

void Building::refreshIdleSequencesAndGoal()
{
    playIdleSequences();
    if (!isBuilt() || !isProgressionGated()) return;
    if (GoalProgressManager* goals = localGoals()) {
        Goal* goal = getUpgradeGoal();
        if (!goals->getGoalProgress(goal)) goals->startGoal(goal);
    }
}

// --- Fast finish --------------------------------------------------------------------------------

WalletPrice Building::getFastFinishPrice()
{
    return fastFinishPriceForSeconds(static_cast<float>(m_timer.getRemaining()));
}

void Building::requestFastFinish()
{
    offerFastFinish([this] { fastFinish(); }, nullptr);
}

void Building::offerFastFinish(const std::function<void()>& confirm, const std::function<void()>& cancel)
{
    if (!isUnderConstruction()) return;
    PlaceableInfo* named = m_info.get();
    if (placementKind() == Upgrading)
        if (BuildingInfo* next = nextLevelRecord()) named = next;
    const std::string name = named ? named->name.get() : getId();
    LocalDataManager& texts = LocalDataManager::getInstance();
    ConfirmPurchaseNote note;
    note.title = texts.localize("GAME_FF_MODAL_TITLE");
    note.description = formatLocalized("GAME_FF_BUILDING_CONSTRUCTION", name);
    note.currencyType = ZOCurrencies::kPremium;
    note.cost = getFastFinishPrice().getAmount(ZOCurrencies::kPremium);
    note.buttonText = texts.localize("GAME_FF_MODAL_FINISH_YES");
    note.onConfirm = confirm;
    note.onCancel = cancel;
    note.seconds = static_cast<float>(m_timer.getRemaining());
    nc().post(note);
}

void Building::fastFinish()
{
    if (!isUnderConstruction()) return;
    const double remaining = m_timer.getRemaining();
    const Price price = [&] {
        Price p;
        p.getWalletPrice() = fastFinishPriceForSeconds(static_cast<float>(remaining));
        return p;
    }();
    ZOTrackingInfo tracking;
    tracking.m_name = m_isUpgrading ? "upgradeBuildingInstantFinish" : "buildBuildingInstantFinish";
    tracking.m_object = getId();
    tracking.m_names[0] = trackingCategory();
    tracking.m_names[1] = m_buildingInfo ? m_buildingInfo->m_baseId : getId();
    const std::string eventName = tracking.m_name;
    ZOPlayer* player = ZOPlayer::local();
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    player->attemptBuy(
        &price, "fastFinishBuilding", tracking,
        [this, alive, eventName, remaining](bool success) {
            if (!alive.expired()) onFastFinishPurchased(success, eventName, remaining);
        },
        nullptr);
}

void Building::onFastFinishPurchased(bool success, const std::string& eventName, double remainingSeconds)
{
    if (!success) return;
    updateObjectiveProgress("buildingReady", getId(), 1, 0);
    m_timer.complete();
    m_state = ReadyToFinish;
    ZOSoundManager::instance().onEvent("BuildingConstructionEnded", getId(), "building");
    notifyImageChanged();
    notifyTooltipChanged();
    advanceSequence(kConstructionSequence, std::string());

    ZOTrackingInfo tracking;
    tracking.m_name = eventName;
    tracking.m_quantity = constructionTime();
    tracking.m_object = m_buildingInfo ? m_buildingInfo->m_baseId : getId();
    tracking.m_names[0] = trackingCategory();
    if (m_isUpgrading && hasNextLevel()) {
        tracking.m_names[1] = m_buildingInfo->m_upgrade;
        tracking.m_names[2] = std::to_string(PlaceableInfoFactory::instance().levelInLineage(getId()));
    } else {
        tracking.m_names[1] = getId();
        tracking.m_names[2] = std::to_string(actionSlotCount());
    }
    tracking.m_names[3] = std::to_string(static_cast<int64_t>(remainingSeconds));
    ZOTracking::instance().trackEvent(tracking);
}

// --- Sequences and action shaders ---------------------------------------------------------------

void Building::updateActionShaders(int phase)
{
    if (!m_buildingInfo || m_buildingInfo->m_inActionShaders.empty() || occupantCount() != 0) return;
    if (phase == 0) nc().post(UseActionShadersNote{this});
    else nc().post(ResetActionShadersNote{this});
}

// --- Facades and storing -------------------------------------------------------------------

bool Building::hasFacades() const
{
    return m_buildingInfo && !m_buildingInfo->m_facades.empty();
}

bool Building::canCollect() const
{
    return info() && info()->canStore && m_state == Built && occupantCount() == 0;
}

void Building::explainStoreLock() const
{
    if (!info() || !info()->canStore) return;
    if (m_state != Built)
        nc().post(ShowHUDDialogueNote{"InventoryLockedDueToBuildingUnfinished"});
    else if (occupantCount() > 0)
        nc().post(ShowHUDDialogueNote{"InventoryLockedDueToBuildingOccupied"});
}

// --- Taps and selection -------------------------------------------------------------------------

namespace {

// The action the character is busy with; null without one.
CharacterAction* actionOf(Character* character)
{
    return character ? character->currentAction() : nullptr;
}

bool isHiddenAction(const CharacterAction* action)
{
    return action && action->actionType() == CharacterActionType::Hidden;
}

void playTappedSound(const std::string& id, const BuildingInfo* info)
{
    ZOSoundManager::instance().onEvent("BuildingTapped", id, info ? info->m_baseId : id);
}

}  // namespace

std::vector<Character*> Building::occupyingCharacters() const
{
    std::vector<Character*> characters;
    for (const auto& [character, slot] : m_slotOccupants) characters.push_back(character);
    for (const auto& [character, slot] : m_doorOccupants) characters.push_back(character);
    return characters;
}

void Building::select()
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (player && !player->isActionAllowedByTutorial(3, getId())) return;
    if (occupantCount() == 0 && m_state == Built) playTappedSound(getId(), m_buildingInfo);
    // The facade's lists take the place of the level's when worn and not empty.
    const auto inEffect = [this](const std::vector<std::string>& worn, const std::vector<std::string>& own) {
        return m_facade && !worn.empty() ? worn : own;
    };
    std::string tapSequence = m_facade ? m_facade->tapSequence : std::string();
    if (tapSequence.empty() && m_buildingInfo) tapSequence = m_buildingInfo->m_tapSequence;
    if (!tapSequence.empty()) {
        std::vector<std::string> released =
            inEffect(m_facade ? m_facade->idleNonPersistentSequences : std::vector<std::string>(),
                     m_buildingInfo->m_idleNonPersistentSequences);
        const std::vector<std::string> idle =
            inEffect(m_facade ? m_facade->idleSequences : std::vector<std::string>(), m_buildingInfo->m_idleSequences);
        released.insert(released.end(), idle.begin(), idle.end());
        for (const std::string& name : released)
            if (isSequenceRunning(name)) releaseSequence(name, true);
        playSequence(tapSequence, false);
    }
    onSelected(true);
}

void Building::playIdleSequencesIfBuilt()
{
    if (isBuilt() && ZOPlayer::tryGetLocal()) playIdleSequences();
}

bool Building::runReadyActions()
{
    if (!m_buildingInfo) return true;
    for (const auto& [modal, predicate] : m_buildingInfo->m_infoOverrides) {
        if (!predicate.empty() && !ZOUtils::evaluateLuaPredicate(predicate, true)) continue;
        ActionPerformer::performAction("showFeaturedModal", modal);
        return false;
    }
    if (!m_buildingInfo->m_action.empty()) ActionPerformer::performAction(m_buildingInfo->m_action, m_buildingInfo->m_actionParam);
    return true;
}

void Building::playReadySound()
{
    if (!runReadyActions()) return;
    playTappedSound(getId(), m_buildingInfo);
    nc().post(ShowBuildingModalNote{this});
}

void Building::onSelected(bool selected)
{
    ZOPlaceable::onSelected(selected);
    // Without a campus (a building on its own) the district check does not apply.
    if (campus() && !isInCampusDistrict()) {
        nc().post(ShowBuildingInfoPopupNote{this});
        return;
    }
    switch (m_state) {
    case UnderConstruction:
    case Upgrading:
        nc().post(ShowModalNote{this, "fastFinish"});
        return;
    case ReadyToFinish:
        if (selected) finishBuilding();
        return;
    case Built:
        break;
    default:
        return;
    }

    if (occupantCount() > 0) {
        const std::vector<Character*> characters = occupyingCharacters();
        for (Character* character : characters) {
            if (isHiddenAction(actionOf(character)) && character->pendingGoal()) {
                selectCharacter(*character);
                return;
            }
        }
        bool collected = false;
        for (Character* character : characters) {
            CharacterAction* action = actionOf(character);
            if (!action || !action->isTimeUp()) continue;
            collected = true;
            if (action->character() == character) selectCharacter(*character);
        }
        if (!collected) nc().post(ShowCharActionBuildingModalNote{this});
        else notifyTooltipChanged();
    } else {
        playReadySound();
    }
    updateObjectiveProgress(ObjectiveEvent::tapBuilding, getId(), 1, 0);
}

void Building::selectCharacter(Character& character)
{
    std::shared_ptr<Character> campusCharacter = campus() ? campus()->findCharacterById(character.getId()) : nullptr;
    (campusCharacter ? *campusCharacter : character).onSelected(true);
    notifyTooltipChanged();
}

// --- Tooltips and camera ------------------------------------------------------------------------

namespace {

void placeTooltip(const Building& building, TooltipDetails& details)
{
    details.position = building.tooltipAnchor();
    details.anchor = sg::Vec2(0.5f, 0.0f);
    details.scale = 0.75f;
    const int32_t offset = building.info() ? building.info()->tooltipHeightOffset : 0;
    details.height = static_cast<float>(building.getTooltipHeight() + offset);
}

}  // namespace

void Building::refreshStatusTooltip(TooltipDetails& details, bool flag)
{
    if (isTooltipHidden()) return;
    if (scriptedTooltip(details)) return;
    tooltipInfo(details, flag);
}

bool Building::scriptedTooltip(TooltipDetails& details) const
{
    if (!m_buildingInfo) return false;
    for (const auto& [predicate, view] : m_buildingInfo->m_conditionalScriptedViews) {
        if (predicate.empty() || !ZOUtils::evaluateLuaPredicate(predicate, false)) continue;
        placeTooltip(*this, details);
        details.kind = 5;
        details.configName = view;
        return true;
    }
    return false;
}

void Building::tooltipInfo(TooltipDetails& details, bool flag)
{
    // A hidden tooltip (a shared clone's) leaves the record as it is.
    if (isTooltipHidden()) return;
    placeTooltip(*this, details);
    if (m_state == UnderConstruction || m_state == Upgrading) {
        details.kind = 4;
    } else if (m_state == ReadyToFinish) {
        details.kind = 1;
        details.imageName = "tvk2p0_tooltip_repair_ready.png";
    } else if (m_state == Built) {
        for (Character* character : occupyingCharacters()) {
            CharacterAction* action = actionOf(character);
            if (!isHiddenAction(action)) continue;
            // A hero offering its goal shows the goal; a hidden coordinated run keeps it busy.
            if (character->isUnlockedAndFlagged() && character->pendingGoal()) {
                details.kind = 1;
                details.imageName = character->pendingGoal()->getStartImage();
                break;
            }
            if (action->isTimeUp()) {
                details.kind = 1;
                details.imageName = "tvk2p0_tooltip_action_complete.png";
                break;
            }
        }
    }
    // The placeable's step places the anchor; the height keeps the level's offset.
    const float height = details.height;
    ZOPlaceable::tooltipInfo(details, flag);
    details.height = height;
}

float Building::cameraZoomLevel() const
{
    return m_state == UnderConstruction || m_state == Upgrading ? 55.0f : 40.0f;
}

// --- Gate test ----------------------------------------------------------------------------------

bool Building::canUpgradeThroughGate() const
{
    BuildingInfo* next = nextLevelRecord();
    if (!next || !next->m_hasProgressionGate) return false;
    // A goal already completed has no progress record left.
    const std::shared_ptr<GoalProgress> progress = upgradeGoalProgress();
    GoalProgressManager* goals = localGoals();
    if (!goals) return false;
    const GoalProgressManager::GoalList completed = goals->getCompletedGoals();
    const bool goalDone = progress ? progress->isComplete()
                                   : std::find(completed.begin(), completed.end(), getUpgradeGoal()) != completed.end();
    if (!goalDone) return false;
    const Price* cost = next->getProgresionGateInfo()->price();
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!cost || !player || !player->evaluatePrice(*cost).success) return false;
    return BuildingInfo::isUnlocked(next);
}

}  // namespace Vrn
