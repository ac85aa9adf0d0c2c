#pragma once
// What the premium cost of a blocking character action needs of the character actions: for an
// action id, whether a character of the player can do it now (raising its level when the player
// can afford that), whether that character is already on it and with how much time left, the
// action's effective duration and its two buy prices. The character actions register it; a cost
// asked for while none is registered is fatal.

#include <cstdint>
#include <string>

namespace Vrn {

class CharacterActionPricing {
public:
    struct Quote {
        bool characterAvailable = false;  // a character can take the action now
        bool isCurrentAction = false;     // that character is doing (or has queued) this action
        float secondsLeft = 0.0f;         // of the current action
        int64_t effectiveDuration = 0;    // whole seconds
        std::string buyPriceId;
        std::string unavailableBuyPriceId;
    };

    virtual ~CharacterActionPricing() = default;
    // Fails in the character actions for an id they lack.
    virtual Quote quote(const std::string& actionId) = 0;

    // Not owned; null clears. get is fatal "No character action pricing registered" when empty.
    static void setInstance(CharacterActionPricing* pricing);
    static CharacterActionPricing& get();
};

}  // namespace Vrn
