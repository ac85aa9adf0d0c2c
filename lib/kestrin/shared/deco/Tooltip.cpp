#include "deco/Tooltip.h"

namespace Vrn {

Tooltip::Tooltip(const TooltipDetails& details) : m_details(details)
{
    setCascadeOpacityEnabled(true);
}

}  // namespace Vrn
