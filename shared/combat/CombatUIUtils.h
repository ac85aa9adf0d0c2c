#pragma once
// Stateless helpers that draw combat data into views: the colour and tint of a combat class, a
// hero's rarity badge, the status-effect icons of a combatant, the colour of a life bar and fades
// whose length follows the share of the range still to go. Main thread only.

#include <string>

#include "math/Color.h"

namespace sg {
class FadeTo;
class Node;
}  // namespace sg

namespace Vrn {
class AugmentedNode;
class Price;
class ProgressLinear;
class ProgressionCombatant;
class View;
class ViewController;
}  // namespace Vrn

namespace Vrn::Combat {
class Ant;
}

namespace Vrn::Combat::UIUtils {

// Class colours: "physical", "tech", "mystic", "cosmic", "science" (whole, case-sensitive); grey
// for any other name.
sg::Color3B colorForCombatClass(const std::string& className);
// Draws the node through the "TintColor" shader tinted with the class colour; the node keeps its
// drawing when no program state can be made.
void applyCombatClassTint(sg::Node* node, const std::string& className);

// Adds (or refreshes) the "CombatantBadge" child of the parent; nothing for a null parent. The
// combatant must outlive the badge's layout load.
void attachBadgeForCombatant(sg::Node* parent, const ProgressionCombatant& combatant);

// Fills the panel's rows "requirement_0" … from the price's items in item order, each with an
// owned/needed ratio, a "complete" mark or a "go_btn" that opens the item's hint tooltip on the
// tooltip parent; rows beyond the items are emptied. Missing rows or row children are fatal.
void setupRequirements(View& panel, unsigned long rowCount, const Price& price, ViewController& controller,
                       View& tooltipParent);

// The ant's visible status-effect icons, one per effect id, oldest first, in the sprites
// "status_<n>_loader" of the node; fatal without "status_icons".
void updateStatusEffects(AugmentedNode& node, const Ant& ant);

// Red below 30 percent (single precision), green otherwise; nothing for null.
void updateLifeBarColor(ProgressLinear* bar);

// A fade to the target opacity lasting fullDuration x |current - target| / maxRange seconds; a
// ratio that is not a number lasts 0 (a content error). Autoreleased.
sg::FadeTo* createProportionalFade(int current, int target, unsigned int maxRange, float fullDuration);
inline sg::FadeTo* fadeToOpacity(int from, int to, int maxRange, float time)
{
    return createProportionalFade(from, to, static_cast<unsigned int>(maxRange), time);
}

}  // namespace Vrn::Combat::UIUtils

namespace Vrn::Combat::UI {

// The HUD's names for the shared helpers.
inline void tintHealthBar(ProgressLinear* bar) { UIUtils::updateLifeBarColor(bar); }
inline void refreshStatusIcons(AugmentedNode& node, const Ant& ant) { UIUtils::updateStatusEffects(node, ant); }

}  // namespace Vrn::Combat::UI
