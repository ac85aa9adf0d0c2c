#pragma once
// One record of the transition table ("AnimTransitionInfo", keyed by "id"): how an animator
// blends from one animation state to the next. The id names a pair of states: "A_to_B",
// "A_to_*", "*_to_B", or "DEFAULT".

#include <string>

namespace Vrn {

class JsonMap;

class AnimTransitionInfo {
public:
    // How the switch happens.
    enum Type : int {
        Immediate = 0,  // at once, no blending
        Anywhere = 1,   // blend at once over the transition time
        AtEnd = 2,      // blend over the current clip's last transition-time seconds
    };

    virtual ~AnimTransitionInfo() = default;

    // Reading: members that are missing keep the defaults; a missing "type" is "anywhere".
    virtual void initFromJson(const JsonMap& record);
    // "anywhere" 1, "end" 2, any other text 0 (case and whole text count).
    static int typeFromText(const std::string& text);

    // The record
    std::string id = "DEFAULT_TRANSITION";
    float transitionTime = 0.1f;
    int type = Anywhere;
};

}  // namespace Vrn
