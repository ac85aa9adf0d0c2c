#pragma once
// An action slot of a building: a named place (or group of places) where characters perform
// actions, with the model joint it belongs to, the bone a character is attached to and its
// locators by lower-case key (a character id, or "default" for everyone else). Also the reading
// of a whole model's action-slot locators and the tests of a character action's slot lists.

#include <map>
#include <string>
#include <string_view>

#include "Locator.h"

namespace Vrn {

class CharacterActionInfo;
class JsonMap;

class BuildingActionSlot {
public:
    // The key of the locator used by every character without one of its own.
    static const std::string kDefaultLocator;

    // A slot of its own: "name", "joint", "attachBone", and the element as its default locator.
    explicit BuildingActionSlot(const JsonMap& json);
    // A group known by name only; the building's reader adds its locators.
    explicit BuildingActionSlot(const std::string& name);

    // Locators
    // Lower-cases the key; an existing key keeps its locator.
    void addLocator(const std::string& key, const JsonMap& json);
    // One locator answers every name; else the lower-cased name, else "default", else the first
    // key (reported as a content error). The slot must hold a locator.
    const Locator& getLocator(const std::string& name) const;

    std::string m_name;
    std::string m_joint;
    std::string m_attachBone;
    std::map<std::string, Locator> m_locators;
};

// Every "actionSlots" object of the model's "locators" by name, the first of a repeated name.
// The names are views into the model configuration, which its table keeps.
std::map<std::string_view, Locator> loadModelActionSlots(const std::string& modelName);

// Whether the action's lead, support or shadow slot list holds the slot name (case-sensitive).
bool isValidLeadSlot(const std::string& slotName, const CharacterActionInfo& action);
bool isValidSupportSlot(const std::string& slotName, const CharacterActionInfo& action);
bool isShadowSlot(const std::string& slotName, const CharacterActionInfo& action);

}  // namespace Vrn
