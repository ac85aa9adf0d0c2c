#pragma once
// The configuration record of a squatter (classes "Squatter" and "GuardSquatter"): its base's
// keys and "despawnPredicate", which keeps a squatter from spawning while it holds. Its other
// keys are read by its subsystem.

#include "CombatantInfo.h"
#include "Predicate.h"

namespace Vrn {

class SquatterInfo : public CombatantInfo {
public:
    void initFromJson(const JsonMap& record) override;

    // False without a "despawnPredicate".
    bool despawnPredicateHolds() const { return m_despawnPredicate.evaluate(); }

private:
    Predicate m_despawnPredicate;
};

}  // namespace Vrn
