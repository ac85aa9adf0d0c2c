// HUD steps whose content is still to come; each moves to its own file as it is built.

#include "HudController.h"

#include "2d/Node.h"

namespace Vrn {

// currency, XP, floaters and count-ups
void HudController::bindCurrencyLabels() {}
void HudController::setUpCurrencyDisplays() {}
void HudController::subscribeToNotes() {}

// event HUD, featured buttons, drawers, quest button
void HudController::loadEmbeddedEventHud() {}
void HudController::setUpEventHud() {}
void HudController::placeFeaturedButtons() {}
void HudController::setUpHolders() {}
void HudController::setUpQuestButton() {}
void HudController::setUpOrderBoardWidget() {}
void HudController::openPowerScore() {}
void HudController::startSmartFingers() {}
void HudController::cancelSmartFingers() {}
bool HudController::offerWallEnabled() const { return false; }

}  // namespace Vrn
