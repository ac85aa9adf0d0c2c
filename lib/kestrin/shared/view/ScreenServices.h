#pragma once
// Registers what the engine core and the model reach in the screen layer: the view layer, the
// stack operations, the spinner of the light reload, the manager's reset and transition
// settings, the action performer's pushes and the shop offer's cell. Called once at start-up,
// before the engine runs. The platform hands in its exit operation (the exit prompt's confirm).

#include <functional>

namespace Vrn {

void registerScreenServices(std::function<void()> exitApplication);

}  // namespace Vrn
