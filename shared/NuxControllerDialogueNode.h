#pragma once
// The tutorial overlay's middle node: for a step with a "dialogue" entry it shows that step's HUD
// dialogue in a hint context bubble on a view of its own child, until the next step change. Owns
// the bubble of the current step.

#include <memory>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "NuxController.h"
#include "common/Lifetime.h"

namespace Vrn {

class HintContextModal;
class JsonMap;
class View;
struct TutorialStepChangedNote;

class NuxController::DialogueNode : public sg::Node {
public:
    // What the bubble shows, read from the step's entry like a HUD dialogue request.
    struct Request {
        std::string id;
        std::vector<std::string> args;
        bool isModal = false;
        bool eatsTouches = false;
        bool hasScrim = false;
        float displayTime = -1.0f;
        std::string ctaToken;
        static Request read(const JsonMap& entry);
    };

    static DialogueNode* create();
    ~DialogueNode() override;

    // Notes.
    void onTutorialStepChanged(const TutorialStepChangedNote& note);

    // The bubble of the current step, or null.
    HintContextModal* modal() const { return m_modal.get(); }
    View* bubbleView() const;
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

private:
    DialogueNode();
    void showBubble(const Request& request);

    std::shared_ptr<HintContextModal> m_modal;
    std::shared_ptr<Lifetime::tag> m_lifetime;
};

}  // namespace Vrn
