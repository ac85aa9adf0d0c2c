#include "deco/View3DTooltip.h"

#include "view/View.h"
#include "view/View3D.h"

namespace Vrn {

View3DTooltip* View3DTooltip::create(const TooltipDetails& details)
{
    return autoreleased(new View3DTooltip(details));
}

void View3DTooltip::setView(View* view)
{
    View3D* billboard = View3D::create(view);
    if (!billboard) return;
    m_billboard = billboard;
    billboard->setCascadeOpacityEnabled(true);
    attachChild(billboard);
    setContentSize(billboard->getContentSize());
}

}  // namespace Vrn
