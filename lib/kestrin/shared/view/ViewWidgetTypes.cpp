// The widget node types of layouts that belong to other classes.

#include "common/JsonMap.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/ProgressRadial.h"
#include "view/TableView.h"
#include "view/TextField.h"
#include "view/View.h"

namespace Vrn {

sg::Node* View::createLabel(const JsonMap& entry)
{
    scene_ptr<Label> label = Label::createFromJson(entry, m_forceSync ? Label::Sync : Label::Async);
    return label.get();  // autoreleased
}

sg::Node* View::createButton(const JsonMap& entry)
{
    return Button::createFromJson(entry);
}

sg::Node* View::createProgressRadial(const JsonMap& entry)
{
    return ProgressRadial::createFromJson(entry).get();  // autoreleased
}

sg::Node* View::createProgressLinear(const JsonMap& entry)
{
    return ProgressLinear::createFromJson(entry).get();  // autoreleased
}


sg::Node* View::createTextField(const JsonMap& entry)
{
    return TextField::createFromJson(entry);
}

sg::Node* View::createTable(const JsonMap& entry, bool toggle)
{
    if (toggle) return ToggleTableView::createFromJson(entry);
    return TableView::createFromJson(entry);
}

bool View::isEnabledOnBuild(sg::Node* node)
{
    return dynamic_cast<Button*>(node) != nullptr;
}

bool View::applyLabelSize(sg::Node* node, float width, float height)
{
    auto* label = dynamic_cast<Label*>(node);
    if (!label) return false;
    if (label->getDimensions().height != 0.0f) label->setDimensions(sg::Size(width, height));
    return true;
}


}  // namespace Vrn
