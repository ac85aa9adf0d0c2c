#pragma once
// The host program's start-up wiring: the audio device check, the platform's and the engine's
// services, and the engine's loading and saving hooked to the game object.

namespace Vrn::Host {

// True when an audio device can be opened. The low-level audio libraries print nothing, now or
// later.
bool audioDeviceAvailable();
// Says in one line whether there is an audio device; without one the sound engine finds none
// either and the game runs silent.
void prepareAudio();

// The platform's services, the engine's services and the analytics tracker.
void registerServices();

// The engine's server channel, game loading and save flow, and what the game object answers.
void installEngine();

}  // namespace Vrn::Host
