#include "LabelInstant.h"

#include <new>

#include "view/Label.h"

namespace sg {

LabelInstant* LabelInstant::create(const std::string& text)
{
    auto* action = new (std::nothrow) LabelInstant();
    if (!action) return nullptr;
    action->text = text;
    action->autorelease();
    return action;
}

LabelInstant* LabelInstant::cloneAction() const { return create(text); }

LabelInstant* LabelInstant::makeReverse() const { return nullptr; }

void LabelInstant::applyProgress(float)
{
    if (auto* label = dynamic_cast<Vrn::Label*>(target)) label->setText(text);
}

}  // namespace sg
