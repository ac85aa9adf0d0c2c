#include "view/SwipeableView.h"

namespace Vrn {

SwipeableAxis SwipeableView::axisFromName(const std::string& name)
{
    if (name == "none") return kSwipeableAxisNone;
    if (name == "x") return kSwipeableAxisX;
    if (name == "y") return kSwipeableAxisY;
    return kSwipeableAxisAll;
}

}  // namespace Vrn
