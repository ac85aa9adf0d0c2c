#include "HintTooltipActionElement.h"

#include "HintTooltipAttach.h"
#include "HintType.h"
#include "common/JsonMap.h"
#include "view/Button.h"
#include "view/ViewController.h"

namespace Vrn {

HintTooltipActionElement::HintTooltipActionElement(const JsonMap& element)
    : ActionElement(element),
      m_lootId(element.getStringOr("lootId", "")),
      m_needed(element.getOr<int64_t>("needed", 0))
{
    m_close = false;
}

std::shared_ptr<HintTooltipActionElement> HintTooltipActionElement::create(const JsonMap& element)
{
    return std::make_shared<HintTooltipActionElement>(element);
}

void HintTooltipActionElement::perform(const std::shared_ptr<ViewController>& controller, View*, Button* button)
{
    if (!controller) return;
    addHintTooltipToNode(controller.get(), controller->getView(), button, HintType::Material, m_lootId, kTypeName,
                         true);
}

}  // namespace Vrn
