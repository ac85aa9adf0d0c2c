#include "model/FeaturedButtonManager.h"

#include <algorithm>

#include "2d/Node.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

namespace {

using Hook = Notif::NC<Notif::Generic>::TypeHookCallback;

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

// A missing or non-text filter holds; an empty one fails to evaluate.
std::string filterOf(const JsonMap& entry)
{
    return entry.getType("filter") == JsonValueType::String ? entry.getString("filter") : std::string("true");
}

std::vector<std::string> messagesOf(const JsonMap& entry)
{
    std::vector<std::string> names;
    const JsonArray list = entry.getArray("message");
    for (std::size_t i = 0; i < list.getSize(); ++i)
        if (list.getType(i) == JsonValueType::String) names.push_back(list.getString(i));
    return names;
}

}  // namespace

FeaturedButtonManager& FeaturedButtonManager::getInstance()
{
    static FeaturedButtonManager manager;
    return manager;
}

FeaturedButtonManager::FeaturedButtonManager() = default;

FeaturedButtonManager::~FeaturedButtonManager()
{
    centre().removeTypeHooks(this);
}

void FeaturedButtonManager::addNeededFiles(std::set<std::string>&) {}

void FeaturedButtonManager::addWantedFiles(std::set<std::string>& wanted)
{
    for (const std::string& key : _config.getKeys()) {
        if (_config.getType(key) != JsonValueType::Object) continue;
        wanted.insert(_config.getMap(key).getString("image"));
    }
}

void FeaturedButtonManager::configReady()
{
    centre().removeTypeHooks(this);
    _config = ConfigurationSet::getInstance().getMap("FeaturedButton", true);
}

FeaturedButtonManager::ButtonPtr FeaturedButtonManager::createButton(const JsonMap& entry)
{
    VRN_ASSERT(static_cast<bool>(_buttonFactory), "FeaturedButtonManager has no button factory.");
    sg::Node* node = _buttonFactory(entry);
    ButtonPtr button(node);
    if (node) node->release();  // the creator's reference now held by the pointer
    return button;
}

std::vector<FeaturedButtonManager::ButtonPtr> FeaturedButtonManager::getFeaturedButtons()
{
    if (_featuredButtons.empty()) {
        registerHooks();
        _featuredButtons.clear();
        std::vector<std::pair<std::string, ButtonPtr>> collected;
        for (const std::string& key : _config.getKeys()) {
            if (_config.getType(key) != JsonValueType::Object) continue;
            const JsonMap entry = _config.getMap(key);
            const std::string filter = filterOf(entry);
            const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(filter);
            if (!result.success) {
                VRN_CLOG("Invalid predicate: %s for button %s", filter.c_str(), key.c_str());
                continue;
            }
            if (!result.boolean) continue;
            collected.emplace_back(entry.getString("buttonId"), createButton(entry));
        }
        for (auto& [id, button] : collected) _featuredButtons[id] = std::move(button);
    }
    std::vector<ButtonPtr> buttons;
    for (const auto& [id, button] : _featuredButtons) buttons.push_back(button);
    return buttons;
}

void FeaturedButtonManager::clearFeaturedButtons()
{
    _featuredButtons.clear();
}

void FeaturedButtonManager::registerHooks()
{
    std::set<std::string> names;
    for (const std::string& key : _config.getKeys()) {
        if (_config.getType(key) != JsonValueType::Object) continue;
        for (const std::string& name : messagesOf(_config.getMap(key))) names.insert(name);
    }
    centre().removeTypeHooks(this);
    if (!names.empty()) centre().addTypeHook(names, Hook(&FeaturedButtonManager::onNote, *this));
}

void FeaturedButtonManager::onNote(const std::string& name)
{
    bool changed = false;
    for (const std::string& key : _config.getKeys()) {
        if (_config.getType(key) != JsonValueType::Object) continue;
        const JsonMap entry = _config.getMap(key);
        const std::vector<std::string> names = messagesOf(entry);
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(filterOf(entry));
        const bool holds = result.success && result.boolean;
        auto found = _featuredButtons.find(key);
        if (holds && found == _featuredButtons.end()) {
            _featuredButtons[key] = createButton(entry);
            changed = true;
        } else if (!holds && found != _featuredButtons.end()) {
            _featuredButtons.erase(found);
            changed = true;
        }
    }
    if (changed) centre().post(FeaturedButtonsUpdatedNote{});
}

}  // namespace Vrn
