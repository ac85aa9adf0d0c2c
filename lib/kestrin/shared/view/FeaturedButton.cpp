#include "view/FeaturedButton.h"

#include <set>

#include "2d/Action.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "common/Scene/SceneUtils_ActionTraits.h"
#include "core/ActionPerformer.h"
#include "core/GameInterface.h"
#include "model/FeaturedButtonManager.h"
#include "model/Player.h"
#include "view/ClockLabel.h"
#include "view/DialogManager.h"
#include "view/ScreenScale.h"
#include "view/View.h"

namespace Vrn {

namespace {

// The members of an object that are arrays, each as a list of strings (non-strings empty).
FeaturedButton::Scripts readScripts(const JsonMap& entry, const char* key)
{
    FeaturedButton::Scripts scripts;
    const JsonMap map = entry.getMap(key);
    for (const std::string& name : map.getKeys()) {
        if (map.getType(name) != JsonValueType::Array) continue;
        scripts[name] = map.getArray(name).getStrings();
    }
    return scripts;
}

bool filterHolds(const std::string& filter)
{
    if (filter.empty()) return false;
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(filter);
    return result.success && result.boolean;
}

}  // namespace

FeaturedButton::FeaturedButton(const JSONNode& node)
{
    const JsonMap entry(node);
    m_buttonId = entry.getStringOr("buttonId", "");
    m_filter = entry.getStringOr("filter", "true");
    m_animation = entry.getActionOr("animation", nullptr);
    m_hasSlotPriority = entry.getType("slotPriority") != JsonValueType::Null;
    if (m_hasSlotPriority) {
        m_slotPriority = static_cast<int>(entry.getDoubleOr("slotPriority", -1.0));
        m_category = entry.getStringOr("category", "");
    }

    const std::string jsonFile = entry.getStringOr("jsonFile", "");
    if (!jsonFile.empty()) {
        for (const auto& [name, scripts] : readScripts(entry, "labelFormatScripts"))
            m_labelFormatScripts[name] = {std::string(), scripts};
        m_progressFormatScripts = readScripts(entry, "progressFormatScripts");
        m_progressClockLabelScripts = readScripts(entry, "progressClockLabelScripts");
        buildView(jsonFile);
    } else {
        const std::string image = entry.getStringOr("image", "");
        if (image.empty()) {
            VRN_CLOG("FeaturedButton %s does not have a jsonFile or image field.", m_buttonId.c_str());
            initWithImage("invisible.png", nullptr, 0, "placeholder.png");
            return;
        }
        initWithImage(image, nullptr, 0, "placeholder.png");
    }

    setActions(ActionPerformer::parseActionList(entry.getArray("actions")));
    setTapAction([this] { onTapped(); });

    if (!m_hasSlotPriority) {
        const std::string xAlign = entry.getStringOr("xAlign", "");
        const std::string yAlign = entry.getStringOr("yAlign", "");
        int horizontal = 0;  // left
        if (xAlign == "center") horizontal = 1;
        else if (xAlign == "right") horizontal = 2;
        else if (!xAlign.empty() && xAlign != "left")
            VRN_CLOG("Invalid xAlign '%s' for %s", xAlign.c_str(), m_buttonId.c_str());
        int vertical = 1;  // bottom
        if (yAlign == "center") vertical = 0;
        else if (yAlign == "top") vertical = 2;
        else if (!yAlign.empty() && yAlign != "bottom")
            VRN_CLOG("Invalid yAlign '%s' for %s", yAlign.c_str(), m_buttonId.c_str());
        const float xMargin = float(static_cast<int>(entry.getDoubleOr("xMargin", 0.0)));
        const float yMargin = float(static_cast<int>(entry.getDoubleOr("yMargin", 0.0)));
        setPositionFromVec2(ScreenScale::alignedPoint(horizontal, vertical) + sg::Vec2(xMargin, yMargin));
        setAnchor(ScreenScale::alignedAnchor(horizontal, vertical));
    }

    std::set<std::string> messages;
    const JsonArray updates = entry.getArray("updateMessages");
    for (std::size_t i = 0; i < updates.getSize(); ++i)
        if (const std::string name = updates.getStringOr(i, std::string()); !name.empty()) messages.insert(name);
    Notif::NC<Notif::Generic>::instance().addTypeHook(
        messages, LifetimeCallback<void(const std::string&)>(&FeaturedButton::refresh, *this));
}

FeaturedButton::~FeaturedButton() = default;

void FeaturedButton::buildView(const std::string& fileName)
{
    initWithImage("invisible.png", nullptr, 0, "placeholder.png");
    setVisible(false);
    m_view = View::create();
    m_view->setEatsTouches(false);
    m_view->loadJsonFile(fileName, this, [this] { onViewLoaded(); });
    VRN_ASSERT(getBatchNode() == nullptr, "FeaturedButton: when adding child view, m_pobBatchNode should be NULL");
    attachChild(m_view);
}

void FeaturedButton::onViewLoaded()
{
    const sg::Size size = m_view->getContentSize();
    setContentSize(size);
    setLayoutWidth(size.width);
    setLayoutHeight(size.height);
    setSizingStyle(SpriteFill);
    m_view->setAnchor(sg::Vec2(0.5f, 0.5f));
    m_view->setPositionFromVec2(sg::Vec2(size.width / 2, size.height / 2));
    refresh(std::string());
}

void FeaturedButton::refresh(const std::string&)
{
    if (!Player::getCurrentPlayer()) return;
    if (filterHolds(m_filter)) {
        if (m_view) {
            std::map<std::string, View::LabelScript> labels;
            for (const auto& [name, script] : m_labelFormatScripts) labels[name] = {script.first, script.second};
            m_view->applyLabelScripts(labels);
            m_view->applyProgressScripts(m_progressFormatScripts);
            ClockLabel::applyScripts(m_view, m_progressClockLabelScripts);
            // Only a view runs the animation: an image button has none to run it on.
            if (m_animation) m_view->runNodeAction(m_animation->cloneAction());
        }
        setVisible(true);
        setEnabled(true);
        return;
    }
    setVisible(false);
    setEnabled(false);
    stopAllNodeActions();
}

void FeaturedButton::onTapped()
{
    if (filterHolds(m_filter)) {
        performActions();
        return;
    }
    DialogManager* dialogs = GameInterface::hasInstance() ? GameInterface::getInstance().getDialogManager() : nullptr;
    if (dialogs)
        dialogs->showGenericModal("Expired", "Sorry, this offer is no longer available.", nullptr, true);
    else VRN_LOG_ERROR("No dialog manager for the expired offer of %s", m_buttonId.c_str());
    postExpired();
}

void FeaturedButton::postExpired()
{
    Notif::NC<Notif::Generic>::instance().post(FeaturedButtonExpired{this});
}

void FeaturedButton::registerFactory()
{
    FeaturedButtonManager::getInstance().setButtonFactory(
        [](const JsonMap& entry) -> sg::Node* { return new FeaturedButton(entry.node()); });
}

}  // namespace Vrn
