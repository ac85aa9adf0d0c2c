#pragma once
// Registers what the engine core reaches in the view layer: the asset-scale source, the virtual
// screen size and content scale, the font map's load at the configuration step, the performance
// display's label and screen size, the dialog manager's alerts and start-up, the default generic
// modal, the featured buttons, the back key's exit prompt and the currency stores of script
// actions. Called once at start-up, before the engine runs.

namespace Vrn {

void registerViewServices();

}  // namespace Vrn
