// HUD steps whose content is still to come; each moves to its own file as it is built.

#include "HudController.h"

#include "2d/Node.h"

namespace Vrn {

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
void HudController::refreshSupportBadge() {}
void HudController::updateOrderboardIcon() {}
void HudController::onBribeObjectiveSatisfied() {}
void HudController::refreshFeaturedButtons() {}
void HudController::checkForAds() {}
void HudController::onStartEvent() {}
void HudController::onEventEnded() {}
void HudController::onEventXpChanged() {}
void HudController::onEventLevelChanged() {}
void HudController::onVideoAdWatched() {}
// Until an event HUD exists: no event currency label, event currency and experience to the
// standard targets, no event experience widget.
Label* HudController::eventCurrencyLabel() const { return nullptr; }
const std::string& HudController::eventCurrencyFloaterTarget() const
{
    static const std::string voucher = "hud_voucher_floater_target";
    return voucher;
}
const std::string& HudController::eventXpFloaterTarget() const
{
    static const std::string xpBar = "hud_xpbar_floater_target";
    return xpBar;
}
bool HudController::hasEventXpWidget() const { return false; }

}  // namespace Vrn
