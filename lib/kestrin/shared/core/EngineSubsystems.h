#pragma once
// Hooks the engine's own subsystems to one another when the engine starts: the download queue
// (its frame step, its step budget, its content URL, the device-full check after its callbacks)
// and the localisation store's configuration reads. Service entries already set are kept.

namespace Vrn {

class EngineController;

void connectEngineSubsystems(EngineController& engine);

}  // namespace Vrn
