#include "NuxControllerDialogueNode.h"

#include "Find.h"
#include "DialogNotes.h"
#include "HintContextModal.h"
#include "HintContextParams.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "view/View.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

NuxController::DialogueNode::Request NuxController::DialogueNode::Request::read(const JsonMap& entry)
{
    Request request;
    request.id = entry.getStringOr("id", "");
    const JsonArray args = entry.getArrayOr("args", JsonArray());
    for (std::size_t i = 0; i < args.getSize(); ++i)
        if (args.getType(i) == JsonValueType::String) request.args.push_back(args.getString(i));
    request.isModal = entry.getOr<bool>("isModal", false);
    request.eatsTouches = entry.getOr<bool>("eatsTouches", false);
    request.hasScrim = entry.getOr<bool>("hasScrim", false);
    request.displayTime = entry.getOr<float>("displayTime", -1.0f);
    request.ctaToken = entry.getStringOr("ctaToken", "");
    return request;
}

NuxController::DialogueNode* NuxController::DialogueNode::create()
{
    auto* node = new (std::nothrow) DialogueNode();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

NuxController::DialogueNode::DialogueNode() : m_lifetime(std::make_shared<Lifetime::tag>())
{
    nc().subscribe<TutorialStepChangedNote>(
        LifetimeCallback<void(const TutorialStepChangedNote&)>(&DialogueNode::onTutorialStepChanged, *this));
}

NuxController::DialogueNode::~DialogueNode()
{
    m_lifetime.reset();
    nc().unsubscribe(this);
    m_modal.reset();
}

View* NuxController::DialogueNode::bubbleView() const
{
    return m_modal ? m_modal->getView() : nullptr;
}

void NuxController::DialogueNode::onTutorialStepChanged(const TutorialStepChangedNote&)
{
    if (m_modal) {
        m_modal->clear();
        if (View* view = m_modal->getView()) view->detachFromParentWithCleanup(true);
        m_modal.reset();
    }
    const TutorialStep* step = Find::activeStep();
    if (!step || step->m_dialogue.isEmpty()) return;
    showBubble(Request::read(step->m_dialogue));
}

void NuxController::DialogueNode::showBubble(const Request& request)
{
    if (request.id.empty()) return;
    View* view = View::create();
    if (!view) return;
    attachChild(view);
    m_modal = std::make_shared<HintContextModal>(view);
    // Shown for the whole step: a persistent request.
    ShowHUDDialogueNote note;
    note.dialogueId = request.id;
    note.args = request.args;
    note.isModal = request.isModal;
    note.eatsTouches = request.eatsTouches;
    note.hasScrim = request.hasScrim;
    note.displayTime = request.displayTime;
    note.ctaToken = request.ctaToken;
    m_modal->showHintContext(HintContextParams(note));
}

}  // namespace Vrn
