#pragma once
// Fills the engine core's currency entry: the game interface's default registers the two basic
// currency types with the wallet. An entry already set (by the game) is left as it is.

namespace Vrn {

void registerCurrencyServices();

}  // namespace Vrn
