#pragma once
// Notes a campus posts about its entities.

namespace Vrn {

// Nothing is selected on the campus any more.
struct EntityDeselectedNote {};

}  // namespace Vrn
