#pragma once
// Notes of the playspace manager.

namespace Vrn {

// A playspace was applied (also when its id did not change); the play area fetches its files
// again and rebuilds its environment.
struct PlayspaceChangedNote {};

}  // namespace Vrn
