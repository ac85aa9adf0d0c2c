#include "RentBuilding.h"

#include <cmath>
#include <utility>

#include "DialogNotes.h"
#include "LocalizedFormat.h"
#include "LootDrop.h"
#include "LootDropFactory.h"
#include "PlaceableInfo.h"
#include "Price.h"
#include "RegularRent.h"
#include "RentBuildingNotes.h"
#include "RentManager.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "Torvik.pb.h"
#include "UpdateProgressHelper.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "ZOPlayerServices.h"
#include "ZOTracking.h"
#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "deco/TooltipDetails.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// The rent building extension of a saved entity, made on the way when asked.
KestrinMessages::RentBuilding* rentMessage(KestrinMessages::Entity* msg)
{
    auto* tiled = msg->MutableExtension(KestrinMessages::tiled_entity);
    auto* placeable = tiled->MutableExtension(KestrinMessages::zo_placeable);
    auto* building = placeable->MutableExtension(KestrinMessages::building);
    return building->MutableExtension(KestrinMessages::rent_building);
}

const KestrinMessages::RentBuilding* rentMessage(const KestrinMessages::Entity& msg)
{
    if (!msg.HasExtension(KestrinMessages::tiled_entity)) return nullptr;
    const auto& tiled = msg.GetExtension(KestrinMessages::tiled_entity);
    if (!tiled.HasExtension(KestrinMessages::zo_placeable)) return nullptr;
    const auto& placeable = tiled.GetExtension(KestrinMessages::zo_placeable);
    if (!placeable.HasExtension(KestrinMessages::building)) return nullptr;
    const auto& building = placeable.GetExtension(KestrinMessages::building);
    if (!building.HasExtension(KestrinMessages::rent_building)) return nullptr;
    return &building.GetExtension(KestrinMessages::rent_building);
}

// Uniform in [0, 1): spreads the buildings' rent steps over different frames.
double startingAccumulator()
{
    const float value = randomFloat(0.0f, 1.0f);
    return value < 1.0f ? value : 0.0;
}

}  // namespace

RentBuilding::RentBuilding() : m_rent(std::make_unique<RegularRent>()), m_timeAccumulator(startingAccumulator())
{
}

RentBuilding::~RentBuilding() = default;

// --- Configuration -----------------------------------------------------------------------------

void RentBuilding::initFromJson(const JsonMap& json)
{
    Building::initFromJson(json);
    std::unique_ptr<Rent> rent(RentManager::instance().newObjectForId(getId()));
    if (rent) {
        m_rent = std::move(rent);
        m_rent->bindBuilding(this);
    } else {
        VRN_CLOG_NAMED(getId().c_str(), "Rent building (%s) has no rent.", getId().c_str());
    }
    m_collectUponFinish = json.getBoolOr("collectUponFinish", false);
    m_latchedTooltipHeightOffset = json.getFloatOr("latchedTooltipHeightOffset", 0.0f);
}

// --- Saving ------------------------------------------------------------------------------------

void RentBuilding::saveValues(KestrinMessages::Entity* msg) const
{
    Building::saveValues(msg);
    m_rent->saveValues(*rentMessage(msg)->mutable_rent());
}

void RentBuilding::loadValues(const KestrinMessages::Entity& msg)
{
    Building::loadValues(msg);
    if (const KestrinMessages::RentBuilding* saved = rentMessage(msg)) {
        if (saved->has_rent()) m_rent->loadValues(saved->rent());
    }
}

// --- Time and taps -----------------------------------------------------------------------------

void RentBuilding::passTime(double seconds)
{
    Building::passTime(seconds);
    if (placementKind() != Built) return;
    m_timeAccumulator += seconds;
    if (m_timeAccumulator < 1.0) return;
    m_rent->passTime(m_timeAccumulator);
    m_timeAccumulator = 0.0;
    if (!m_readyNotified && m_rent->isReady()) {
        m_readyNotified = true;
        notifyTooltipChanged();
        notifyImageChanged();
        nc().post(BuildingRentReadyNote{this});
    }
}

void RentBuilding::onSelected(bool selected)
{
    if (placementKind() == Built && m_rent->paysSomething() && !m_rent->isFinished()) {
        if (isLatched()) {
            nc().post(ShowLatcherAttackNote{this});
            return;
        }
        if (m_rent->isReady()) {
            if (!selected) return;
            collectRent(false);
            nc().post(CollectStateChangedNote{this});
            return;
        }
        if (occupantCount() == 0) {
            nc().post(ShowRentFastFinishNote{this});
            return;
        }
    }
    Building::onSelected(selected);
}

void RentBuilding::tooltipInfo(TooltipDetails& details, bool flag)
{
    details.position = tooltipAnchor();
    details.anchor = sg::Vec2(0.5f, 0.0f);
    details.scale = 0.75f;
    details.height = float(getTooltipHeight());
    if (flag || isTooltipHidden()) return;
    if (isLatched()) {
        details.kind = 4;
        details.height = float(getTooltipHeight()) + m_latchedTooltipHeightOffset;
        return;
    }
    if (!hasCustomAction() || !m_rent->paysSomething()) {
        Building::tooltipInfo(details, false);
        return;
    }
    details.kind = m_rent->customTooltip() ? 4 : 1;
    details.imageName = m_rent->tooltip();
}

bool RentBuilding::canCollect() const
{
    return Building::canCollect() && m_rent->isFinished();
}

bool RentBuilding::hasCustomAction() const
{
    return placementKind() == Built && m_rent->isReady();
}

void RentBuilding::finishBuilding()
{
    Building::finishBuilding();
    m_rent->restartExpiration();
    if (m_collectUponFinish && m_rent->paysSomething() && !m_rent->isFinished())
        collectRent(false);
    else
        m_rent->restart();
    notifyTooltipChanged();
}

// --- Collecting and fast finish ----------------------------------------------------------------

std::shared_ptr<Reward> RentBuilding::collectRent(bool fastFinish)
{
    std::shared_ptr<Reward> reward = m_rent->collect(fastFinish);
    m_readyNotified = false;
    notifyTooltipChanged();
    notifyImageChanged();
    return reward;
}

int64_t RentBuilding::getRentFastFinishCost() const
{
    return m_rent->fastFinishPrice().getAmount(ZOCurrencies::kPremium);
}

void RentBuilding::offerRentFastFinish(std::function<void()> onConfirm, std::function<void()> onCancel)
{
    LocalDataManager& texts = LocalDataManager::getInstance();
    ConfirmPurchaseNote note;
    note.title = texts.localize("GAME_FF_MODAL_TITLE");
    note.description = formatLocalized("GAME_FF_RENT_BUILDING", info() ? info()->name.get() : getId());
    note.currencyType = ZOCurrencies::kPremium;
    note.cost = getRentFastFinishCost();
    note.buttonText = texts.localize("GAME_FF_MODAL_FINISH_YES");
    note.onConfirm = std::move(onConfirm);
    note.onCancel = std::move(onCancel);
    note.seconds = float(m_rent->countdown().getRemaining());
    nc().post(note);
}

void RentBuilding::doRentCollectFastFinish(bool)
{
    Price price;
    price.getWalletPrice() = m_rent->fastFinishPrice();
    ZOTrackingInfo purchase;
    purchase.m_object = "rentFastFinish";
    purchase.m_taxonomy[0] = "buildings";
    purchase.m_taxonomy[1] = getId();
    const std::string id = getId();
    const int32_t secondsLeft = int32_t(m_rent->countdown().getRemaining());
    auto paid = std::make_shared<const Price>(price);
    // The building may be gone by the time the purchase completes.
    const std::weak_ptr<Lifetime::tag> alive = lifetime().token();
    ZOPlayer::local()->attemptBuy(
        &price, "fastFinishRent", purchase,
        [this, alive, id, secondsLeft, paid](bool success) {
            if (!success || alive.expired()) return;
            ZOTrackingInfo info;
            info.m_name = "rentFastFinish";
            info.m_object = id;
            info.m_quantity = secondsLeft;
            info.m_price = paid;
            info.m_taxonomy[0] = "buildings";
            info.m_taxonomy[1] = id;
            ZOTracking::instance().trackEvent(info);
            updateObjectiveProgress("fastFinishRentCollect", id, 1, 0);
            collectRent(true);
        },
        nullptr);
}

// --- Rent queries ------------------------------------------------------------------------------

bool RentBuilding::isRentReady() const
{
    return m_rent->isReady();
}

bool RentBuilding::isRentExpired() const
{
    return m_rent->isExpired();
}

bool RentBuilding::paysSomething() const
{
    return m_rent->paysSomething();
}

bool RentBuilding::isRentCollectable() const
{
    return hasCustomAction() && m_rent->paysSomething();
}

bool RentBuilding::needsAttention() const
{
    return isRentCollectable() || isLatched();
}

double RentBuilding::getRentTimeRemaining() const
{
    return m_rent->countdown().getRemaining();
}

double RentBuilding::getRentInterval() const
{
    return m_rent->countdown().getTotal();
}

float RentBuilding::getRentProgress() const
{
    return float(m_rent->countdown().getProgress());
}

int32_t RentBuilding::getQueuedCount() const
{
    return m_rent->payoutsWaiting();
}

int32_t RentBuilding::getQueueCapacity() const
{
    return m_rent->isExpired() ? m_rent->payoutsWaiting() : m_rent->queuedCollections();
}

std::string RentBuilding::getExpiryLabel() const
{
    return m_rent->expiryLabel();
}

bool RentBuilding::hasExpiryClock() const
{
    return m_rent->showsExpiryClock();
}

double RentBuilding::getExpirySecondsLeft() const
{
    return m_rent->secondsUntilExpiry();
}

std::shared_ptr<Reward> RentBuilding::previewRentReward() const
{
    return m_rent->makePayout();
}

bool RentBuilding::canDropLoot(const std::string& lootId) const
{
    LootDropFactory& drops = LootDropFactory::instance();
    for (const std::string& dropId : m_rent->dropIds()) {
        const LootDrop& drop = *drops.getConfig(dropId);
        if (drop.isEligible() && drop.hasLootMatching(lootId)) return true;
    }
    return false;
}

bool RentBuilding::paysActiveEventCurrency() const
{
    const ZOPlayerServices* player = ZOPlayerServices::local();
    if (!player || m_rent->eventId().empty()) return false;
    const ZOEventManager& events = player->eventManager();
    return events.hasActiveEvent() && events.getCurrentEventId() == m_rent->eventId() && m_rent->paysEventCurrency();
}

const std::string& RentBuilding::getPayoutToken() const
{
    return m_rent->payoutToken();
}

}  // namespace Vrn
