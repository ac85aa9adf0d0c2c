#pragma once
// How a combatant's battle perk shows while it is locked: a predicate, a message and one button.
// A plain record copied into combatant records; the lock-style table makes the configured ones.

#include <cstdint>
#include <string>

#include "common/Localization/LocalDataManager.h"
#include "core/ActionPerformer.h"

namespace Vrn {

class JsonMap;

struct BattlePerkLockStyle {
    // Whether the perk screen may show this style now: an empty predicate always holds, one
    // that fails to run does not.
    bool isAcceptable() const;

    std::string predicate;
    LocalizedText message;
    // The button "get_btn"N of the lock view.
    int32_t buttonIndex = 1;
    LocalizedText buttonText;
    bool buttonEnabled = true;
    ActionPerformer::ActionList buttonActions;

    void initFromJson(const JsonMap& record);
};

}  // namespace Vrn
