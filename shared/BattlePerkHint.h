#pragma once
// One way to obtain a battle perk's material: an action with its parameter, an icon, a
// description and the predicate that offers it. Built by the perk's reader.

#include <string>

namespace Vrn {

struct BattlePerkHint {
    // True for an empty predicate, else its value (false when the script fails).
    bool isAvailable() const;
    // Runs the action with the parameter when the hint is available.
    void perform() const;

    std::string action;
    std::string parameter;
    std::string description;
    std::string icon;
    std::string predicate;
};

}  // namespace Vrn
