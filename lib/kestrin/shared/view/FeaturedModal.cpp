#include "view/FeaturedModal.h"

#include <cmath>

#include "common/Action.h"
#include "common/CLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"
#include "view/Button.h"
#include "view/ClockLabel.h"
#include "view/ScreenScale.h"
#include "view/ScriptedView.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

class ViewFeaturedModalFactory : public FeaturedModalFactory {
public:
    std::shared_ptr<FeaturedModalModel> createModal(const JsonMap& config) override
    {
        return std::make_shared<FeaturedModal>(config);
    }
};

}  // namespace

FeaturedModal::FeaturedModal(const JsonMap& config) : FeaturedModalModel(config)
{
    initFromConfig(config);
}

FeaturedModal::~FeaturedModal() = default;

void FeaturedModal::initFromConfig(const JsonMap& config)
{
    setName("featuredModalViewController");
    _modalId = config.getStringOr("modalId", _modalId);
    m_autoExec = config.getBoolOr("autoExec", m_autoExec);
    m_popup = config.getBoolOr("showAsPopup", false);
    _progress = FeaturedModalProgress::create(_modalId);
    _progress->readConfig(config);
    m_showDuringNux = config.getBoolOr("showDuringNux", m_showDuringNux);
    // This platform is never a tablet: "jsonFileTablet" is not read.
    m_jsonFile = config.getStringOr("jsonFile", "");

    if (!m_jsonFile.empty()) {
        const std::string actions = config.getStringOr("jsonActions", "");
        m_jsonActions = actions.empty() ? JsonMap() : JsonMap(actions);
        const JsonMap labels = config.getMap("labelFormatScripts");
        for (const std::string& name : labels.getKeys())
            if (labels.getType(name) == JsonValueType::Array)
                m_labelFormatScripts[name] = labels.getArray(name).getStrings();
        const JsonMap filters = config.getMap("viewFilterScripts");
        for (const std::string& name : filters.getKeys())
            if (filters.getType(name) == JsonValueType::String) m_viewFilterScripts[name] = filters.getString(name);

        JsonArray scripted = config.getArray("scriptedViews");
        if (config.getType("scriptedViews") == JsonValueType::Object && !config.getMap("scriptedViews").isEmpty())
            scripted = JsonArray("[" + config.getMap("scriptedViews").toJsonString() + "]");
        for (std::size_t i = 0; i < scripted.getSize(); ++i) {
            const JsonMap element = scripted.getMapOr(i, JsonMap::empty());
            for (const std::string& target : element.getKeys()) {
                if (element.getType(target) != JsonValueType::Array) continue;
                const JsonArray list = element.getArray(target);
                ScriptedViewTarget entry{target, {}};
                for (std::size_t j = 0; j < list.getSize(); ++j) {
                    if (list.node().childAt(j).type() != kJSONObject) continue;
                    const JsonMap candidate = list.getMap(j);
                    entry.second.emplace_back(candidate.getStringOr("scriptedViewId", ""),
                                              candidate.getStringOr("predicate", ""));
                }
                m_scriptedViews.push_back(std::move(entry));
            }
        }
        for (const auto& [key, target] : {std::pair{"progressFormatScripts", &m_progressFormatScripts},
                                          std::pair{"progressClockLabelScripts", &m_progressClockLabelScripts}}) {
            const JsonMap map = config.getMap(key);
            for (const std::string& name : map.getKeys())
                if (map.getType(name) == JsonValueType::Array) target->emplace(name, map.getArray(name).getStrings());
        }
    } else {
        if (config.getType("image") == JsonValueType::String) m_image = config.getString("image");
        m_buttonImage = config.getStringOr("buttonImage", m_buttonImage);
        if (config.getType("buttonPos") == JsonValueType::Array) {
            const JsonArray pos = config.getArray("buttonPos");
            m_buttonPos = sg::Vec2(pos.getFloatOr(0, 0.0f), pos.getFloatOr(1, 0.0f));
        }
    }
    m_actions = ActionPerformer::parseActionStrings(config.getStringList("actions"));
}

void FeaturedModal::present()
{
    if (m_autoExec) {
        ActionPerformer::performActions(m_actions);
        return;
    }
    std::shared_ptr<ViewController> self = std::dynamic_pointer_cast<ViewController>(shared_from_this());
    if (m_popup) ViewControllerManager::getInstance().pushViewController(self, true);
    else ViewControllerManager::getInstance().queueViewController(self, false);
}

bool FeaturedModal::passTime(double seconds)
{
    if (!_progress->addAmount(static_cast<int64_t>(std::trunc(seconds)))) return false;
    show();
    return true;
}

void FeaturedModal::viewDidAppear()
{
    _view->setEatsTouches(false);
    _view->setViewController(this);
    if (!m_jsonFile.empty()) {
        loadView(m_jsonFile, false);
        return;
    }
    addDimLayer(0.75f);
    const sg::Size screen = ScreenScale::getVirtualSize();
    const sg::Vec2 centre(screen.width / 2, screen.height / 2);
    if (!m_image.empty()) {
        Button* image = Button::create("invisible.png");
        image->loadImage(m_image, nullptr, 5, 0);
        image->setPositionFromVec2(centre);
        image->setAction(Action<ViewController>(this, &ViewController::dismissWithEvent));
        _view->attachChildWithOrder(image, 0);
    }
    if (!m_buttonImage.empty()) {
        Button* button = Button::create("invisible.png");
        button->loadImage(m_buttonImage, nullptr, 5, 0);
        button->setPositionFromVec2(centre + m_buttonPos);
        button->setActions(m_actions);
        button->setAugmentedName("ACTION_BUTTON");
        _view->attachChildWithOrder(button, 2);
        wireButtons();
    }
}

void FeaturedModal::onViewLoaded()
{
    if (m_jsonFile.empty()) return;
    ActionPerformer::performAction("playSound", std::string("ModalOpened") + char(0x1F) + _modalId);
    wireButtons();
    std::map<std::string, View::LabelScript> labels;
    for (const auto& [name, scripts] : m_labelFormatScripts) labels[name] = {std::string(), scripts};
    _view->applyLabelScripts(labels);
    _view->applyProgressScripts(m_progressFormatScripts);
    ClockLabel::applyScripts(_view, m_progressClockLabelScripts);
    _view->applyVisibilityScripts(m_viewFilterScripts);
    applyScriptedViews();
}

void FeaturedModal::wireButtons()
{
    std::vector<Button*> buttons;
    AugmentedNode::collectChildren(_view, buttons);
    for (Button* button : buttons) {
        if (button->getAugmentedName() == "closeButton")
            button->setAction(Action<ViewController>(this, &ViewController::dismissWithEvent));
        else button->setTapAction([this, button] { onButtonTapped(button); });
    }
}

void FeaturedModal::applyScriptedViews()
{
    LuaScriptManager& lua = LuaScriptManager::getInstance();
    const std::weak_ptr<ViewController> self = std::dynamic_pointer_cast<ViewController>(shared_from_this());
    for (const auto& [target, candidates] : m_scriptedViews) {
        for (const auto& [scriptedViewId, predicate] : candidates) {
            if (!predicate.empty()) {
                const LuaEvalResult result = lua.evaluateBool(predicate);
                if (!result.success || !result.boolean) continue;
            }
            if (View* view = AugmentedNode::findChild<View>(_view, target)) {
                ScriptedViewFactory::getInstance().getShared(scriptedViewId)->applyToView(
                    self, view, {&FeaturedModal::onScriptedButton, *this}, nullptr);
            } else {
                VRN_CLOG("Failed to find scripted view target view. Did another scripted view remove it? "
                         "[view=%s;script=%s]",
                         target.c_str(), scriptedViewId.c_str());
            }
            break;
        }
    }
}

void FeaturedModal::trackButton(const std::string& name)
{
    if (std::shared_ptr<Player> player = Player::getCurrentPlayer()) player->addClickedModal(_modalId);
    trackTap(name);
}

void FeaturedModal::trackTap(const std::string& name)
{
    JsonMap data;
    data.setString("modalId", _modalId);
    data.setString("button", name);
    data.replaceOrAdd("jsonActions", m_jsonActions);
    JsonArray parameters;
    for (const auto& action : m_actions) parameters.pushBack(action.second);
    data.setValue("actionParameters", parameters);
    Notif::NC<Notif::Generic>::instance().post(TrackFeaturedModal{data});
}

void FeaturedModal::close()
{
    const auto keep = weak_from_this().lock();
    _view->removeAllChildNodesWithCleanup(true);
    ViewControllerManager::getInstance().removeViewController(this);
}

void FeaturedModal::onButtonTapped(Button* button)
{
    const auto keep = weak_from_this().lock();
    const std::string name = button->getAugmentedName();
    trackButton(name);
    close();
    const JsonArray list = m_jsonActions.getArray(name);
    ActionPerformer::ActionList actions = ActionPerformer::parseActionList(list);
    if (actions.empty()) actions = ActionPerformer::parseActionStrings(list.getStrings());
    ActionPerformer::performActions(actions);
}

void FeaturedModal::onScriptedButton(const ScriptedButtonCallbackInfo& info)
{
    const auto keep = weak_from_this().lock();
    trackButton(info.button ? info.button->getAugmentedName() : std::string());
    if (info.close) close();
    else if (info.refreshModal) onViewLoaded();
}

void FeaturedModal::dismissWithEvent()
{
    trackTap("EXIT");
    ViewController::dismissWithEvent();
}

void FeaturedModal::viewDidDisappear()
{
    m_dismissed = true;
    if (std::shared_ptr<Player> player = Player::getCurrentPlayer())
        if (GoalProgressManager* goals = player->getGoalProgressManager())
            goals->onObjectiveEvent("featuredModalDismissed", _modalId, 1, 0);
}

void FeaturedModal::onKeyboardHidden(TextField* field)
{
    ViewController::onKeyboardHidden(field);
    if (!m_dismissed) onViewLoaded();
}

void FeaturedModal::registerFactory()
{
    FeaturedModalManager::getInstance().setModalFactory(new ViewFeaturedModalFactory());
}

}  // namespace Vrn
