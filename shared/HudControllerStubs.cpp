// HUD steps whose content is still to come; each moves to its own file as it is built.

#include "HudController.h"

#include "2d/Node.h"

namespace Vrn {

// currency, XP, floaters and count-ups
void HudController::bindCurrencyLabels() {}
void HudController::setUpCurrencyDisplays() {}
void HudController::subscribeToNotes() {}

}  // namespace Vrn
