#pragma once
// The player's live-event manager as prices and the currency catalogue read it: the current
// event's record, its id, whether it is active, and the event currency's premium rate. This form
// knows no event and answers so; the live events fill it in.

#include <string>

#include "common/JsonMap.h"

namespace Vrn {

class ZOEventManager {
public:
    virtual ~ZOEventManager() = default;

    // The current event's record ("currencyId", "eventXpId"); empty when there is none.
    virtual JsonMap currentEvent() const { return {}; }
    // Its id, or "" when there is none.
    virtual std::string getCurrentEventId() const { return {}; }
    // Whether the current event is running.
    virtual bool isEventActive() const { return false; }
    // "eventCurrencyPerPremium" at the player's event level; 1.0 without an event.
    virtual float eventCurrencyPerPremium() const { return 1.0f; }
};

}  // namespace Vrn
