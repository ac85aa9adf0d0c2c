#include "BattlePerkHint.h"

#include "Predicate.h"
#include "core/ActionPerformer.h"

namespace Vrn {

bool BattlePerkHint::isAvailable() const
{
    return Predicate{predicate, true}.evaluate();
}

void BattlePerkHint::perform() const
{
    if (!isAvailable()) return;
    ActionPerformer::performAction(action, parameter);
}

}  // namespace Vrn
