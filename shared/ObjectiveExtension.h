#pragma once
// The game's own keys of each "Objectives" entry (keyed by "objective-id"), above all the bribe
// type that says what completing a step of a bribe goal costs. The entries stay in the
// configuration set: the engine's goal manager reads the same section.

#include <cstdint>
#include <string>

#include "core/ConfigObjectFactory.h"

namespace Vrn {

enum class ObjectiveBribeType : int32_t {
    action = 0,
    currency = 1,
    material = 2,
    building = 3,
    quest = 4,
    combat = 5,
    none = 6,
};

// The type of a "bribeType" text: exact, case-sensitive; anything else is none.
ObjectiveBribeType objectiveBribeTypeFromText(const std::string& text);

class ObjectiveExtension {
public:
    void initFromJson(const JsonMap& config);

    ObjectiveBribeType bribeType = ObjectiveBribeType::none;
    bool refundOnFail = false;
    std::string message;
    std::string dialogId;
    std::string inProgressPredicate;
    bool showBuyButton = false;
    std::string hudDialogueId;
    std::string bribeDescription;
    std::string iapId;
    std::string fingerId;
};

class ObjectiveExtensionManager : public ConfigObjectFactory<ObjectiveExtension, DefaultFactory> {
public:
    static ObjectiveExtensionManager& instance();

    // Every entry is a plain record, whatever class it names.
    ObjectiveExtension* newObject(const std::string&) override { return new ObjectiveExtension(); }
    // Reads the section in place, leaving it for the goal manager.
    void reload() override;

    // The finish-now texts of a bribe step: singular for a count of exactly 1.
    static std::string skipText(const std::string& name, int64_t count);
    static std::string buyMaterialText(const std::string& name, int64_t count);

private:
    ObjectiveExtensionManager() : ConfigObjectFactory("Objectives", "objective-id") {}
};

}  // namespace Vrn
