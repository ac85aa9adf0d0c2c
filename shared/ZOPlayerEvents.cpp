// The game player's part of live events: its timed promotions, and what it does when an event
// starts and ends.

#include "ZOCurrencies.h"
#include "ZOEvent.h"
#include "ZOPlayer.h"
#include "ZOUtils.h"
#include "model/TimedPromo/TimedPromoManager.h"

namespace Vrn {

namespace {

// The inventory types the player keeps; the inventory manager names them once it exists.
bool isKnownInventoryType(const std::string& type)
{
    if (type == kInventoryTypeLoot || type == kInventoryTypeMaterial) return true;
    for (const char* category : kDrawerCategories)
        if (type == category) return true;
    return false;
}

}  // namespace

TimedPromo::IManager* ZOPlayer::timedPromos() const { return getTimedPromoManager(); }

void ZOPlayer::onEventStarted(const ZOEvent& event)
{
    getWallet().clearCurrency(ZOCurrencies::kEvent);
    // The event level progress starts here once it exists; the campus learns of the event once
    // it has districts.
    ZOPlayerServices::onEventStarted(event);
}

void ZOPlayer::onEventEnded(const ZOEvent& event)
{
    ZOPlayerServices::onEventEnded(event);
    for (const ZOEvent::InventoryGrant& grant : event.m_addToInventory) {
        if (!isKnownInventoryType(grant.type) || grant.quantity <= 0) continue;
        if (!ZOUtils::evaluateLuaPredicate(grant.predicate, true)) continue;
        addInventory(grant.type, grant.id, grant.quantity, false, 0.0f);
    }
}

}  // namespace Vrn
