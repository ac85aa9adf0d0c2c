// The widget node types of layouts that belong to other classes, and the label scripts.

#include <sstream>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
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

void View::applyProgressScripts(const std::map<std::string, std::vector<std::string>>& scripts)
{
    LuaScriptManager& lua = LuaScriptManager::getInstance();
    for (const auto& [name, expressions] : scripts) {
        if (expressions.empty()) continue;
        ProgressLinear* bar = findChild<ProgressLinear>(this, name);
        if (!bar) continue;
        for (const std::string& expression : expressions) {
            const LuaEvalResult result = lua.evaluateNumber(expression);
            if (!result.success) {
                VRN_CLOG("Formmatting progress bar %s with invalid lua %s. Predicate is il-formatted, or does not "
                         "evaluate to a number.",
                         name.c_str(), expression.c_str());
                continue;
            }
            bar->setTargetPercent(float(result.number));
        }
    }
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

void View::applyLabelScripts(const std::map<std::string, LabelScript>& scripts)
{
    LuaScriptManager& lua = LuaScriptManager::getInstance();
    for (const auto& [name, script] : scripts) {
        Label* label = findChild<Label>(this, name);
        if (!label) continue;
        if (!script.text.empty()) {
            const std::string text = LocalDataManager::getInstance().localize(script.text);
            label->setFormat(text);
            label->setText(text);
        }
        if (script.expressions.empty()) continue;
        std::vector<std::string> values;
        for (const std::string& expression : script.expressions) {
            const LuaEvalResult asText = lua.evaluateString(expression);
            if (asText.success) {
                values.push_back(asText.text);
                continue;
            }
            const LuaEvalResult asNumber = lua.evaluateNumber(expression);
            if (asNumber.success) {
                std::ostringstream out;
                out << asNumber.number;
                values.push_back(out.str());
                continue;
            }
            VRN_CLOG("Formmatting label %s with invalid lua %s. Predicate is il-formatted, or does not evaluate to a "
                     "string or number.",
                     name.c_str(), expression.c_str());
        }
        try {
            label->setFormatArgs(values);
        } catch (const std::exception& error) {
            // A value left out leaves its placeholder without a value.
            VRN_LOG_WARN("Label %s format: %s", name.c_str(), error.what());
        }
    }
}

}  // namespace Vrn
