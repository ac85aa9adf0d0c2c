#include "Rent.h"

#include <algorithm>
#include <cmath>

#include "DooberManager.h"
#include "GameLogicParameters.h"
#include "LocalizedFormat.h"
#include "ObjectiveEventNames.h"
#include "PriceUtils.h"
#include "RentBuilding.h"
#include "Reward.h"
#include "UpdateProgressHelper.h"
#include "ZOCurrencies.h"
#include "ZOPlayerServices.h"
#include "ZOTracking.h"
#include "Torvik.pb.h"
#include "ZOUtils.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

namespace {

constexpr const char* kDefaultName = "Rent";
constexpr const char* kDefaultPayoutToken = "RENTBUILDING_PAYS_LABEL";

// The string member, localised when it is not empty.
std::string localizedString(const JsonMap& record, const char* key)
{
    return LocalDataManager::getInstance().localizeOrEmpty(record.getString(key));
}

// The value clamped into [0, limit]; a negative limit gives 0.
double clampTo(int64_t value, int64_t limit)
{
    return double(std::clamp<int64_t>(value, 0, std::max<int64_t>(limit, 0)));
}

}  // namespace

Rent::Rent() = default;
Rent::~Rent() = default;

// --- Configuration -----------------------------------------------------------------------------

void Rent::initFromJson(const JsonMap& record)
{
    m_buildingId = record.getString("buildingID");
    m_interval = record.getInt64Or("interval", 0);
    m_expirationText = localizedString(record, "expirationString");
    m_expirationTime = record.getInt64Or("expirationTime", 0);
    m_expirationPredicate = record.getString("expirationPredicate");
    m_paysFinalRent = record.getBoolOr("paysFinalRent", false);
    m_name = record.getStringOr("name", kDefaultName);
    m_queuedCollections = record.getIntOr("queuedCollections", 1);
    m_collectAllQueued = record.getBoolOr("collectAllQueued", false);
    if (m_interval == 0 && m_queuedCollections > 1)
        VRN_CLOG_NAMED(m_buildingId.c_str(), "%s's rent has no interval; queuedCollections %d is ignored",
                       m_buildingId.c_str(), m_queuedCollections);

    restart();

    const std::vector<int64_t> amounts = record.getInt64List("amount");
    const std::vector<std::string> types = record.getStringList("currencyType");
    if (amounts.size() != types.size())
        VRN_FAIL("%s's rent's amount & currency type counts don't match", m_buildingId.c_str());
    m_amounts = WalletPrice();
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        if (amounts[i] < 0) VRN_FAIL("%s's rent has a negative price for %s", m_buildingId.c_str(), types[i].c_str());
        m_amounts.setAmount(types[i], amounts[i]);
    }

    m_customTooltip = record.getBoolOr("customTooltip", false);
    if (m_customTooltip) {
        m_tooltip = GameLogicParameters::instance().tooltipBg;
    } else {
        if (m_queuedCollections > 1) m_customTooltip = true;
        m_tooltip = record.getString("tooltip");
        if (m_tooltip.empty())
            m_tooltip = ZOCurrencies::instance().getTooltip(ZOCurrencies::currencyTypeOf(m_amounts));
    }

    m_xp = record.getInt64Or("xp", 0);
    m_dropIds = record.getStringList("dropIds");
    m_fastFinishCost = int64_t(std::trunc(record.getDoubleOr("fastFinishCost", 0.0)));
    m_eventId = record.getString("eventId");
    m_payoutToken = record.getString("payoutToken");
    if (m_payoutToken.empty()) m_payoutToken = kDefaultPayoutToken;
    if (m_fastFinishCost < 0) VRN_FAIL("%s's rent has negative fastFinishCost", m_buildingId.c_str());
}

// --- Saving ------------------------------------------------------------------------------------

void Rent::saveValues(KestrinMessages::Rent& message) const
{
    message.set_interval_remaining(int64_t(m_countdown.getRemaining()));
    save(*message.mutable_drop_roll());
    message.set_expiration_remaining(int64_t(m_expirationCountdown.getRemaining()));
    message.set_queued_collections(m_payoutsWaiting);
}

void Rent::loadValues(const KestrinMessages::Rent& message)
{
    m_countdown.reset(double(m_interval), clampTo(message.interval_remaining(), m_interval));
    if (message.has_queued_collections())
        m_payoutsWaiting = std::max(0, message.queued_collections());
    else
        m_payoutsWaiting = m_countdown.getRemaining() == 0.0 ? 1 : 0;
    m_expirationCountdown.reset(double(m_expirationTime),
                                clampTo(message.expiration_remaining(), m_expirationTime));
    if (message.has_drop_roll())
        load(message.drop_roll());
    else
        reroll();
}

// --- Running -----------------------------------------------------------------------------------

void Rent::bindBuilding(RentBuilding* building)
{
    if (building && building->getId() != m_buildingId)
        VRN_CLOG_CONTEXT(building->getId().c_str(), m_buildingId.c_str(),
                         "Try to bind wrong Rent building (%s) to Rent(%s).", building->getId().c_str(),
                         m_buildingId.c_str());
    m_building = building;
}

void Rent::restart()
{
    m_countdown.reset(double(m_interval));
    reroll();
}

void Rent::restartExpiration()
{
    m_expirationCountdown.reset(double(m_expirationTime));
}

bool Rent::passTime(double seconds)
{
    if (!stopped()) {
        double time = seconds;
        // Catch-up: whole periods in a long step join the queue.
        const double total = m_countdown.getTotal();
        if (queues() && total > 0.0 && seconds > total) {
            const int64_t periods = int64_t(seconds / total);
            if (periods >= 1) {
                const int64_t waiting = std::max<int64_t>(0, int64_t(m_payoutsWaiting) + periods);
                m_payoutsWaiting = int32_t(std::min<int64_t>(m_queuedCollections, waiting));
                time -= double(periods) * total;
            }
        }
        const double before = m_countdown.getRemaining();
        const bool ranOut = m_countdown.passTime(time, true);
        if (queues() && m_payoutsWaiting < m_queuedCollections && ranOut) {
            ++m_payoutsWaiting;
            const float overshoot = float(time) - float(before);
            m_countdown.reset(double(m_interval), double(float(m_interval) - overshoot));
        }
    }
    return m_expirationCountdown.passTime(seconds, true);
}

// --- State -------------------------------------------------------------------------------------

bool Rent::stopped() const
{
    return isExpired() && !(m_paysFinalRent && m_countdown.getRemaining() != double(m_interval));
}

bool Rent::hasEarnedPayouts() const
{
    return m_payoutsWaiting > 0 || (m_interval > 0 && m_countdown.isComplete());
}

bool Rent::isFinished() const
{
    return stopped() && !hasEarnedPayouts();
}

bool Rent::isReady() const
{
    return (m_countdown.isComplete() || m_payoutsWaiting >= 1) && paysSomething() && !isFinished();
}

bool Rent::paysSomething() const
{
    return m_xp > 0 || !m_amounts.isZero() || !m_dropIds.empty();
}

bool Rent::paysEventCurrency() const
{
    return m_amounts.getAmount(ZOCurrencies::kEvent) > 0;
}

bool Rent::kindLimitReached() const
{
    return m_expirationTime != 0 && m_expirationCountdown.isComplete();
}

bool Rent::isExpired() const
{
    if (m_expired) return true;
    m_expired = kindLimitReached();
    if (m_expired) return true;
    return ZOUtils::evaluateLuaPredicate(m_expirationPredicate, false);
}

// --- Payouts -----------------------------------------------------------------------------------

std::shared_ptr<Reward> Rent::makePayout()
{
    auto reward = std::make_shared<Reward>();
    RewardInfo info;
    info.currencies = m_amounts;
    bool eventXp = false;
    if (!m_eventId.empty()) {
        if (const ZOPlayerServices* player = ZOPlayerServices::local()) {
            const ZOEventManager& events = player->eventManager();
            eventXp = events.hasActiveEvent() && events.getCurrentEventId() == m_eventId;
        }
    }
    (eventXp ? info.m_eventXp : info.m_xp) = m_xp;
    reward->addReward(info);
    rollDrops(m_dropIds, *reward);
    return reward;
}

void Rent::sendCollectedEvent(const Reward& reward) const
{
    const std::unique_ptr<RewardInfo> flat = reward.flatten(true);
    ZOTrackingInfo info;
    info.m_name = "rentCollected";
    info.m_object = m_buildingId;
    info.m_taxonomy[0] = "buildings";
    info.m_taxonomy[1] = m_buildingId;
    info.m_gained = &flat->currencies;
    info.m_names[5] = std::to_string(flat->m_xp < 1 ? flat->m_eventXp : flat->m_xp);
    ZOTracking::instance().trackEvent(info);
}

std::shared_ptr<Reward> Rent::collect(bool fastFinish)
{
    if (fastFinish) {
        ++m_payoutsWaiting;
        m_countdown.reset(double(m_interval));
    }
    int32_t count = 1;
    if ((m_collectAllQueued || isExpired()) && m_payoutsWaiting > 1) count = m_payoutsWaiting;

    std::shared_ptr<Reward> last;
    for (int32_t i = 0; i < count; ++i) {
        last = makePayout();
        sendCollectedEvent(*last);
        updateObjectiveProgress(ObjectiveEvent::collectRent, m_buildingId, 1, 0);
        if (!m_building)
            VRN_CLOG_NAMED(m_buildingId.c_str(), "Rent is not associate with its Rent building (%s).",
                           m_buildingId.c_str());
        DooberManager::local().awardWithDoobersAtBuilding(DooberSpaceType::Campus, *last, m_building, 1);
        if (m_queuedCollections <= 1 || m_payoutsWaiting == m_queuedCollections) m_countdown.reset(double(m_interval));
        m_payoutsWaiting = std::max(0, m_payoutsWaiting - 1);
        reroll();
    }
    return last;
}

WalletPrice Rent::fastFinishPrice() const
{
    return scaleByRemainingTime(makeWalletPrice(0, m_fastFinishCost), m_countdown, 1);
}

// --- Expiry text -------------------------------------------------------------------------------

std::string Rent::expiryLabel() const
{
    if (!m_expirationText.empty()) return m_expirationText;
    const int64_t seconds = int64_t(m_expirationCountdown.getRemaining());
    if (seconds < 86400) return LocalDataManager::getInstance().localize("RENTBUILDING_LAST_DAY");
    return formatLocalized(seconds < 172800 ? "RENTBUILDING_EXPIRY_LABEL" : "RENTBUILDING_EXPIRY_LABEL_PLURAL",
                       seconds / 86400);
}

}  // namespace Vrn
