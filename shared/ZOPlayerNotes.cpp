// The game player's own notes: offerwall credits booked from the server's summary, shown or held
// during a battle, the support badge, and the end of loading.

#include "ZOPlayerNotes.h"

#include "ZOPlayer.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

void ZOPlayer::subscribeOfferwallNotes()
{
    nc().subscribe<ReceivedOfferwallCreditsNote>(
        LifetimeCallback<void(const ReceivedOfferwallCreditsNote&)>(&ZOPlayer::onReceivedOfferwallCredits, *this));
    nc().subscribe<ShowOfferwallCreditsNote>(
        LifetimeCallback<void(const ShowOfferwallCreditsNote&)>(&ZOPlayer::onShowOfferwallCredits, *this));
}

void ZOPlayer::convertCurrency(const JsonMap& summary)
{
    Player::applyTransactionSummary(summary);
    int64_t credits = 0;
    if (summary.getType("Currency") == JsonValueType::Object) {
        const JsonMap currency = summary.getMap("Currency");
        if (currency.getType("1") == JsonValueType::Object) {
            const JsonMap premium = currency.getMap("1");
            if (premium.getType("ironsource_events") == JsonValueType::Object) {
                const JsonMap events = premium.getMap("ironsource_events");
                for (const std::string& eventId : events.getKeys()) {
                    if (events.getType(eventId) != JsonValueType::Integer) continue;
                    if (!m_bookedOfferwallEvents.insert(eventId).second) continue;
                    credits += events.getInt64Or(eventId, 0);
                }
            }
        }
    }
    if (credits > 0) nc().post(ShowOfferwallCreditsNote{static_cast<int32_t>(credits)});
    // Inventory items are validated here once their records exist.
}

void ZOPlayer::onReceivedOfferwallCredits(const ReceivedOfferwallCreditsNote& note)
{
    if (note.credits < 1) return;
    // The worth follows the video-ads configuration's premium per dollar, and the credits' doober
    // is queued, once those exist; until then the credits are booked without worth.
    addClientPurchase(WalletPrice("premium", note.credits), WalletPrice());
}

void ZOPlayer::onShowOfferwallCredits(const ShowOfferwallCreditsNote& note)
{
    if (m_inBattle) {
        m_pendingOfferwallCredits = note.credits;
        return;
    }
    if (note.credits != 0) showOfferwallCredits(note.credits, true);
}

void ZOPlayer::releaseHeldOfferwallCredits()
{
    if (m_pendingOfferwallCredits == 0) return;
    showOfferwallCredits(m_pendingOfferwallCredits, false);
    m_pendingOfferwallCredits = 0;
}

void ZOPlayer::showOfferwallCredits(int32_t, bool)
{
    // The credit modal and the doobers of group 0 follow with the video-ad screens.
    nc().post(VideoAdWatchedNote{});
}

void ZOPlayer::setSupportBadgeCount(int32_t count)
{
    m_supportBadgeCount = count;
    nc().post(UpdateHelpshiftMessageBadgeNote{});
}

}  // namespace Vrn
