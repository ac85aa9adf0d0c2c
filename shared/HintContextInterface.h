#pragma once
// A screen that can show HUD dialogue (hint bubbles) in place: the hint system hands it a
// request to show and asks it to hide a dialogue by id.

#include <string>

namespace Vrn {

// One HUD dialogue to show: its id (empty for an unnamed one).
struct HintContextRequest {
    std::string dialogueId;
};

class HintContextInterface {
public:
    virtual ~HintContextInterface() = default;

    // Showing a request and hiding a dialogue by id.
    virtual void showHintContext(const HintContextRequest& request) = 0;
    virtual void hideHintContext(const std::string& id) = 0;
};

}  // namespace Vrn
