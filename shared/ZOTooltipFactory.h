#pragma once
// The game's tooltip factory: the engine's kinds, plus the campus's own billboards (characters)
// and entity tooltips (progress bars of timed jobs, queued rent, characters that may be
// recruited, which bounce for attention). No state; every tooltip it returns carries exactly one
// pending autorelease.

#include <memory>
#include <vector>

#include "deco/TooltipFactory.h"

namespace sg {
class Action;
}

namespace Vrn {

class Character;
class GoalProgress;
class Objective;
class StickyBillboardTooltip;

class ZOTooltipFactory : public TooltipFactory {
public:
    // Kind 1: a character's own tooltip for a character; the engine's otherwise.
    Tooltip* createBillboardTooltip(Entity* entity, const TooltipDetails& details) override;
    // Kind 4: a combatant's panel over an arena actor, else the first row of the entity table
    // that applies.
    Tooltip* createEntityTooltip(Entity* entity, const TooltipDetails& details) override;
};

// Whether a character not yet recruited calls attention: no bribe progress or no objectives, an
// objective ready but not complete (the first such in order), all complete, or the goal ready.
bool bribeBounces(Character& character);
bool bribeBounces(const GoalProgress* progress, const std::vector<std::shared_ptr<Objective>>& objectives);

// The endless bounce of a sticky tooltip's offset: up to 18 in 0.2 s (ease out, rate 2), down to
// 0 in 0.8 s (bounce out), in units of the tooltip's scale. Autoreleased, to run on the tooltip.
sg::Action* createBribeBounce(StickyBillboardTooltip* tooltip);

}  // namespace Vrn
