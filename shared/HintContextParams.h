#pragma once
// One request to show a HUD dialogue in a hint context bubble: the dialogue record (owned by the
// HUD dialogue table), the arguments of its text, the button's callback and label token, the
// screen flags and how long it shows. A plain value.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vrn {

class HUDDialogue;
struct ShowHUDDialogueNote;
struct ShowTimedHUDDialogueNote;

struct HintContextParams {
    // The record of the id alone; every other field empty.
    explicit HintContextParams(const std::string& dialogueId);
    // A persistent request; the note's display time only when positive.
    explicit HintContextParams(const ShowHUDDialogueNote& note);
    // A timed request with both screen flags off and the record's display time.
    explicit HintContextParams(const ShowTimedHUDDialogueNote& note);

    const HUDDialogue* m_dialogue = nullptr;
    std::vector<std::string> m_args;
    std::function<void()> m_callback;
    bool m_eatsTouches = false;
    bool m_hasScrim = false;
    std::optional<float> m_displayTime;
    std::string m_ctaToken;
    bool m_persistent = false;
};

}  // namespace Vrn
