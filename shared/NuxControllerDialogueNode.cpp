#include "NuxControllerDialogueNode.h"

#include <boost/format.hpp>

#include "Find.h"
#include "HUDDialogueFactory.h"
#include "HintContextModal.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "view/View.h"
#include "view/ViewController.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// The localised text formatted with the arguments; a token that does not take them as given
// is shown unformatted.
std::string formatted(const std::string& token, const std::vector<std::string>& args)
{
    const std::string text = LocalDataManager::getInstance().localizeOrEmpty(token);
    if (args.empty()) return text;
    try {
        boost::format format(text);
        for (const std::string& arg : args) format % arg;
        return format.str();
    } catch (const boost::io::format_error&) {
        return text;
    }
}

}  // namespace

const char* const NuxController::DialogueNode::kLayoutFile = "tvk_hud_dialog.json";
const char* const NuxController::DialogueNode::kDefaultCtaToken = "NUX_NEXT";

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
    return m_modal ? m_modal->view() : nullptr;
}

void NuxController::DialogueNode::onTutorialStepChanged(const TutorialStepChangedNote&)
{
    if (m_modal) {
        if (View* view = m_modal->view()) view->detachFromParentWithCleanup(true);
        m_modal.reset();
    }
    const TutorialStep* step = Find::activeStep();
    if (!step || step->m_dialogue.isEmpty()) return;
    showBubble(Request::read(step->m_dialogue));
}

void NuxController::DialogueNode::showBubble(const Request& request)
{
    View* view = View::create();
    if (!view) return;
    m_modal = std::make_unique<HintContextModal>(view);
    const HUDDialogue* dialogue =
        request.id.empty() ? nullptr : HUDDialogueFactory::instance().getConfig(request.id);
    const std::string text = dialogue ? formatted(dialogue->m_textToken, request.args) : std::string();
    const std::string image = dialogue ? dialogue->m_imageName : std::string();
    const std::string cta = LocalDataManager::getInstance().localize(
        request.ctaToken.empty() ? std::string(kDefaultCtaToken) : request.ctaToken);
    // The bubble's texts once its layout is built.
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime;
    view->loadJsonFile(kLayoutFile, nullptr, [view, alive, text, image, cta] {
        if (alive.expired()) return;
        ViewController::setChildText(view, "cta_btn_label", cta);
        ViewController::setChildText(view, "label_dialogue", text);
        if (!image.empty()) ViewController::setChildImageWithStyle(view, "loader_character_thumbnail", image, 0);
    });
    m_modal->showHintContext(HintContextRequest{request.id});
    attachChild(view);
}

}  // namespace Vrn
