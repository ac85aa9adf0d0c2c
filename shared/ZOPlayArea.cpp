#include "ZOPlayArea.h"

namespace Vrn {

ZOPlayArea* ZOPlayArea::create(Space* space)
{
    auto* playArea = new ZOPlayArea(space);
    if (!playArea->init()) {
        delete playArea;
        return nullptr;
    }
    playArea->autorelease();
    return playArea;
}

}  // namespace Vrn
