#pragma once
// The scripted views' "hintTooltip" element. The hint it points at comes with the hints
// subsystem; until then it acts as a plain element.

#include "view/ScriptedView.h"

namespace Vrn {

class HintTooltipActionElement : public ActionElement {
public:
    using ActionElement::ActionElement;
};

}  // namespace Vrn
