#include "TutorialStep.h"

#include "common/DLog.h"
#include "common/JSONNode.h"

namespace Vrn {

namespace {

// The string elements of an array member, other elements dropped.
std::vector<std::string> stringsOf(const JsonMap& object, const char* key)
{
    std::vector<std::string> out;
    if (object.getType(key) != JsonValueType::Array) return out;
    const JsonArray array = object.getArray(key);
    for (std::size_t i = 0; i < array.getSize(); ++i)
        if (array.getType(i) == JsonValueType::String) out.push_back(array.getString(i));
    return out;
}

std::vector<ConfigAction> actionsOf(const JsonMap& object, const char* key)
{
    std::vector<ConfigAction> out;
    if (object.getType(key) != JsonValueType::Array) return out;
    const JsonArray array = object.getArray(key);
    for (std::size_t i = 0; i < array.getSize(); ++i) {
        const JsonValueType type = array.getType(i);
        if (type == JsonValueType::String || type == JsonValueType::Array)
            out.emplace_back(array.node().childAt(i));
    }
    return out;
}

const std::string& elementOrEmpty(const std::vector<std::string>& list, std::size_t i)
{
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

// The action lists must cover their message or id lists.
const std::string& requiredAction(const std::vector<std::string>& actions, std::size_t i)
{
    if (i >= actions.size())
        VRN_FAIL("Index out of range. [key=i, value=%zu, container=actions, size=%zu]", i, actions.size());
    return actions[i];
}

JsonMap objectOf(const JsonMap& object, const char* key)
{
    return object.getType(key) == JsonValueType::Object ? object.getMap(key) : JsonMap();
}

void addAll(TutorialStep::InputMap& map, TutorialInputKind kind, const std::vector<std::string>& ids)
{
    for (const std::string& id : ids) map[static_cast<int32_t>(kind)].insert(id);
}

}  // namespace

void TutorialStep::read(const JsonMap& object)
{
    m_id = object.getStringOr("id", m_id);
    m_nextId = object.getStringOr("nextId", m_nextId);
    m_prevId = object.getStringOr("prevId", m_prevId);
    m_tutorialGroup = object.getStringOr("tutorialGroup", m_tutorialGroup);
    m_canSave = object.getBoolOr("canSaveStep", m_canSave);
    m_trackingName = object.getStringOr("trackingName", m_trackingName);
    m_trackingNum = object.getOr<int32_t>("trackingNum", m_trackingNum);
    m_loadId = object.getStringOr("loadId", m_loadId);
    m_evaluateImmediately = object.getBoolOr("evaluateImmediately", m_evaluateImmediately);
    m_ignoreAutoFingers = object.getBoolOr("ignoreAutoFingers", m_ignoreAutoFingers);

    // Completion triggers: a message, or a one-member object {message: parameter}.
    m_completionTriggers.clear();
    if (object.getType("completionTriggers") == JsonValueType::Array) {
        const JsonArray triggers = object.getArray("completionTriggers");
        for (std::size_t i = 0; i < triggers.getSize(); ++i) {
            const JsonValueType type = triggers.getType(i);
            if (type == JsonValueType::String) {
                m_completionTriggers.push_back({triggers.getString(i), std::string()});
            } else if (type == JsonValueType::Object) {
                const JSONNode& member = triggers.node().childAt(i);
                if (member.size() != 1) continue;
                const JSONNode& only = member.childAt(0);
                if (only.type() != kJSONString) continue;
                m_completionTriggers.push_back({std::string(only.name()), only.text()});
            }
        }
    }
    if (m_completionTriggers.empty())
        VRN_FAIL("TutorialStep '%s' does not have any 'completionTriggers' and will never complete.", m_id.c_str());

    m_introActions = actionsOf(object, "introActions");
    m_exitActions = actionsOf(object, "exitActions");

    m_camera = objectOf(object, "camera");
    m_highlight = objectOf(object, "highlight");
    m_dialogue = objectOf(object, "dialogue");

    const std::vector<std::string> messages = stringsOf(object, "triggerMessages");
    const std::vector<std::string> keys = stringsOf(object, "triggerKeys");
    const std::vector<std::string> triggerActions = stringsOf(object, "triggerActions");
    const std::vector<std::string> triggerParams = stringsOf(object, "triggerParams");
    m_eventTriggers.clear();
    for (std::size_t i = 0; i < messages.size(); ++i)
        m_eventTriggers.push_back({messages[i], elementOrEmpty(keys, i), requiredAction(triggerActions, i),
                                   elementOrEmpty(triggerParams, i)});

    const std::vector<std::string> tapIds = stringsOf(object, "tapId");
    const std::vector<std::string> tapActions = stringsOf(object, "tapActions");
    const std::vector<std::string> tapParams = stringsOf(object, "tapParams");
    m_tapActions.clear();
    for (std::size_t i = 0; i < tapIds.size(); ++i)
        m_tapActions.push_back({tapIds[i], requiredAction(tapActions, i), elementOrEmpty(tapParams, i)});

    InputMap input;
    const JsonMap listed = objectOf(object, "input");
    addAll(input, TutorialInputKind::Action, stringsOf(listed, "actions"));
    addAll(input, TutorialInputKind::Block, stringsOf(listed, "blocks"));
    addAll(input, TutorialInputKind::Placeable, stringsOf(listed, "placeables"));
    addAll(input, TutorialInputKind::Character, stringsOf(listed, "characters"));
    addAll(input, TutorialInputKind::District, stringsOf(listed, "districts"));
    addAll(input, TutorialInputKind::Button, stringsOf(listed, "buttons"));
    addAll(input, TutorialInputKind::Action, stringsOf(object, "actionsUnlocked"));
    addAll(input, TutorialInputKind::Block, stringsOf(object, "blocks"));
    addAll(input, TutorialInputKind::Placeable, stringsOf(object, "tappableBuildings"));
    addAll(input, TutorialInputKind::Character, stringsOf(object, "tappableChars"));
    addAll(input, TutorialInputKind::District, stringsOf(object, "tappableDistricts"));
    addAll(input, TutorialInputKind::Button, stringsOf(object, "tappableHudButtons"));
    addAll(input, TutorialInputKind::Button, stringsOf(object, "tappableButtons"));

    // Completing the step must be possible: its triggers allow what they wait for.
    for (const CompletionTrigger& trigger : m_completionTriggers) {
        const std::string& message = trigger.message;
        if (message == "buttonPressed") {
            addAll(input, TutorialInputKind::Button, {trigger.parameter});
        } else if (message == "tappedCharacter") {
            addAll(input, TutorialInputKind::Character, {trigger.parameter});
        } else if (message == "tapBuilding" || message == "placeableSelected" || message == "buildingOpened") {
            addAll(input, TutorialInputKind::Placeable, {trigger.parameter});
        } else if (message == "dialogueClosed") {
            addAll(input, TutorialInputKind::Button, {"skip_button", "dialog_bg", "advance_button"});
        } else if (message == "crateOpened") {
            addAll(input, TutorialInputKind::Placeable, {"orderBoard"});
        }
    }
    m_allowedInput = std::move(input);
}

TutorialStepFactory& TutorialStepFactory::instance()
{
    static TutorialStepFactory factory;
    return factory;
}

std::string TutorialStepFactory::tutorialGroupOf(const std::string& id) const
{
    const JsonMap& configs = rawConfigs();
    if (configs.getType(id) != JsonValueType::Object) return std::string();
    return configs.getMap(id).getStringOr("tutorialGroup", "");
}

}  // namespace Vrn
