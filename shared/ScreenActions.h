#pragma once
// The script actions that ask the dialog manager for a screen through a dialog note: a boss's
// cooldown, an earned chest, the goon crafter and researcher, an investigation building's
// list and a hero's management screen. Each reads its pieces (ZOActions::unpackArguments), finds
// what they name on the local player's campus or in its hero collection, and posts nothing when
// an argument count is wrong or nothing fitting is found.

#include <string>

namespace Vrn::ScreenActions {

// "showBossCooldownModal": an entity id; a tiered boss in a cooldown state (2 or 4).
void showBossCooldownModal(const std::string& argument);
// "showChestEarned": a chest id; the first chest lab whose id is the chest's "validChestLab".
void showChestEarned(const std::string& argument);
// "showGoonCrafterModal" and "showGoonResearcherModal": a placeable id and an optional recipe
// id; the first placeable of that id, when it is of the action's building kind.
void showGoonCrafterModal(const std::string& argument);
void showGoonResearcherModal(const std::string& argument);
// "goToInvestigation": exactly a building id and an investigation id (may be empty); the first
// finished building of that id, when it is an investigation building.
void goToInvestigation(const std::string& argument);
// "showHeroManagment": a hero id; "goToCharacterUpgrade": a hero of the campus, through its combatant.
void showHeroManagment(const std::string& argument);
void goToCharacterUpgrade(const std::string& argument);

}  // namespace Vrn::ScreenActions
