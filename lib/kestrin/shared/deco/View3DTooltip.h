#pragma once
// A billboard tooltip that can show any engine view: setView puts the view on a new billboard.
// The game's building, timer and scripted tooltips derive from it.

#include "deco/BasicBillboardTooltip.h"

namespace Vrn {

class View3DTooltip : public BasicBillboardTooltip {
public:
    // Autoreleased.
    static View3DTooltip* create(const TooltipDetails& details);

    // A new billboard around the view becomes the tooltip's billboard and gives it its size; a
    // billboard built earlier stays a child.
    void setView(View* view);

protected:
    explicit View3DTooltip(const TooltipDetails& details) : BasicBillboardTooltip(details) {}
};

}  // namespace Vrn
