#include "NuxController.h"

#include "NuxControllerDialogueNode.h"
#include "NuxControllerFingerNode.h"
#include "NuxControllerHighlightNode.h"
#include "view/ScreenScale.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr const char* kContainerName = "nuxContainer";

template <class T>
T* containerChild(const NuxController& overlay)
{
    sg::Node* container = overlay.container();
    if (!container) return nullptr;
    for (sg::Node* child : container->getChildNodesConst())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

}  // namespace

NuxController::NuxController() : m_lifetime(std::make_shared<Lifetime::tag>())
{
    _name = "NuxController";
    sg::Node* container = sg::Node::make();
    // The manager's root layer sits at the safe area's origin: this cancels it, so that the
    // nodes below work in world coordinates.
    const sg::Vec2 safeOrigin = ScreenScale::getSafeAreaRect().origin;
    container->setPositionFromVec2(sg::Vec2(-safeOrigin.x, -safeOrigin.y));
    container->setName(kContainerName);
    if (View* view = getView()) view->attachChild(container);
    container->attachChild(HighlightNode::create());
    container->attachChild(DialogueNode::create());
    container->attachChild(FingerNode::create());
    setBlocksTouches(false);
}

NuxController::~NuxController()
{
    m_lifetime.reset();
}

sg::Node* NuxController::container() const
{
    View* view = getView();
    return view ? view->findChildByName(kContainerName) : nullptr;
}

NuxController::HighlightNode* NuxController::highlightNode() const
{
    return containerChild<HighlightNode>(*this);
}

NuxController::DialogueNode* NuxController::dialogueNode() const
{
    return containerChild<DialogueNode>(*this);
}

NuxController::FingerNode* NuxController::fingerNode() const
{
    return containerChild<FingerNode>(*this);
}

}  // namespace Vrn
