#pragma once
// One step of the scripted tutorial, read from a record of section "TutorialStep" (keyed by
// "id"): its group and place in the chain, the events that complete it, the script actions run on
// entry and exit, on game events and instead of taps, what the player may touch while it runs,
// and the camera, highlight and dialogue blocks other parts read. Immutable once read; shared by
// pointer from TutorialStepFactory.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "core/ConfigAction.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

// The kinds of player input a step allows or refuses; callers pass the integers as they stand.
// 8, 9 and 10 have no name and are refused while a step runs.
enum class TutorialInputKind : int32_t {
    Button = 1,
    Character = 2,
    Placeable = 3,
    Block = 4,
    District = 5,
    Camera = 6,
    Action = 7,
    FeaturedModal = 11,
};

struct TutorialStep {
    // A game event that completes the step; an empty parameter matches every parameter.
    struct CompletionTrigger {
        std::string message;
        std::string parameter;
        bool matches(const std::string& eventMessage, const std::string& eventParameter) const
        {
            return message == eventMessage && (parameter.empty() || parameter == eventParameter);
        }
    };

    // A script action fired by a game event; message "timeDelay" makes it a timer whose key is
    // a number of seconds.
    struct EventTrigger {
        std::string message;
        std::string key;
        std::string action;
        std::string params;
    };

    // A script action run instead of the normal reaction to a tap on the named element.
    struct TapAction {
        std::string id;
        std::string action;
        std::string params;
    };

    // Allowed ids per input kind; a kind is present only with at least one id.
    using InputMap = std::map<int32_t, std::set<std::string>>;

    std::string m_tutorialGroup;
    std::string m_id;
    std::string m_nextId;
    std::string m_prevId;
    std::string m_loadId;
    std::string m_trackingName;
    bool m_canSave = false;
    int32_t m_trackingNum = 0;
    bool m_evaluateImmediately = false;
    bool m_ignoreAutoFingers = false;
    std::vector<CompletionTrigger> m_completionTriggers;
    std::vector<ConfigAction> m_introActions;
    std::vector<ConfigAction> m_exitActions;
    std::vector<EventTrigger> m_eventTriggers;
    std::vector<TapAction> m_tapActions;
    InputMap m_allowedInput;
    JsonMap m_camera;
    JsonMap m_highlight;
    JsonMap m_dialogue;

    // Reading
    // Fills the record; fatal for a step without completion triggers and for action lists
    // shorter than their message or id lists.
    void read(const JsonMap& object);
    // The configuration table's reader.
    void initFromJson(const JsonMap& object) { read(object); }
};

// The step table: section "TutorialStep" keyed by "id". One per process.
class TutorialStepFactory : public ConfigObjectFactory<TutorialStep, TutorialStepFactory> {
public:
    static TutorialStepFactory& instance();

    TutorialStep* newObject(const std::string&) override { return new TutorialStep(); }

    // The "tutorialGroup" of the record under the id, without building a step; empty when the
    // id or the key is missing.
    std::string tutorialGroupOf(const std::string& id) const;

private:
    TutorialStepFactory() : ConfigObjectFactory("TutorialStep", "id") {}
};

}  // namespace Vrn
