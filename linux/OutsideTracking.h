#pragma once
// The game's reports to the outside tracking and attribution services, and the report of a
// finished main tutorial made of them. The services themselves have no counterpart here: the
// events go to the platform's record (PlatformOutsideEvents.h).

#include <string>

namespace Vrn {

// The tracking service's user event "tutorial" (type "user") with "user_id".
void trackTutorialCompleteUserEvent(const std::string& playerId);
// The attribution service's event with that name.
void trackAttributionEvent(const std::string& name);
// The attribution event whose token the "AdjustIAPEvents" configuration gives for the name, with
// the callback parameter "player_id"; nothing when the name has no token.
void trackAttributionTokenEvent(const std::string& name, const std::string& playerId);

}  // namespace Vrn

namespace Vrn::Host {

// Tells the outside services that the main tutorial (the group) finished for the player.
void reportFinishedTutorial(const std::string& group, const std::string& playerId);
// Hands that report to the tutorial, with the logged-in player's id.
void registerOutsideTracking();

}  // namespace Vrn::Host
