#pragma once
// Scripted views: configuration records ("ScriptedView") that decorate a view already on screen.
// A record can replace the view's children with another layout, fill named labels, progress bars
// and clock labels from scripts, show or hide named children, swap sprite images and attach
// chains of script actions to named buttons. A tap runs the chain and reports to the host. The
// factory owns the records until its section is reloaded; tap handlers share them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Notif/NCTraits.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class Button;
class JsonMap;
class View;
class ViewController;

// One step of a button's chain: a script action with its argument (formatted once, when the
// record is built) and the flags that steer the chain and the host.
class ActionElement {
public:
    explicit ActionElement(const JsonMap& element);
    virtual ~ActionElement() = default;

    virtual bool passesPredicate();
    virtual bool shouldFinish() { return m_finish; }
    virtual bool shouldClose() { return m_close; }
    virtual bool shouldRefreshView() { return m_refreshView; }
    virtual bool shouldRefreshModal() { return m_refreshModal; }
    virtual void perform(const std::shared_ptr<ViewController>& controller, View* view, Button* button);
    virtual std::pair<std::string, std::string> getAction() { return {m_action, m_argument}; }

protected:
    std::string m_action;
    std::string m_argument;
    std::string m_predicate;
    bool m_refreshView = false;
    bool m_refreshModal = false;
    bool m_finish = false;
    bool m_close = true;
};

// What a host hears after a tap on a decorated button.
struct ScriptedButtonCallbackInfo {
    View* view = nullptr;
    Button* button = nullptr;
    std::vector<std::pair<std::string, std::string>> actions;
    bool refreshModal = false;
    bool close = true;
};

class ScriptedViewInfo : public std::enable_shared_from_this<ScriptedViewInfo> {
public:
    using ButtonCallback = SafeCallback<void(const ScriptedButtonCallbackInfo&)>;
    using Elements = std::vector<std::shared_ptr<ActionElement>>;
    using Scripts = std::map<std::string, std::vector<std::string>>;

    virtual ~ScriptedViewInfo() = default;
    virtual void initFromJson(const JsonMap& entry);
    // Applies the record to the view; done runs once it is applied (after an override layout).
    virtual void applyToView(const std::weak_ptr<ViewController>& controller, View* view,
                             const ButtonCallback& onButton, std::function<void()> done);
    virtual void applyToView(View* view, const ButtonCallback& onButton, std::function<void()> done);

    const std::string& getId() const { return m_id; }
    const std::string& getOverrideJson() const { return m_overrideJson; }
    const std::map<std::string, Elements>& getButtonActions() const { return m_buttonActions; }
    const std::map<std::string, std::pair<std::string, std::vector<std::string>>>& getLabelFormatScripts() const
    {
        return m_labelFormatScripts;
    }

private:
    // The application after the override layout (if any) is in place.
    void applyContent(const std::weak_ptr<ViewController>& controller, View* view, const ButtonCallback& onButton);
    void runChain(const std::weak_ptr<ViewController>& controller, View* view, Button* button,
                  const Elements& elements, const ButtonCallback& onButton);

    std::string m_id;
    std::string m_overrideJson;
    std::map<std::string, Elements> m_buttonActions;
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> m_labelFormatScripts;
    std::map<std::string, std::string> m_viewFilterScripts;
    std::map<std::string, std::string> m_spriteFiles;
    Scripts m_progressFormatScripts;
    Scripts m_progressClockLabelScripts;
};

class ScriptedViewFactory : public ConfigObjectFactory<ScriptedViewInfo, ScriptedViewFactory> {
public:
    using ElementCreator = std::function<std::shared_ptr<ActionElement>(const JsonMap&)>;

    static ScriptedViewFactory& getInstance();

    // Always a plain record, whatever class the entry names.
    ScriptedViewInfo* newObject(const std::string&) override { return new ScriptedViewInfo(); }
    // Element types: a later registration replaces the creator of the same name.
    void registerElementCreator(const std::string& type, ElementCreator creator);
    std::shared_ptr<ActionElement> createElement(const JsonMap& element);
    // The cached record, shared with the tap handlers bound to it.
    std::shared_ptr<ScriptedViewInfo> getShared(const std::string& id);

    void applyToView(const std::string& id, View* view, std::function<void()> done);
    void applyToView(const std::string& id, const std::weak_ptr<ViewController>& controller, View* view,
                     const ScriptedViewInfo::ButtonCallback& onButton, std::function<void()> done);

private:
    ScriptedViewFactory();

    std::map<std::string, ElementCreator> m_elementCreators;
};

}  // namespace Vrn
