#include "Debris.h"

#include <boost/format.hpp>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuildingNotes.h"
#include "Campus.h"
#include "Character.h"
#include "DebrisDropInfo.h"
#include "DebrisInfo.h"
#include "DialogNotes.h"
#include "District.h"
#include "DooberManager.h"
#include "LootItem.h"
#include "Price.h"
#include "PriceUtils.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "SequenceCoordinator.h"
#include "Torvik.pb.h"
#include "UpdateProgressHelper.h"
#include "CharacterInfo.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "ZOTrackingNames.h"
#include "ZOUtils.h"
#include "common/DurationFormat.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "common/StringUtils.h"
#include "common/Scene/IsoMath.h"
#include "deco/TooltipDetails.h"
#include "model/RandomGenerator.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

KestrinMessages::Debris* debrisMessage(KestrinMessages::Entity* msg)
{
    auto* tiled = msg->MutableExtension(KestrinMessages::tiled_entity);
    auto* placeable = tiled->MutableExtension(KestrinMessages::zo_placeable);
    auto* building = placeable->MutableExtension(KestrinMessages::building);
    return building->MutableExtension(KestrinMessages::debris);
}

// The saved debris extension, or its defaults when any level of it is missing.
const KestrinMessages::Debris& debrisMessage(const KestrinMessages::Entity& msg)
{
    if (!msg.HasExtension(KestrinMessages::tiled_entity)) return KestrinMessages::Debris::default_instance();
    const auto& tiled = msg.GetExtension(KestrinMessages::tiled_entity);
    if (!tiled.HasExtension(KestrinMessages::zo_placeable)) return KestrinMessages::Debris::default_instance();
    const auto& placeable = tiled.GetExtension(KestrinMessages::zo_placeable);
    if (!placeable.HasExtension(KestrinMessages::building)) return KestrinMessages::Debris::default_instance();
    return placeable.GetExtension(KestrinMessages::building).GetExtension(KestrinMessages::debris);
}

ZOTrackingInfo debrisEvent(const std::string& name, const std::string& debrisId)
{
    ZOTrackingInfo tracking;
    tracking.m_name = name;
    tracking.m_object = debrisId;
    tracking.m_taxonomy[0] = Tracking::Kingdom::explorations;
    return tracking;
}

// The localised pattern filled with the arguments; a pattern that does not fit keeps what it can.
std::string formatLocalized(const char* token, const std::vector<std::string>& arguments)
{
    const std::string pattern = LocalDataManager::getInstance().localize(token);
    try {
        boost::format text(pattern);
        text.exceptions(boost::io::no_error_bits);
        for (const std::string& argument : arguments) text % argument;
        return text.str();
    } catch (const boost::io::format_error&) {
        return pattern;
    }
}

}  // namespace

Debris::Debris() = default;

Debris::~Debris()
{
    m_clearingCharacter.reset();
    m_clearingCharacterId.clear();
    m_drops.clear();
}

void Debris::initFromJson(const JsonMap& json)
{
    Building::initFromJson(json);
    m_debrisInfo = dynamic_cast<DebrisInfo*>(m_info.get());
    setCanSell(false);
    setMovable(false);
    m_drops.clear();
    if (!m_debrisInfo) return;
    for (const std::string& dropId : m_debrisInfo->m_dropIds)
        m_drops.push_back(DebrisDropInfoFactory::instance().getShared(dropId));
}

int32_t Debris::clearTime() const { return m_debrisInfo ? m_debrisInfo->m_clearTime : 0; }

const Price* Debris::clearPrice() const { return m_debrisInfo ? m_debrisInfo->m_clearPrice : nullptr; }

int64_t Debris::requiredAmountOf(const std::string& id) const
{
    const Price* price = clearPrice();
    return price ? price->getCurrencyAmount(id) + price->amountOf(id) : 0;
}

// --- Taps and starts ----------------------------------------------------------------------------

void Debris::onSelected(bool selected)
{
    if (!isInCampusDistrict()) {
        if (!m_campus) return;
        if (const std::shared_ptr<District> area = m_campus->lockedDistrictAt(getCenter())) area->onSelected(false);
        return;
    }
    if (m_isClearing && m_clearTimer.isComplete() && selected) {
        completeClearing(true);
        return;
    }
    const int32_t level = m_info ? m_info->unlockedAtLevel : 0;
    if (player()->flooredLevel() >= level) {
        Building::onSelected(selected);
        return;
    }
    ShowTimedHUDDialogueNote note;
    note.dialogueId = m_debrisInfo && !m_debrisInfo->m_lockedHudDialogId.empty() ? m_debrisInfo->m_lockedHudDialogId
                                                                                 : "debrisRequiresLevel";
    note.args = {std::to_string(level)};
    nc().post(note);
}

void Debris::beginClearing()
{
    ZOTrackingInfo tracking = debrisEvent(Tracking::Event::clearDebrisStart, getId());
    ZOTracking::instance().trackEvent(tracking);
    m_isClearing = true;
    m_clearTimer.reset(clearTime());
    notifyTooltipChanged();
    // Counted before the tap: a clear time of 0 completes (and queues the removal) right there.
    Campus* campus = m_campus;
    const std::string id = getId();
    onSelected(true);
    if (campus) campus->addDebrisCleared(id);
}

void Debris::beginClearingWithCharacter(const std::shared_ptr<Character>& character)
{
    ZOTrackingInfo tracking = debrisEvent(Tracking::Event::clearDebrisStart, getId());
    tracking.m_taxonomy[1] = "1";
    ZOTracking::instance().trackEvent(tracking);
    m_clearingCharacter = character;
    m_clearingCharacterId = character && character->characterInfo() ? character->characterInfo()->characterId() : "";
    m_isClearing = true;
    m_clearTimer.reset(clearTime());
    if (m_campus) m_campus->addDebrisCleared(getId());
}

void Debris::onClearingCharacterDone()
{
    if (!m_clearingCharacter) return;
    notifyTooltipUpdated();
    notifyTooltipChanged();
    stopRunningSequences();
    m_clearingCharacter.reset();
    nc().post(DebrisBeganClearNote{this});
    if (m_debrisInfo && !m_debrisInfo->m_clearingSequence.empty()) playSequence(m_debrisInfo->m_clearingSequence, false);
}

void Debris::restartClearTimer(bool notify, double remainingSeconds)
{
    m_isClearing = true;
    m_clearTimer.reset(clearTime(), remainingSeconds);
    if (notify) notifyTooltipChanged();
}

// --- Time and completion ------------------------------------------------------------------------

void Debris::passTime(double seconds)
{
    Building::passTime(seconds);
    if (!m_isClearing) return;
    if (m_clearTimer.isComplete()) {
        m_clearTimer.complete();
        notifyTooltipChanged();
        return;
    }
    if (seconds > 0.0) m_clearTimer.passTime(seconds, true);
}

Reward Debris::rollDrop() const
{
    Reward reward;
    if (m_drops.empty()) return reward;
    std::vector<const DebrisDropInfo*> candidates;
    std::vector<double> weights;
    double sum = 0.0;
    for (const auto& drop : m_drops) {
        if (!ZOUtils::evaluateLuaPredicate(drop->predicate, true)) continue;
        candidates.push_back(drop.get());
        weights.push_back(static_cast<double>(drop->dropRate));
        sum += static_cast<double>(drop->dropRate);
    }
    if (sum < 1.0) weights.push_back(1.0 - sum);
    const double x = player()->getRandomGenerators().next("clearDebris" + getId(), 0.0, 1.0);
    const auto i = static_cast<std::size_t>(weightedIndex(weights, x));
    if (i < candidates.size() && candidates[i]->loot) reward.addLoot(candidates[i]->loot->lootId, 1);
    return reward;
}

void Debris::completeClearing(bool grant)
{
    const Reward reward = rollDrop();
    if (grant) {
        const std::optional<sg::Vec3> origin = playSpaceTo3D(getPosition(), 0.0f);
        if (!ZOPlayer::local()->dooberManager()->awardWithDoobersMode1(DooberSpaceType::Campus, reward, origin, 1))
            return;
    }
    nc().post(BuildingRemovedNote{this, true});
    m_clearTimer.complete();
    m_isClearing = false;
    if (m_trackCompletion) {
        const std::unique_ptr<RewardInfo> merged = reward.flatten(false);
        std::vector<std::string> ids;
        std::vector<std::string> amounts;
        for (const auto& [lootId, amount] : merged->loot) {
            ids.push_back(lootId);
            amounts.push_back(std::to_string(amount));
        }
        ZOTrackingInfo tracking = debrisEvent(Tracking::Event::clearDebrisFinish, getId());
        tracking.m_taxonomy[4] = StringUtils::join(ids, ":");
        tracking.m_taxonomy[5] = StringUtils::join(amounts, ":");
        ZOTracking::instance().trackEvent(tracking);
    }
    endClearing();
}

void Debris::endClearing()
{
    const std::string baseId = m_debrisInfo ? m_debrisInfo->m_baseId : getId();
    ZOSoundManager::instance().handleEvent("DebrisCleared", {getId(), baseId, "debris"});
    m_clearingCharacterId.clear();
    if (m_clearingCharacter) {
        // Ending the smasher's action runs onClearingCharacterDone first.
        const std::shared_ptr<Character> character = m_clearingCharacter;
        if (Campus* campus = character->getCampus())
            if (campus->sequenceCoordinator().currentAction(*character)) campus->sequenceCoordinator().endAction(*character);
    }
    m_clearingCharacter.reset();
    nc().post(DebrisEndedClearNote{this});
    updateObjectiveProgress("clearDebris", getId(), 1, 0);
    if (m_campus) m_campus->queueRemoval(this);
}

// --- Fast finish --------------------------------------------------------------------------------

WalletPrice Debris::getFastFinishPrice()
{
    return fastFinishPriceForSeconds(static_cast<float>(m_clearTimer.getRemaining()));
}

int64_t Debris::fastFinishCost() { return getFastFinishPrice().getAmount(ZOCurrencies::kPremium); }

std::string Debris::getFastFinishDescription()
{
    const auto seconds = static_cast<int64_t>(std::ceil(m_clearTimer.getRemaining()));
    const std::string time = formatDuration(seconds, "%cu %cu %cu %cu", true);
    const int64_t cost = fastFinishCost();
    const std::string name = m_info ? m_info->name.get() : getId();
    if (cost == 1) return formatLocalized("GAME_FF_NAMED_BLOCK", {name, time});
    return formatLocalized("GAME_FF_NAMED_BLOCK_PLURAL", {name, time, std::to_string(cost)});
}

void Debris::offerFastFinish(const std::function<void()>& confirm, const std::function<void()>& cancel)
{
    LocalDataManager& texts = LocalDataManager::getInstance();
    ConfirmPurchaseNote note;
    note.title = texts.localize("GAME_FF_MODAL_TITLE");
    note.description = getFastFinishDescription();
    note.currencyType = ZOCurrencies::kPremium;
    note.cost = fastFinishCost();
    note.buttonText = texts.localize("GAME_FF_MODAL_FINISH_YES");
    note.onConfirm = confirm;
    note.onCancel = cancel;
    note.seconds = static_cast<float>(m_clearTimer.getRemaining());
    nc().post(note);
}

void Debris::offerDefaultFastFinish()
{
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    offerFastFinish(
        [this, alive] {
            if (!alive.expired()) doFastFinish();
        },
        nullptr);
}

void Debris::doFastFinish()
{
    if (!m_isClearing) return;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player) return;
    Price price;
    price.getWalletPrice() = getFastFinishPrice();
    ZOTrackingInfo tracking;
    tracking.m_object = Tracking::Event::clearDebrisInstantFinish;
    tracking.m_taxonomy[1] = Tracking::Kingdom::explorations;
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    player->attemptBuy(
        &price, "fastFinishBlock", tracking,
        [this, alive](bool success) {
            if (!success || alive.expired()) return;
            ZOTrackingInfo event = debrisEvent(Tracking::Event::clearDebrisInstantFinish, getId());
            event.m_quantity = clearTime();
            ZOTracking::instance().trackEvent(event);
            completeClearing(true);
        },
        nullptr);
}

// --- Display and saving -------------------------------------------------------------------------

void Debris::tooltipInfo(TooltipDetails& details, bool flag)
{
    if (flag || isTooltipHidden()) return;
    const bool hasIdleImage = m_debrisInfo && !m_debrisInfo->m_customClearInfoTooltip.empty();
    if (!m_isClearing && !hasIdleImage) return;
    details.position = tooltipAnchor();
    details.anchor = sg::Vec2(0.5f, 0.0f);
    details.scale = 0.75f;
    details.heightOffset = static_cast<float>(getTooltipHeight());
    details.kind = 1;
    if (m_isClearing) {
        if (m_clearTimer.isComplete())
            details.imageName = "tvk2p0_tooltip_clear_block_ready.png";
        else
            details.kind = 4;
        return;
    }
    if (ZOUtils::evaluateLuaPredicate(m_debrisInfo->m_customClearInfoTooltipEnabledPredicate, true))
        details.imageName = m_debrisInfo->m_customClearInfoTooltip;
}

void Debris::saveValues(KestrinMessages::Entity* msg) const
{
    Building::saveValues(msg);
    KestrinMessages::Debris* saved = debrisMessage(msg);
    saved->set_clearing(m_isClearing);
    saved->set_clear_time_remaining(static_cast<int64_t>(std::ceil(m_clearTimer.getRemaining())));
    saved->set_clearing_character_id(m_clearingCharacterId);
}

void Debris::loadValues(const KestrinMessages::Entity& msg)
{
    Building::loadValues(msg);
    const KestrinMessages::Debris& saved = debrisMessage(msg);
    m_isClearing = saved.clearing();
    if (m_isClearing) m_clearTimer.reset(clearTime(), static_cast<double>(saved.clear_time_remaining()));
    m_clearingCharacterId = saved.clearing_character_id();
    const std::string sequence = m_debrisInfo ? m_debrisInfo->m_clearingSequence : std::string();
    if (m_isClearing && !m_clearingCharacterId.empty() && !sequence.empty()) {
        // The clearing animation resumes; the hero itself is not restored.
        playSequence(sequence, false);
        releaseSequence(sequence, true);
        playSequence(sequence, m_clearTimer.isComplete());
    }
}

}  // namespace Vrn
