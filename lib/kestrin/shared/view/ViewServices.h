#pragma once
// Registers what the engine core reaches in the view layer: the asset-scale source, the virtual
// screen size and content scale, the font map's load at the configuration step, and the
// performance display's label and screen size. Called once at start-up, before the engine runs.

namespace Vrn {

void registerViewServices();

}  // namespace Vrn
