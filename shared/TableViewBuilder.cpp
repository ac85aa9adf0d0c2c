#include "TableViewBuilder.h"

namespace Vrn {

// The list of character actions of the hangout level-up screen.
template class TableViewBuilder<const CharacterActionInfo*>;

}  // namespace Vrn
