#pragma once
// The tutorial overlay: a view controller held by the view-controller manager as its overlay,
// above every screen, while a tutorial group runs. Its main view holds one container, placed so
// that its children work in world (screen) coordinates, with three nodes drawn in this order: the
// highlight that dims the screen around the step's target, the step's dialogue bubble and the
// pointing finger. Each node follows the tutorial on its own through notes and the local player's
// active tutorial step; the overlay never changes tutorial state. Touches go through to the
// screens below unless one of its views handles them.

#include <memory>

#include "common/Lifetime.h"
#include "view/ViewController.h"

namespace sg {
class Node;
}

namespace Vrn {

class NuxController : public ViewController {
public:
    // The three nodes (NuxControllerHighlightNode.h, NuxControllerDialogueNode.h,
    // NuxControllerFingerNode.h).
    class HighlightNode;
    class DialogueNode;
    class FingerNode;

    NuxController();
    ~NuxController() override;

    // The container and its nodes.
    sg::Node* container() const;
    HighlightNode* highlightNode() const;
    DialogueNode* dialogueNode() const;
    FingerNode* fingerNode() const;

    const std::shared_ptr<Lifetime::tag>& lifetimeTag() const { return m_lifetime; }

private:
    std::shared_ptr<Lifetime::tag> m_lifetime;
};

}  // namespace Vrn
