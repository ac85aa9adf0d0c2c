#include "BuildingActionSlot.h"

#include <algorithm>

#include "CharacterActionInfo.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "view/Model3DConfigFactory.h"

namespace Vrn {

namespace {

std::string lowerCased(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::string BuildingActionSlot::kDefaultLocator = "default";

BuildingActionSlot::BuildingActionSlot(const JsonMap& json)
    : m_name(json.getStringOr("name", std::string())),
      m_joint(json.getStringOr("joint", std::string())),
      m_attachBone(json.getStringOr("attachBone", std::string()))
{
    addLocator(kDefaultLocator, json);
}

BuildingActionSlot::BuildingActionSlot(const std::string& name) : m_name(name) {}

void BuildingActionSlot::addLocator(const std::string& key, const JsonMap& json)
{
    const std::string lower = lowerCased(key);
    if (m_locators.count(lower)) return;
    m_locators.emplace(lower, Locator(json));
}

const Locator& BuildingActionSlot::getLocator(const std::string& name) const
{
    if (m_locators.empty()) VRN_FAIL("ActionSlot '%s' has no locators", m_name.c_str());
    if (m_locators.size() == 1) return m_locators.begin()->second;
    if (const auto it = m_locators.find(lowerCased(name)); it != m_locators.end()) return it->second;
    if (const auto it = m_locators.find(kDefaultLocator); it != m_locators.end()) return it->second;
    VRN_CLOG("No default location found for ActionSlot '%s'", m_name.c_str());
    return m_locators.begin()->second;
}

std::map<std::string_view, Locator> loadModelActionSlots(const std::string& modelName)
{
    std::map<std::string_view, Locator> slots;
    const Model3DConfig& config = Model3DConfigFactory::instance().configForName(modelName);
    const Bson::ArrayView elements = config.locators().getArray("actionSlots");
    for (const Bson::View::Position& position : elements.inIndexOrder()) {
        if (position->second.type != Bson::kDocument) continue;
        const Bson::View element = elements.getObject(position);
        const std::string_view name = element.getString("name", std::string_view());
        if (slots.count(name)) continue;
        slots.emplace(name, Locator(element));
    }
    return slots;
}

bool isValidLeadSlot(const std::string& slotName, const CharacterActionInfo& action)
{
    return holds(action.m_validLeadSlots, slotName);
}

bool isValidSupportSlot(const std::string& slotName, const CharacterActionInfo& action)
{
    return holds(action.m_validSupportSlots, slotName);
}

bool isShadowSlot(const std::string& slotName, const CharacterActionInfo& action)
{
    return holds(action.m_shadowBuildingSlots, slotName);
}

}  // namespace Vrn
