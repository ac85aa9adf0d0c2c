#pragma once
// A screen that shows HUD dialogues in place, in a hint context bubble of its own (the campus HUD,
// the arena HUD): it is handed a request to show and asked to hide a dialogue by id.

#include <string>

namespace Vrn {

struct HintContextParams;

class HintContextInterface {
public:
    virtual ~HintContextInterface() = default;

    // Showing a request inside this screen, and hiding the bubble when it shows that dialogue.
    virtual void showHintContext(const HintContextParams& params) = 0;
    virtual void hideHintContext(const std::string& dialogueId) = 0;
};

}  // namespace Vrn
