#pragma once
// The campus play area: the play area the game builds for a campus. Screens ask whether the
// current play area is one (the loading screen announces its dismissal only over the campus).

#include "deco/DecoPlayArea.h"

namespace Vrn {

class ZOPlayArea : public DecoPlayArea {
public:
    // An autoreleased campus play area over the space.
    static ZOPlayArea* create(Space* space);

protected:
    explicit ZOPlayArea(Space* space) : DecoPlayArea(space) {}
};

}  // namespace Vrn
