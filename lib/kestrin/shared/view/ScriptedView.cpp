#include "view/ScriptedView.h"

#include <sstream>

#include <boost/format.hpp>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "core/ActionPerformer.h"
#include "view/Button.h"
#include "view/ClockLabel.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewController.h"

namespace Vrn {

namespace {

// The template filled with the values; as written when a value is missing or it is malformed.
std::string formatArgument(const std::string& pattern, const std::vector<std::string>& values)
{
    if (values.empty()) return pattern;
    try {
        boost::format format(pattern);
        for (const std::string& value : values) format % value;
        return format.str();
    } catch (const boost::io::format_error& error) {
        VRN_CLOG("Formmatting ActionElement template %s failed: %s", pattern.c_str(), error.what());
        return pattern;
    }
}

}  // namespace

// --- elements ---

ActionElement::ActionElement(const JsonMap& element)
{
    const JsonArray action = element.getArray("action");
    if (action.isEmpty()) VRN_FAIL("ActionELement is missing \"action\" array.");
    m_action = action.getStringOr(0, std::string());
    if (action.getSize() >= 2) {
        const std::string pattern = action.getStringOr(1, std::string());
        LuaScriptManager& lua = LuaScriptManager::getInstance();
        std::vector<std::string> values;
        for (const std::string& script : element.getArray("actionFormatScripts").getStrings()) {
            const LuaEvalResult asText = lua.evaluateString(script);
            if (asText.success) {
                values.push_back(asText.text);
                continue;
            }
            const LuaEvalResult asNumber = lua.evaluateNumber(script);
            if (asNumber.success) {
                std::ostringstream out;
                out << asNumber.number;
                values.push_back(out.str());
                continue;
            }
            VRN_CLOG("Formmatting ActionElement with invalid lua %s. Predicate is il-formatted, or does not evaluate "
                     "to a string or number.",
                     script.c_str());
        }
        m_argument = formatArgument(pattern, values);
    }
    m_predicate = element.getStringOr("predicate", "");
    m_refreshView = element.getBoolOr("refreshView", false);
    m_refreshModal = element.getBoolOr("refreshModal", false);
    m_finish = element.getBoolOr("finish", false);
    m_close = element.getBoolOr("close", true);
}

bool ActionElement::passesPredicate()
{
    if (m_predicate.empty()) return true;
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(m_predicate);
    return result.success && result.boolean;
}

void ActionElement::perform(const std::shared_ptr<ViewController>&, View*, Button*)
{
    ActionPerformer::performAction(m_action, m_argument);
}

// --- records ---

void ScriptedViewInfo::initFromJson(const JsonMap& entry)
{
    m_id = entry.getStringOr("id", "");
    m_overrideJson = entry.getStringOr("overrideJson", "");

    ScriptedViewFactory& factory = ScriptedViewFactory::getInstance();
    const JsonMap buttons = entry.getMap("buttonActions");
    for (const std::string& name : buttons.getKeys()) {
        if (buttons.getType(name) != JsonValueType::Array) continue;
        const JsonArray list = buttons.getArray(name);
        Elements& elements = m_buttonActions[name];
        for (std::size_t i = 0; i < list.getSize(); ++i) {
            if (list.node().childAt(i).type() != kJSONObject) continue;
            elements.push_back(factory.createElement(JsonMap(list.node().childAt(i))));
        }
    }

    const JsonMap labels = entry.getMap("labelFormatScripts");
    for (const std::string& name : labels.getKeys()) {
        const JsonMap script = labels.getMap(name);
        if (!script.isEmpty()) {
            m_labelFormatScripts[name] = {script.getStringOr("token", ""),
                                          script.getArray("formatScripts").getStrings()};
        } else {
            m_labelFormatScripts[name] = {std::string(), labels.getArray(name).getStrings()};
        }
    }

    for (const auto& [key, target] : {std::pair{"viewFilterScripts", &m_viewFilterScripts},
                                      std::pair{"spriteFiles", &m_spriteFiles}}) {
        const JsonMap map = entry.getMap(key);
        for (const std::string& name : map.getKeys())
            if (map.getType(name) == JsonValueType::String) (*target)[name] = map.getString(name);
    }
    for (const auto& [key, target] : {std::pair{"progressFormatScripts", &m_progressFormatScripts},
                                      std::pair{"progressClockLabelScripts", &m_progressClockLabelScripts}}) {
        const JsonMap map = entry.getMap(key);
        for (const std::string& name : map.getKeys())
            if (map.getType(name) == JsonValueType::Array) (*target)[name] = map.getArray(name).getStrings();
    }
}

void ScriptedViewInfo::applyToView(View* view, const ButtonCallback& onButton, std::function<void()> done)
{
    applyToView(std::weak_ptr<ViewController>(), view, onButton, std::move(done));
}

void ScriptedViewInfo::applyToView(const std::weak_ptr<ViewController>& controller, View* view,
                                   const ButtonCallback& onButton, std::function<void()> done)
{
    if (m_overrideJson.empty()) {
        applyContent(controller, view, onButton);
        if (done) done();
        return;
    }
    // Tap handlers and the pending load share the record with the factory.
    std::shared_ptr<ScriptedViewInfo> self = weak_from_this().lock();
    view->removeAllChildNodesWithCleanup(true);
    view->loadJsonFile(m_overrideJson, nullptr, [this, self, controller, view, onButton, done] {
        applyContent(controller, view, onButton);
        if (done) done();
    });
}

void ScriptedViewInfo::applyContent(const std::weak_ptr<ViewController>& controller, View* view,
                                    const ButtonCallback& onButton)
{
    std::map<std::string, View::LabelScript> labels;
    for (const auto& [name, script] : m_labelFormatScripts) labels[name] = {script.first, script.second};
    view->applyLabelScripts(labels);
    view->applyProgressScripts(m_progressFormatScripts);
    ClockLabel::applyScripts(view, m_progressClockLabelScripts);
    view->applyVisibilityScripts(m_viewFilterScripts);

    for (const auto& [name, file] : m_spriteFiles) {
        if (Sprite* sprite = AugmentedNode::findChild<Sprite>(view, name)) sprite->loadImage(file, nullptr, 5, 0);
        else
            VRN_CLOG("ScriptedView %s being applied to view named %s. Missing Sprite: %s", m_id.c_str(),
                     view->getAugmentedName().c_str(), name.c_str());
    }

    if (m_buttonActions.empty()) return;
    std::shared_ptr<ScriptedViewInfo> self = weak_from_this().lock();
    std::vector<Button*> buttons;
    AugmentedNode::collectChildren(view, buttons);
    for (Button* button : buttons) {
        const auto found = m_buttonActions.find(button->getAugmentedName());
        if (found == m_buttonActions.end()) continue;
        Elements elements = found->second;
        button->setTapAction([this, self, controller, view, button, elements, onButton] {
            runChain(controller, view, button, elements, onButton);
        });
    }
}

void ScriptedViewInfo::runChain(const std::weak_ptr<ViewController>& controller, View* view, Button* button,
                                const Elements& elements, const ButtonCallback& onButton)
{
    ScriptedButtonCallbackInfo info;
    info.view = view;
    info.button = button;
    const std::shared_ptr<ViewController> owner = controller.lock();
    bool refreshView = false;
    for (const std::shared_ptr<ActionElement>& element : elements) {
        if (!element->passesPredicate()) continue;
        if (owner) element->perform(owner, view, button);
        else VRN_CLOG("Cannot perform button action for ScriptedView '%s' without a ViewController.", m_id.c_str());
        info.actions.push_back(element->getAction());
        info.close = element->shouldClose();
        info.refreshModal = info.refreshModal || element->shouldRefreshModal();
        refreshView = refreshView || element->shouldRefreshView();
        if (element->shouldFinish()) break;
    }
    if (refreshView) applyToView(controller, view, onButton, nullptr);
    if (onButton.isAlive()) onButton(info);
}

// --- factory ---

ScriptedViewFactory& ScriptedViewFactory::getInstance()
{
    static ScriptedViewFactory* factory = new ScriptedViewFactory();
    return *factory;
}

ScriptedViewFactory::ScriptedViewFactory() : ConfigObjectFactory("ScriptedView", "id")
{
    registerElementCreator("baseActionElement",
                           [](const JsonMap& element) { return std::make_shared<ActionElement>(element); });
}

void ScriptedViewFactory::registerElementCreator(const std::string& type, ElementCreator creator)
{
    m_elementCreators[type] = std::move(creator);
}

std::shared_ptr<ActionElement> ScriptedViewFactory::createElement(const JsonMap& element)
{
    const std::string type = element.getStringOr("type", "baseActionElement");
    const auto found = m_elementCreators.find(type);
    if (found == m_elementCreators.end())
        VRN_FAIL("Cant create ActionElement with type [%s] for ScriptedView.", type.c_str());
    return found->second(element);
}

std::shared_ptr<ScriptedViewInfo> ScriptedViewFactory::getShared(const std::string& id)
{
    getConfig(id);
    return m_cache[id];
}

void ScriptedViewFactory::applyToView(const std::string& id, View* view, std::function<void()> done)
{
    getShared(id)->applyToView(view, ScriptedViewInfo::ButtonCallback(), std::move(done));
}

void ScriptedViewFactory::applyToView(const std::string& id, const std::weak_ptr<ViewController>& controller,
                                      View* view, const ScriptedViewInfo::ButtonCallback& onButton,
                                      std::function<void()> done)
{
    getShared(id)->applyToView(controller, view, onButton, std::move(done));
}

}  // namespace Vrn
