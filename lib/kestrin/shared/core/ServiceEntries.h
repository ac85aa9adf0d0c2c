#pragma once
// Fills the engine controller's entries for the services of this folder: the built-in actions
// and the action performer, the mute settings of the sound manager (whose instance this makes),
// the frame measurement of the performance table, and the alias store's identity reset and
// community id. Called once at start-up, before the
// engine controller starts.

namespace Vrn {

void registerServiceEntries();

}  // namespace Vrn
