#include "OutsideTracking.h"

#include "AttributionPurchaseEvents.h"
#include "PlatformOutsideEvents.h"
#include "TutorialProgressManager.h"
#include "core/AliasStore.h"

namespace Vrn {

void trackTutorialCompleteUserEvent(const std::string& playerId)
{
    PlatformUtils::recordOutsideEvent({"tracking", "tutorial", {{"type", "user"}, {"user_id", playerId}}});
}

void trackAttributionEvent(const std::string& name) { PlatformUtils::recordOutsideEvent({"attribution", name, {}}); }

void trackAttributionTokenEvent(const std::string& name, const std::string& playerId)
{
    const std::string token = AttributionPurchaseEvents::instance().eventIdFor(name);
    if (token.empty()) return;
    PlatformUtils::recordOutsideEvent({"attribution", token, {{"player_id", playerId}}});
}

}  // namespace Vrn

namespace Vrn::Host {

void reportFinishedTutorial(const std::string& group, const std::string& playerId)
{
    trackTutorialCompleteUserEvent(playerId);
    trackAttributionEvent(group);
    PlatformFacebook::logTutorialCompletion(group);
    trackAttributionTokenEvent(group, playerId);
}

void registerOutsideTracking()
{
    TutorialProgressManager::setFinishedReporter(
        [](const std::string& group) { reportFinishedTutorial(group, Identity::AliasStore::getInstance().getPlayerId()); });
}

}  // namespace Vrn::Host
